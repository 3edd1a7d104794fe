// bFileReference: a file-reference scope. While one exists, every bFile read from a stream
// resolves its relative path text against the directory the scope names; scopes nest and the
// innermost decides. Outside all scopes a bottom record with an empty base is current.
#pragma once

#include "files/bFile.h"
#include "paths/bpFileRefCmpnts.h"
#include "paths/bpSlistbpFRefCs.h"

class bFileReference {
  public:
    // Opens a scope on `dir`, or on its folder when `dir` is not a directory.
    explicit bFileReference(const bFile& dir);
    bFileReference(const bFileReference&) = delete;
    bFileReference& operator=(const bFileReference&) = delete;
    // Closes the innermost scope.
    ~bFileReference();

    // The stack of scope records, made on first use with its bottom record.
    static bpSlistbpFRefCs& aComponents();
    // The innermost scope record.
    static const bpFileRefCmpnts& Current();

  private:
    static bpSlistbpFRefCs* smpComponents;
};
