/*
 * Fills the object factory with a create function for each model class in one table, so that an
 * object can be made from nothing but its class id. The table pairs each function declared here
 * with the vdtClassId constant of the same class, and one call passes it on whole.
 * vdtpObject::fAddAggregate relies on such entries: it asks the factory for a member by id, and a
 * null answer ends in eAddFailed. A new stored class needs its id, a declaration and a table row.
 */
#include "tokens/vdtpEnableModelClasses.h"

#include "RWFactory.h"
#include "tokens/vdtClassIds.h"

// Declared by hand, so this source needs none of the model classes' own headers. The declarations
// must stay at global scope: moved into the unnamed namespace below, they would name other
// functions, local to this source and without a body. Taking the address of each one in the table
// makes the linker bring in the object file that defines it, even from a static library. A
// misspelt name used both here and in the table still compiles and fails only at link time.
RWCollectable* rwCreatevdtFSToken();
RWCollectable* rwCreatevdtHash_bString();
RWCollectable* rwCreatevdtHash_bString_bInt();
RWCollectable* rwCreatevdtList_bString();
RWCollectable* rwCreatevdtSelection_Base();
RWCollectable* rwCreatevdtSelection_FSToken();
RWCollectable* rwCreatevdtList_FSToken();
RWCollectable* rwCreatevdtList_Files();
RWCollectable* rwCreatevdtList_StyleSets();
RWCollectable* rwCreatevdtList_CharMapSets();
RWCollectable* rwCreatevdtFileSet_Options();
RWCollectable* rwCreatevdtScan();
RWCollectable* rwCreatevdtScan_Styles();
RWCollectable* rwCreatevdtScan_Styles_Set();
RWCollectable* rwCreatevdtScan_Files();
RWCollectable* rwCreatevdtConditions();
RWCollectable* rwCreatevdtConditions_Entry();
RWCollectable* rwCreatevdtMacros();
RWCollectable* rwCreatevdtMacros_Entry();
RWCollectable* rwCreatevdtGeometry();
RWCollectable* rwCreatevdtNameTypeList();
RWCollectable* rwCreatevdtList_NameTypeList();
RWCollectable* rwCreatevdtTagInfo();
RWCollectable* rwCreatevdtHashbStringvdtTagInfo();
RWCollectable* rwCreatevdtHashbFilevdtHbSvdtTagInfo();
// The order of these declarations has no effect; only the table's order follows the ids. This
// function is declared in mid-list, yet its row is the table's last.
RWCollectable* rwCreatevdtOrderedHash();
RWCollectable* rwCreatevdtSelection_StyleSets();
RWCollectable* rwCreatevdtNameAndType();
RWCollectable* rwCreatevdtStyleSet();
RWCollectable* rwCreatevdtStyleSet_Entry();
RWCollectable* rwCreatevdtStyleSet_Entry_Hash();
RWCollectable* rwCreatevdtStyle_Data();
RWCollectable* rwCreatevdtSlistvdtStyle_Data();
RWCollectable* rwCreatevdtFileSet();
RWCollectable* rwCreatevdtSlistvdtFileSet();
RWCollectable* rwCreatevdtHashbFilevdtSlvdtFileSet();
RWCollectable* rwCreatevdtGraphicOptions();
RWCollectable* rwCreatevdtStyleProps();
RWCollectable* rwCreatevdtSlistvdtMappings();
RWCollectable* rwCreatevdtSlistvdtConditions();
RWCollectable* rwCreatevdtSlistvdtMacros();
RWCollectable* rwCreatevdtSelection_CharMapSets();
RWCollectable* rwCreatevdtCharMapSet();
RWCollectable* rwCreatevdtCharMapSet_Entry();
RWCollectable* rwCreatevdtMappings();
RWCollectable* rwCreatevdtMappings_Entry();
RWCollectable* rwCreatevdtSplitFilesInfo();
RWCollectable* rwCreatevdtExternFile_Data();
RWCollectable* rwCreatevdtExternFiles();
RWCollectable* rwCreatevdtExternFiles_Entry();
RWCollectable* rwCreatevdtExternFiles_Entry_Hash();
RWCollectable* rwCreatevdtFile();
// Another declaration far from its row's place: in the table it comes directly before
// vdtList_Files. When adding a class, find the row's position by its id and not by its neighbours
// here.
RWCollectable* rwCreatevdtSelection_Files();
RWCollectable* rwCreatevdtPoint();
RWCollectable* rwCreatevdtImageMapHotspot();
RWCollectable* rwCreatevdtImageMap();
RWCollectable* rwCreatevdtSlistvdtPoint();
RWCollectable* rwCreatevdtSlistvdtImageMapHotspot();

