// Class ids of the foundation's persistent classes. They are format constants: a stored file
// names each object's class by this number.
#pragma once

#include "RWCollectable.h"

namespace bClassId {
// RW_DEFINE_PERSISTENT in bDate.cpp ties this number to the class. Each constant has its class's
// name, so code outside the namespace writes bClassId::bDate to tell it from the type. A changed
// value would no longer match the files written with the old one.
inline constexpr RWClassID bDate = 0x100;
inline constexpr RWClassID bFile = 0x101;
// The numbers have gaps: 0x102 is skipped here and 0x10b further down, so an id cannot be worked
// out from its place in the list.
inline constexpr RWClassID bInt = 0x103;
inline constexpr RWClassID bMime = 0x104;
inline constexpr RWClassID bSFile = 0x105;
inline constexpr RWClassID bSFileDict = 0x106;
inline constexpr RWClassID bString = 0x107;
inline constexpr RWClassID bTime = 0x108;
inline constexpr RWClassID bVoid = 0x109;
inline constexpr RWClassID bpFileRefCmpnts = 0x10a;
inline constexpr RWClassID bPathComponent = 0x10c;
inline constexpr RWClassID bPathComponentList = 0x10d;
inline constexpr RWClassID bPath = 0x10e;
inline constexpr RWClassID bMatchList = 0x110;
inline constexpr RWClassID bDirHierFilter = 0x111;
// What bFloat::saveGuts writes under this id is one double after the base part; a different body
// under the same id would make stored objects unreadable.
inline constexpr RWClassID bFloat = 0x112;
// The plain dictionary has a number apart from the typed ones, which start at 0x221.
inline constexpr RWClassID bHash = 0x200;
inline constexpr RWClassID bPair = 0x201;
inline constexpr RWClassID bSet = 0x202;
inline constexpr RWClassID bSlist = 0x203;
inline constexpr RWClassID bTable = 0x204;
inline constexpr RWClassID bVector = 0x205;
// This id lies above the typed containers further down, which end at 0x254. Check both groups
// before choosing a new number, as the list is not sorted as a whole.
inline constexpr RWClassID bpSlistbpFRefCs = 0x260;
inline constexpr RWClassID bIfstream = 0x301;
inline constexpr RWClassID bOfstream = 0x302;
inline constexpr RWClassID bPstream = 0x303;
inline constexpr RWClassID bpSubRegExp = 0x304;
inline constexpr RWClassID bSString = 0x308;
inline constexpr RWClassID bVBuffer = 0x309;
inline constexpr RWClassID bRegExp = 0x30a;

// Typed containers.
inline constexpr RWClassID bSlistbString = 0x220;
// Every value is written out, not counted up, so adding or moving a line changes no other id.
inline constexpr RWClassID bHashbIntbInt = 0x221;
inline constexpr RWClassID bHashbIntRWCollectable = 0x222;
inline constexpr RWClassID bTablebString = 0x223;
inline constexpr RWClassID bSetbString = 0x224;
inline constexpr RWClassID bVectorbString = 0x225;
inline constexpr RWClassID bHashbStringbString = 0x226;
inline constexpr RWClassID bHashbIntbFile = 0x227;
inline constexpr RWClassID bHashbStringbInt = 0x228;
inline constexpr RWClassID bHashbStringbHbIbI = 0x229;
inline constexpr RWClassID bSlistbInt = 0x22a;
inline constexpr RWClassID bHashbStringbFile = 0x22b;
inline constexpr RWClassID bHashbIntbString = 0x22c;
inline constexpr RWClassID bSlistbFile = 0x22d;
// Follows 0x22d directly; 0x22e is not used in this list.
inline constexpr RWClassID bSetbFile = 0x22f;
inline constexpr RWClassID bVectorbFile = 0x230;
inline constexpr RWClassID bHashbStringbSlbString = 0x231;
inline constexpr RWClassID bHashbStringbSetbString = 0x232;
inline constexpr RWClassID bHashbStringbHbSbS = 0x233;
inline constexpr RWClassID bHashbStringbHbSbSlbS = 0x234;
inline constexpr RWClassID bHashbStringbHbSbFile = 0x235;
inline constexpr RWClassID bHashbStringRWCollectable = 0x236;
inline constexpr RWClassID bHashbStringbRegExp = 0x237;
inline constexpr RWClassID bVectorbPair = 0x238;
inline constexpr RWClassID bHashbIntbVectorbPair = 0x239;
inline constexpr RWClassID bVectorbInt = 0x23a;
inline constexpr RWClassID bSetbInt = 0x23b;
inline constexpr RWClassID bSlistbPath = 0x23c;
inline constexpr RWClassID bHashbStringbSlbPath = 0x23d;
// The step from 0x23d to 0x241 passes over 0x23e, 0x23f and 0x240.
inline constexpr RWClassID bHashbIntbHbSbS = 0x241;
inline constexpr RWClassID bSlistbLibrary = 0x242;
inline constexpr RWClassID bHashbIntbFloat = 0x243;
inline constexpr RWClassID bSlistbFloat = 0x244;
inline constexpr RWClassID bHashbFilebString = 0x245;
inline constexpr RWClassID bHashbIntbSetbString = 0x246;
inline constexpr RWClassID bHashbIntbSetbInt = 0x247;
inline constexpr RWClassID bHashbFilebInt = 0x248;
inline constexpr RWClassID bHashbIntbHbSbI = 0x249;
inline constexpr RWClassID bSlistbHbSbS = 0x24a;
inline constexpr RWClassID bHashbStringbSetbInt = 0x24b;
inline constexpr RWClassID bSlistbSetbInt = 0x24c;
inline constexpr RWClassID bHashbSbSlbHbSbS = 0x24d;
inline constexpr RWClassID bHashbSbHbSbSlbHbSbS = 0x24e;
inline constexpr RWClassID bSlistbSlbS = 0x24f;
inline constexpr RWClassID bHashbIbHbIbString = 0x250;
inline constexpr RWClassID bSlistbVectorbFile = 0x252;
inline constexpr RWClassID bHashbIntbSlistbString = 0x253;
// The highest id of this group. Eleven numbers, 0x255 to 0x25f, lie between it and bpSlistbpFRefCs
// at 0x260.
inline constexpr RWClassID bHashbIntbSlistbInt = 0x254;
}  // namespace bClassId
