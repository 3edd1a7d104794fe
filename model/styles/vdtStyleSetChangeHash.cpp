/*
 * Sorts the names of changed styles into two sets by category; a change in any other category
 * raises just the flag.
 */
#include "styles/vdtStyleSetChangeHash.h"

void vdtStyleSetChangeHash::fRecordChange(const vdtFSToken& category, const bString& name) {
    if (category.aToken() == vdtFSToken::eAnchoredFrames) {
        anchoredFrames_.fInsert(name);
    } else if (category.aToken() == vdtFSToken::eUser) {
        userMacros_.fInsert(name);
    }
    changed_ = true;
}

void vdtStyleSetChangeHash::fReset() {
    anchoredFrames_.fClearAndDestroy();
    userMacros_.fClearAndDestroy();
    changed_ = false;
}
