#include "read/frameMifUnits.h"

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

double frameMifLengthNumber(std::string_view digits) {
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
