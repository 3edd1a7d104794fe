// bFloat: a persistent double, for measurements read from MIF and for image geometry.
#pragma once

#include <ostream>

#include "RWCollectable.h"
#include "RWFactory.h"

class bString;

class bFloat : public RWCollectable {
    RW_DECLARE_PERSISTENT(bFloat)

  public:
    bFloat() = default;
    bFloat(double value) : value_(value) {}
    // The text parsed in the C locale: optional blanks, an optional sign (blanks may follow
    // it), a decimal number with an optional exponent, optional blanks. Anything else gives 0.
    explicit bFloat(const bString& text);
    bFloat(const bFloat&) = default;
    bFloat& operator=(const bFloat&) = default;

    double aValue() const { return value_; }
    double& aValue() { return value_; }

    // Fills `out` with the value and six digits after the point ("%.6f" in the C locale) and
    // gives it back.
    bString& fAsString(bString& out) const;

    // compareTo, hash and isEqual stay those of the base: a bFloat equals only itself.

    // The body: the value as one double.
    void saveGuts(RWvostream& out) const override;
    void restoreGuts(RWvistream& in) override;

    // Parses as the text constructor does; false (and `value` untouched) when it does not parse.
    static bool sfParse(const bString& text, double& value);

  private:
    double value_ = 0.0;
};

// The value in the stream's own floating-point format.
std::ostream& operator<<(std::ostream& out, const bFloat& number);
