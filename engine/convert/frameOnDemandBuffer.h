// frameOnDemandBuffer: a work buffer of the conversion made on first use. A document without
// text tables or markers never needs the buffers that serve them, nor a conversion without page
// Open texts, element output or marker links its scratch buffer; making a buffer chooses its
// work file's name, a status read of a name that does not exist. The folder the buffer spills
// into is referred to, not copied: it belongs to the conversion and outlives its buffers.
#pragma once

#include <memory>

#include "files/bFile.h"
#include "files/bVBuffer.h"

class frameOnDemandBuffer {
  public:
    frameOnDemandBuffer(const bFile& folder, unsigned long size) : folder_(folder), size_(size) {}
    bVBuffer& operator*() {
        if (!buffer_) {
            buffer_ = std::make_unique<bVBuffer>(folder_, size_);
        }
        return *buffer_;
    }
    bVBuffer* operator->() { return &**this; }

  private:
    const bFile& folder_;
    unsigned long size_;
    std::unique_ptr<bVBuffer> buffer_;
};
