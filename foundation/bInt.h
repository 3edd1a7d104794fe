// bInt: the persistent integer that keys and counts throughout the model.
#pragma once

#include "RWCollectable.h"
#include "RWFactory.h"

class bString;

class bInt : public RWCollectable {
    RW_DECLARE_PERSISTENT(bInt)

  public:
    bInt() = default;
    bInt(int value) : value_(value) {}
    // The text read as atoi does: white space, an optional sign, the leading digits; no digits
    // give 0, and a number beyond the 32-bit range gives the nearest end of that range.
    explicit bInt(const bString& text);
    bInt(const bInt&) = default;
    bInt& operator=(const bInt&) = default;

    int aValue() const { return value_; }
    int& aValue() { return value_; }

    // Change the value in place and give a separate bInt of the result.
    bInt operator+=(int n);
    bInt operator+=(const bInt& n) { return *this += n.value_; }
    bInt operator-=(int n);
    bInt operator-=(const bInt& n) { return *this -= n.value_; }

    bool operator==(int n) const {
        const bInt other(n);
        return isEqual(&other);
    }
    bool operator==(const bInt& n) const { return isEqual(&n); }

    // Fills `out` with the value in decimal and gives it back.
    bString& fAsString(bString& out) const;

    // Three-way comparison of the values (a subtraction would wrap). Another object of a class
    // that is neither bInt nor derived from it is ordered by class id.
    int compareTo(const RWCollectable* other) const override;
    unsigned hash() const override { return static_cast<unsigned>(value_); }
    // Equal only to another object of the same class id with the same value.
    bool isEqual(const RWCollectable* other) const override;

    // The body: the value as one int.
    void saveGuts(RWvostream& out) const override;
    void restoreGuts(RWvistream& in) override;

  private:
    int value_ = 0;
};

// Sums and differences wrap as 32-bit integers do.
bInt operator+(int a, const bInt& b);
bInt operator+(const bInt& a, int b);
bInt operator+(const bInt& a, const bInt& b);
bInt operator-(int a, const bInt& b);
bInt operator-(const bInt& a, int b);
bInt operator-(const bInt& a, const bInt& b);
