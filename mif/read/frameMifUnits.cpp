#include "read/frameMifUnits.h"

#include <cstdint>

#include "bFloat.h"

namespace {

// How a unit becomes inches: divided by its count per inch, or multiplied by its size in
// inches, as the reader has always converted them (the two do not round alike).
struct Conversion {
    frameMifUnit unit;
    bool divide;
    double factor;
};

constexpr Conversion kConversions[] = {
    {frameMifUnit::ePoints, true, 72.0},      {frameMifUnit::eInches, false, 1.0},
    {frameMifUnit::eMillimeters, true, 25.4}, {frameMifUnit::eCentimeters, true, 2.54},
    {frameMifUnit::ePicas, true, 6.0},        {frameMifUnit::eDidots, false, 0.01483},
    {frameMifUnit::eCiceros, false, 0.178},
};

}  // namespace

double frameMifInches(double value, int unit) {
    for (const Conversion& conversion : kConversions) {
        if (static_cast<int>(conversion.unit) == unit) {
            return conversion.divide ? value / conversion.factor : value * conversion.factor;
        }
    }
    return value;
}

namespace {

// The powers of ten that a double holds exactly.
constexpr double kExactTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// A length as most documents write them ("12.5", "-0.25", "$75"): a sign, at most 15 digits and
// one point among them. Its digits make an integer a double holds exactly, and a fraction of
// at most 15 places divides it by a power of ten a double holds exactly: the one rounding of
// that division is the correctly rounded value, which a full parse gives too. Anything else
// (an exponent, blanks, more digits) is left to the full parse.
bool parseShortLength(std::string_view digits, double& value) {
    std::size_t at = 0;
    bool negative = false;
    if (at < digits.size() && (digits[at] == '-' || digits[at] == '+')) {
        negative = digits[at] == '-';
        ++at;
    }
    std::uint64_t number = 0;
    int count = 0;
    int places = -1;
    for (; at < digits.size(); ++at) {
        const char c = digits[at];
        if (c >= '0' && c <= '9') {
            if (++count > 15) {
                return false;
            }
            number = number * 10 + static_cast<std::uint64_t>(c - '0');
            if (places >= 0) {
                ++places;
            }
        } else if ((c == '.' || c == ',' || c == '$') && places < 0) {
            places = 0;
        } else {
            return false;
        }
    }
    if (count == 0) {
        return false;
    }
    const double parsed =
        static_cast<double>(number) / kExactTens[places < 0 ? 0 : static_cast<std::size_t>(places)];
    value = negative ? -parsed : parsed;
    return true;
}

}  // namespace

double frameMifLengthNumber(std::string_view digits) {
    double fast = 0.0;
    if (parseShortLength(digits, fast)) {
        return fast;
    }
    bString text(digits);
    for (std::size_t i = 0; i < text.length(); ++i) {
        if (text[i] == ',' || text[i] == '$') {
            text[i] = '.';
        }
    }
    double value = 0.0;
    bFloat::sfParse(text, value);
    return value;
}
