/*
 * Building an object pushes a directory record on one stack shared by the whole process, and
 * destroying it pops the last record, so objects must be destroyed in the reverse order of their
 * construction.
 */
#include "files/bFileReference.h"

bpSlistbpFRefCs* bFileReference::smpComponents = nullptr;

bFileReference::bFileReference(const bFile& dir) {
    auto* record = new bpFileRefCmpnts;
    record->fConstruct(dir);
    aComponents().fInsertReference(record);
}

bFileReference::~bFileReference() {
    bpSlistbpFRefCs& stack = aComponents();
    // The bottom record stays: it is the scope outside all others.
    if (stack.entries() > 1) {
        stack.fDeleteLast();
    }
}

bpSlistbpFRefCs& bFileReference::aComponents() {
    // The bottom record goes in at once, so entries() - 1 in Current() is a valid index.
    if (smpComponents == nullptr) {
        smpComponents = new bpSlistbpFRefCs;
        auto* bottom = new bpFileRefCmpnts;
        bottom->fConstruct(bPathComponentList());
        smpComponents->fInsertReference(bottom);
    }
    return *smpComponents;
}

const bpFileRefCmpnts& bFileReference::Current() {
    bpSlistbpFRefCs& stack = aComponents();
    return *static_cast<const bpFileRefCmpnts*>(stack.at(stack.entries() - 1));
}
