/*
 * Keeps a list at four elements of fixed classes, so that the accessors can address them by
 * position. The constructor and a failed read both fill gaps through fComplete, and reading checks
 * each object against the position it would take.
 */
#include "document/vdtNameTypeList.h"

#include "RWpstream.h"
#include "bTypedContainer.h"
#include "tokens/vdtClassIds.h"
#include "tokens/vdtpStop.h"

RW_DEFINE_PERSISTENT(vdtNameTypeList, vdtClassId::vdtNameTypeList)

vdtNameTypeList::vdtNameTypeList() {
    fComplete();
}

void vdtNameTypeList::fComplete() {
    // Starts at the current count, so elements already there stay: after two were read, only an
    // empty file list and a 0 are added.
    for (std::size_t position = entries(); position < smElements; ++position) {
        switch (position) {
            case 0:
                append(new bString);
                break;
            case 1:
                append(new vdtList_bString);
                break;
            case 2:
                append(new bSlistbFile);
                break;
            default:
                append(new bInt(0));
                break;
        }
    }
}

bool vdtNameTypeList::sfFitsAt(std::size_t position, const RWCollectable* object) {
    switch (position) {
        case 0:
            return bpTyped::fFits<bString>(object);
        case 1:
            return bpTyped::fFits<vdtList_bString>(object);
        case 2:
            return bpTyped::fFits<bSlistbFile>(object);
        case 3:
            return bpTyped::fFits<bInt>(object);
        default:
            return false;
    }
}

void vdtNameTypeList::restoreInsert(RWvistream& in, RWCollectable* object, bool fresh) {
    // The count so far is the position the object would get; a fifth object fits nowhere and is
    // dropped too.
    if (!sfFitsAt(entries(), object)) {
        in.setFail();
        dropRestored(in, object, fresh);
        return;
    }
    bSlist::restoreInsert(in, object, fresh);
}

void vdtNameTypeList::restoreGuts(RWvistream& in) {
    bSlist::restoreGuts(in);
    if (entries() != smElements) {
        in.setFail();
        // The accessors address the four by position, whatever the stream held.
        fComplete();
    }
}

// Must not return, because fElement dereferences its pointer right after this call.
void vdtNameTypeList::sfStop() {
    vdtpStop("vdtNameTypeList", "element missing or of another class");
}
