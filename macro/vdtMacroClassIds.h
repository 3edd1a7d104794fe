// Class ids of the macro processor's persistent classes. They are format constants: a stored
// file names each object's class by this number.
#pragma once

#include "RWCollectable.h"

namespace vdtMacroClassId {
inline constexpr RWClassID vdtExpression = 0x528;
inline constexpr RWClassID vdtSlistvdtExpression = 0x530;
inline constexpr RWClassID vdtMacroInfoRec = 0x53d;
inline constexpr RWClassID vdtHashbStringvdtMacroInfoRec = 0x53e;
inline constexpr RWClassID vdtMacroLevelStackEntry = 0x543;
}  // namespace vdtMacroClassId
