// The units of MIF lengths and their size in inches: lengths reach the passes in inches,
// whatever unit the document wrote them in.
#pragma once

#include <string_view>

#include "bString.h"

// The units by code, in the order in which the scanners list them: the copying scanners return
// these codes after a length, and the reading scanner's unit tokens run in the same order.
enum class frameMifUnit : int {
    ePoints = 1,
    eInches = 2,
    eMillimeters = 3,
    eCentimeters = 4,
    ePicas = 5,
    eDidots = 6,
    eCiceros = 7,
};

// `value` written in the unit with the code `unit`, in inches. A code that names no unit leaves
// the value as it is.
double frameMifInches(double value, int unit);

// The number of a length as the scanner hands it over (digits with `.`, `,` or `$` before the
// fraction): `,` and `$` read as `.`.
double frameMifLengthNumber(std::string_view digits);
inline double frameMifLengthNumber(const bString& digits) {
    return frameMifLengthNumber(digits.view());
}
