/*
 * Defines the marker's persistence support, registers its list type and instantiates that list's
 * template code here.
 */
#include "passes/frameMarker.h"

RW_DEFINE_PERSISTENT(frameMarker, frameClassId::frameMarker)
RW_REGISTER_PERSISTENT(frameSlistframeMarker)

template class bTypedSlist<frameMarker, frameClassId::frameSlistframeMarker>;

frameMarker::frameMarker(const bString& text, const bFile& file, const bString& target)
    : text_(text), file_(file), target_(target) {}
