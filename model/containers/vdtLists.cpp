#include "containers/vdtLists.h"

#include "RWFactory.h"

RW_REGISTER_PERSISTENT(vdtList_bString)
RW_REGISTER_PERSISTENT(vdtList_FSToken)
RW_REGISTER_PERSISTENT(vdtList_Files)
RW_REGISTER_PERSISTENT(vdtList_StyleSets)
RW_REGISTER_PERSISTENT(vdtList_CharMapSets)
RW_REGISTER_PERSISTENT(vdtList_NameTypeList)

bool vdtList_bString::sfFits(const RWCollectable* object) {
    return bpTyped::fFits<bString>(object);
}

bool vdtList_FSToken::sfFits(const RWCollectable* object) {
    return bpTyped::fFits<vdtFSToken>(object);
}

// The element classes of these four lists are declared here only; an element fits by its class
// id, the one form the object factory can make of it.
bool vdtList_Files::sfFits(const RWCollectable* object) {
    return object != nullptr && object->isA() == vdtClassId::vdtFile;
}

bool vdtList_StyleSets::sfFits(const RWCollectable* object) {
    return object != nullptr && object->isA() == vdtClassId::vdtStyleSet;
}

bool vdtList_CharMapSets::sfFits(const RWCollectable* object) {
    return object != nullptr && object->isA() == vdtClassId::vdtCharMapSet;
}

bool vdtList_NameTypeList::sfFits(const RWCollectable* object) {
    return object != nullptr && object->isA() == vdtClassId::vdtNameTypeList;
}

bool vdtList_FSToken::fContainsToken(const vdtFSToken::Tokens& token) const {
    return fContains(vdtFSToken(token));
}
