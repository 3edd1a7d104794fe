// Class ids of the MIF subsystem's persistent records. They are format constants: a stored
// stream names each object's class by this number. 0x703 in this range is the engine's
// FrameMaker command object (frameCommand, which carries its id itself); 0x702 is unused.
#pragma once

#include "RWCollectable.h"

namespace frameClassId {
inline constexpr RWClassID framebIntAndbString = 0x700;
inline constexpr RWClassID frameHash_bIntAndbString = 0x701;
inline constexpr RWClassID frameMarker = 0x704;
inline constexpr RWClassID frameSlistframeMarker = 0x705;
inline constexpr RWClassID frameScanInfo = 0x706;
inline constexpr RWClassID frameTextRectInfo = 0x707;
inline constexpr RWClassID frameHashbIntTextRectInfo = 0x708;
}  // namespace frameClassId
