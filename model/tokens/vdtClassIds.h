// Class ids of the project and template model. They are format constants: a stored project or
// template names each object's class by this number. The macro processor's records in the same
// range (0x528, 0x530, 0x53d, 0x53e, 0x543) are named by the macro folder; ids 0x52a-0x52f,
// 0x544 and 0x546 belong to no class.
#pragma once

#include "RWCollectable.h"

namespace vdtClassId {
// The factory test walks 0x500 to 0x548 and expects 59 ids to make an object and 14 to make none,
// so registering another id within that range changes its expected results. A constant here does
// not register a class by itself.
inline constexpr RWClassID vdtFSToken = 0x500;
inline constexpr RWClassID vdtHash_bString = 0x501;
inline constexpr RWClassID vdtHash_bString_bInt = 0x502;
inline constexpr RWClassID vdtList_bString = 0x503;
inline constexpr RWClassID vdtSelection_Base = 0x504;
inline constexpr RWClassID vdtSelection_FSToken = 0x505;
inline constexpr RWClassID vdtList_FSToken = 0x506;
// This id and some later ones, such as vdtMappings and vdtPoint, are absent from the table in
// vdtpEnableModelClassesTest that checks creation by name; the walk over the id range in the same
// test file covers them.
inline constexpr RWClassID vdtSelection_Files = 0x507;
inline constexpr RWClassID vdtList_Files = 0x508;
inline constexpr RWClassID vdtSelection_StyleSets = 0x509;
inline constexpr RWClassID vdtList_StyleSets = 0x50a;
inline constexpr RWClassID vdtSelection_CharMapSets = 0x50b;
inline constexpr RWClassID vdtList_CharMapSets = 0x50c;
inline constexpr RWClassID vdtNameAndType = 0x50d;
inline constexpr RWClassID vdtFileSet = 0x50e;
inline constexpr RWClassID vdtFileSet_Options = 0x50f;
inline constexpr RWClassID vdtFile = 0x510;
inline constexpr RWClassID vdtScan = 0x511;
inline constexpr RWClassID vdtScan_Styles = 0x512;
inline constexpr RWClassID vdtScan_Styles_Set = 0x513;
inline constexpr RWClassID vdtScan_Files = 0x514;
inline constexpr RWClassID vdtMappings = 0x515;
inline constexpr RWClassID vdtMappings_Entry = 0x516;
inline constexpr RWClassID vdtExternFiles = 0x517;
inline constexpr RWClassID vdtExternFiles_Entry = 0x518;
inline constexpr RWClassID vdtExternFiles_Entry_Hash = 0x519;
inline constexpr RWClassID vdtExternFile_Data = 0x51a;
inline constexpr RWClassID vdtConditions = 0x51b;
inline constexpr RWClassID vdtConditions_Entry = 0x51c;
inline constexpr RWClassID vdtMacros = 0x51d;
inline constexpr RWClassID vdtMacros_Entry = 0x51e;
inline constexpr RWClassID vdtStyleSet = 0x51f;
inline constexpr RWClassID vdtStyleSet_Entry = 0x520;
inline constexpr RWClassID vdtStyleSet_Entry_Hash = 0x521;
inline constexpr RWClassID vdtStyle_Data = 0x522;
inline constexpr RWClassID vdtCharMapSet = 0x523;
inline constexpr RWClassID vdtCharMapSet_Entry = 0x524;
// vdtpObjectTest takes this id out of the factory to make a member's build fail, then enables the
// model again.
inline constexpr RWClassID vdtGeometry = 0x525;
inline constexpr RWClassID vdtNameTypeList = 0x526;
inline constexpr RWClassID vdtList_NameTypeList = 0x527;
// The numbering skips 0x528 here and 0x52a to 0x530 at vdtPoint. Stored files fix the ids, so such
// gaps must not be closed by renumbering.
inline constexpr RWClassID vdtSplitFilesInfo = 0x529;
inline constexpr RWClassID vdtPoint = 0x531;
inline constexpr RWClassID vdtImageMapHotspot = 0x532;
inline constexpr RWClassID vdtImageMap = 0x533;
inline constexpr RWClassID vdtSlistvdtPoint = 0x534;
inline constexpr RWClassID vdtSlistvdtImageMapHotspot = 0x535;
inline constexpr RWClassID vdtTagInfo = 0x536;
inline constexpr RWClassID vdtHashbStringvdtTagInfo = 0x537;
inline constexpr RWClassID vdtHashbFilevdtHbSvdtTagInfo = 0x538;
inline constexpr RWClassID vdtSlistvdtStyle_Data = 0x539;
inline constexpr RWClassID vdtGraphicOptions = 0x53a;
inline constexpr RWClassID vdtSlistvdtFileSet = 0x53b;
inline constexpr RWClassID vdtHashbFilevdtSlvdtFileSet = 0x53c;
inline constexpr RWClassID vdtStyleProps = 0x53f;
inline constexpr RWClassID vdtSlistvdtMappings = 0x540;
inline constexpr RWClassID vdtSlistvdtConditions = 0x541;
inline constexpr RWClassID vdtSlistvdtMacros = 0x542;
// The id is held, but the factory makes nothing for it: the factory test lists 0x545 among the ids
// that yield null.
inline constexpr RWClassID vdtVectorAddedTreeItem = 0x545;
// This class and its list register themselves, so the factory test counts them apart from the
// other registered classes: 57 + 2 gives the 59 ids that make an object.
inline constexpr RWClassID vdtOrderedHash = 0x547;
inline constexpr RWClassID vdtListvdtOrderedHash = 0x548;
}  // namespace vdtClassId
