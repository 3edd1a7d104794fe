#include "read/frameWebColor.h"

#include <cmath>
#include <cstdio>

namespace {

// A component in lower-case hexadecimal, at least two digits. Values that do not fit an int
// (percentages far below 0, or not numbers at all) are held at the int range.
void appendComponent(double colourAndBlack, std::string& out) {
    const double value = 255.0 - colourAndBlack * 2.55;
    long long whole = 0;
    if (value > 0) {
        whole = value >= 2147483647.0 ? 2147483647LL : static_cast<long long>(std::trunc(value));
    }
    char digits[24];
    std::snprintf(digits, sizeof digits, "%02llx", whole);
    out += digits;
}

}  // namespace

void frameConvertCMYKToRGBWebFormat(const bFloat& cyan, const bFloat& magenta, const bFloat& yellow,
                                    const bFloat& black, bString& out) {
    std::string text = "#";
    appendComponent(cyan.aValue() + black.aValue(), text);
    appendComponent(magenta.aValue() + black.aValue(), text);
    appendComponent(yellow.aValue() + black.aValue(), text);
    out = bString(text);
}
