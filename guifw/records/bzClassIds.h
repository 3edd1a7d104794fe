// Class ids of the GUI framework's persistent classes. They are format constants: a stored file
// names each object's class by this number.
#pragma once

#include "RWCollectable.h"

namespace bzClassId {
inline constexpr RWClassID bzLogItem = 0x800;
inline constexpr RWClassID bzSlistbzLogItem = 0x801;
inline constexpr RWClassID bzFontSpec = 0x802;
}  // namespace bzClassId