namespace {

// Ascending by id. vdtOrderedHash is never stored, but the factory makes it on request; naming it
// here also keeps its list (0x548), which registers itself, linked into every reader.
const RWFactoryEntry registrations[] = {
    {rwCreatevdtFSToken, vdtClassId::vdtFSToken},
    {rwCreatevdtHash_bString, vdtClassId::vdtHash_bString},
    {rwCreatevdtHash_bString_bInt, vdtClassId::vdtHash_bString_bInt},
    {rwCreatevdtList_bString, vdtClassId::vdtList_bString},
    {rwCreatevdtSelection_Base, vdtClassId::vdtSelection_Base},
    {rwCreatevdtSelection_FSToken, vdtClassId::vdtSelection_FSToken},
    {rwCreatevdtList_FSToken, vdtClassId::vdtList_FSToken},
    {rwCreatevdtSelection_Files, vdtClassId::vdtSelection_Files},
    {rwCreatevdtList_Files, vdtClassId::vdtList_Files},
    {rwCreatevdtSelection_StyleSets, vdtClassId::vdtSelection_StyleSets},
    {rwCreatevdtList_StyleSets, vdtClassId::vdtList_StyleSets},
    {rwCreatevdtSelection_CharMapSets, vdtClassId::vdtSelection_CharMapSets},
    {rwCreatevdtList_CharMapSets, vdtClassId::vdtList_CharMapSets},
    {rwCreatevdtNameAndType, vdtClassId::vdtNameAndType},
    {rwCreatevdtFileSet, vdtClassId::vdtFileSet},
    {rwCreatevdtFileSet_Options, vdtClassId::vdtFileSet_Options},
    {rwCreatevdtFile, vdtClassId::vdtFile},
    {rwCreatevdtScan, vdtClassId::vdtScan},
    {rwCreatevdtScan_Styles, vdtClassId::vdtScan_Styles},
    {rwCreatevdtScan_Styles_Set, vdtClassId::vdtScan_Styles_Set},
    {rwCreatevdtScan_Files, vdtClassId::vdtScan_Files},
    {rwCreatevdtMappings, vdtClassId::vdtMappings},
    {rwCreatevdtMappings_Entry, vdtClassId::vdtMappings_Entry},
    {rwCreatevdtExternFiles, vdtClassId::vdtExternFiles},
    {rwCreatevdtExternFiles_Entry, vdtClassId::vdtExternFiles_Entry},
    {rwCreatevdtExternFiles_Entry_Hash, vdtClassId::vdtExternFiles_Entry_Hash},
    {rwCreatevdtExternFile_Data, vdtClassId::vdtExternFile_Data},
    {rwCreatevdtConditions, vdtClassId::vdtConditions},
    {rwCreatevdtConditions_Entry, vdtClassId::vdtConditions_Entry},
    {rwCreatevdtMacros, vdtClassId::vdtMacros},
    {rwCreatevdtMacros_Entry, vdtClassId::vdtMacros_Entry},
    {rwCreatevdtStyleSet, vdtClassId::vdtStyleSet},
    {rwCreatevdtStyleSet_Entry, vdtClassId::vdtStyleSet_Entry},
    {rwCreatevdtStyleSet_Entry_Hash, vdtClassId::vdtStyleSet_Entry_Hash},
    {rwCreatevdtStyle_Data, vdtClassId::vdtStyle_Data},
    {rwCreatevdtCharMapSet, vdtClassId::vdtCharMapSet},
    {rwCreatevdtCharMapSet_Entry, vdtClassId::vdtCharMapSet_Entry},
    {rwCreatevdtGeometry, vdtClassId::vdtGeometry},
    {rwCreatevdtNameTypeList, vdtClassId::vdtNameTypeList},
    {rwCreatevdtList_NameTypeList, vdtClassId::vdtList_NameTypeList},
    {rwCreatevdtSplitFilesInfo, vdtClassId::vdtSplitFilesInfo},
    {rwCreatevdtPoint, vdtClassId::vdtPoint},
    {rwCreatevdtImageMapHotspot, vdtClassId::vdtImageMapHotspot},
    {rwCreatevdtImageMap, vdtClassId::vdtImageMap},
    {rwCreatevdtSlistvdtPoint, vdtClassId::vdtSlistvdtPoint},
    {rwCreatevdtSlistvdtImageMapHotspot, vdtClassId::vdtSlistvdtImageMapHotspot},
    {rwCreatevdtTagInfo, vdtClassId::vdtTagInfo},
    {rwCreatevdtHashbStringvdtTagInfo, vdtClassId::vdtHashbStringvdtTagInfo},
    {rwCreatevdtHashbFilevdtHbSvdtTagInfo, vdtClassId::vdtHashbFilevdtHbSvdtTagInfo},
    {rwCreatevdtSlistvdtStyle_Data, vdtClassId::vdtSlistvdtStyle_Data},
    {rwCreatevdtGraphicOptions, vdtClassId::vdtGraphicOptions},
    {rwCreatevdtSlistvdtFileSet, vdtClassId::vdtSlistvdtFileSet},
    {rwCreatevdtHashbFilevdtSlvdtFileSet, vdtClassId::vdtHashbFilevdtSlvdtFileSet},
    {rwCreatevdtStyleProps, vdtClassId::vdtStyleProps},
    {rwCreatevdtSlistvdtMappings, vdtClassId::vdtSlistvdtMappings},
    {rwCreatevdtSlistvdtConditions, vdtClassId::vdtSlistvdtConditions},
    {rwCreatevdtSlistvdtMacros, vdtClassId::vdtSlistvdtMacros},
    {rwCreatevdtOrderedHash, vdtClassId::vdtOrderedHash},
};

}  // namespace

// All the create functions have the same type, so the compiler can't notice a row that pairs a
// function with another class's id. If the factory made an object from such a row, fAddAggregate
// would file it as a new member; the next look-up would find that isA() differs from the id asked
// for, destroy the member and create it again, losing what it held.
void vdtpEnableModelClasses() {
    // The array is passed without a count, and it has no end marker, so a new row needs no other
    // change here.
    rwAddToFactory(registrations);
}
