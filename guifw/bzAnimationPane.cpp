#include "bzAnimationPane.h"

bzAnimationPane::bzAnimationPane(zWindow* parent, zSizer* sizer) : zBitmapPane(parent, sizer) {}

void bzAnimationPane::fSetRange(int, int) {}

void bzAnimationPane::fStart() {}

void bzAnimationPane::fStop() {}

void bzAnimationPane::fSpin() {}
