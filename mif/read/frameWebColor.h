// The web colour of a FrameMaker CMYK colour.
#pragma once

#include "bFloat.h"
#include "bString.h"

// Cyan, magenta, yellow and black as percentages (0 to 100) into "#rrggbb": each component is
// 255 - (its colour + black) x 2.55, truncated towards zero, 0 where that is not above 0, in
// two lower-case hexadecimal digits. Components are not capped above: a negative percentage
// gives more than two digits, as the colour catalog has always written it.
void frameConvertCMYKToRGBWebFormat(const bFloat& cyan, const bFloat& magenta, const bFloat& yellow,
                                    const bFloat& black, bString& out);
