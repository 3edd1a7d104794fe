// The stack of file-reference scope records: an owning list of bpFileRefCmpnts.
#pragma once

#include "bClassIds.h"
#include "bTypedContainer.h"
#include "paths/bpFileRefCmpnts.h"

class bpSlistbpFRefCs : public bTypedSlist<bpFileRefCmpnts, bClassId::bpSlistbpFRefCs> {
    RW_DECLARE_PERSISTENT(bpSlistbpFRefCs)

  public:
    using Base = bTypedSlist<bpFileRefCmpnts, bClassId::bpSlistbpFRefCs>;

    bpSlistbpFRefCs() = default;
    bpSlistbpFRefCs(const bpSlistbpFRefCs& other) = default;
    bpSlistbpFRefCs& operator=(const bpSlistbpFRefCs& other) = default;
    ~bpSlistbpFRefCs() override = default;
};
