/*
 * Hands the creator functions of the listed model classes to the object factory, each paired with
 * its class id, so that the factory can make these objects from an id alone.
 */
#include "vdtpEnableModelClasses.h"

#include "RWFactory.h"
#include "vdtClassIds.h"

// Naming a creator in the table below also makes the linker bring in the object file that defines
// it, even from a static library. A class added to the table needs its declaration here, and a
// misspelt name shows up only when linking.
RWCollectable* rwCreatevdtFSToken();
RWCollectable* rwCreatevdtHash_bString();
RWCollectable* rwCreatevdtHash_bString_bInt();
RWCollectable* rwCreatevdtList_bString();
RWCollectable* rwCreatevdtList_FSToken();
RWCollectable* rwCreatevdtList_Files();
RWCollectable* rwCreatevdtList_StyleSets();
RWCollectable* rwCreatevdtList_CharMapSets();
RWCollectable* rwCreatevdtFileSet_Options();
RWCollectable* rwCreatevdtGeometry();
RWCollectable* rwCreatevdtList_NameTypeList();
RWCollectable* rwCreatevdtOrderedHash();

namespace {

// Ascending by id. vdtOrderedHash is never stored, but the factory makes it on request.
const RWFactoryEntry registrations[] = {
    {rwCreatevdtFSToken, vdtClassId::vdtFSToken},
    {rwCreatevdtHash_bString, vdtClassId::vdtHash_bString},
    {rwCreatevdtHash_bString_bInt, vdtClassId::vdtHash_bString_bInt},
    {rwCreatevdtList_bString, vdtClassId::vdtList_bString},
    {rwCreatevdtList_FSToken, vdtClassId::vdtList_FSToken},
    {rwCreatevdtList_Files, vdtClassId::vdtList_Files},
    {rwCreatevdtList_StyleSets, vdtClassId::vdtList_StyleSets},
    {rwCreatevdtList_CharMapSets, vdtClassId::vdtList_CharMapSets},
    {rwCreatevdtFileSet_Options, vdtClassId::vdtFileSet_Options},
    {rwCreatevdtGeometry, vdtClassId::vdtGeometry},
    {rwCreatevdtList_NameTypeList, vdtClassId::vdtList_NameTypeList},
    {rwCreatevdtOrderedHash, vdtClassId::vdtOrderedHash},
};

}  // namespace

void vdtpEnableModelClasses() {
    rwAddToFactory(registrations);
}
