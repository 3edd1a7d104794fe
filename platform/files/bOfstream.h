// bOfstream: the system's output file stream, bound to a file value. Opening a file whose
// content type is one of the system's own writes the content-type header first, so that a
// reader knows the file's type from its first bytes.
#pragma once

#include <ostream>

#include "RWCollectable.h"
#include "RWFactory.h"
#include "bString.h"
#include "files/bFile.h"
#include "files/bpFileStreambuf.h"

class bOfstream : public RWCollectable, public std::ostream {
    RW_DECLARE_PERSISTENT(bOfstream)

  public:
    // Unopened and failed.
    bOfstream();
    bOfstream(const bFile& file, int mode = bpFileStreambuf::eOut,
              int protection = bpFileStreambuf::defaultProtection);
    // Copies the file value and the failure flag; opens nothing.
    bOfstream(const bOfstream& other);
    bOfstream& operator=(const bOfstream&) = delete;
    ~bOfstream() override;

    // Opens the file's absolute path for output (the output bit is added to `mode`) and writes
    // the header when the type contains "brenvik" in any letter case and the extension is not
    // "xml" in any letter case. True when the stream is not failed.
    bool fOpen(const bFile& file, int mode = bpFileStreambuf::eOut,
               int protection = bpFileStreambuf::defaultProtection);
    // Writes in pieces of at most 4096 bytes; true when the stream is not failed.
    bool fWrite(const bString& text);
    bool fWriteLine(const bString& text);
    // Flushes (unless failed) and closes; true when neither the flush nor the close failed.
    bool fClose();

    bool aFail() const { return failed_; }
    const bFile& aFile() const { return file_; }

  private:
    bpFileStreambuf buffer_;
    bFile file_;
    bool failed_ = true;
};
