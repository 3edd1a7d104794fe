// framebIntAndbString: a number and two texts. Nothing in the system makes or reads one; the
// class exists so that a stored object of its class id can be created, and its stored body is
// empty.
#pragma once

#include "RWFactory.h"
#include "bInt.h"
#include "bString.h"

class framebIntAndbString : public RWCollectable {
    RW_DECLARE_PERSISTENT(framebIntAndbString)

  public:
    // 0 and two empty texts.
    framebIntAndbString() = default;
    framebIntAndbString(const framebIntAndbString&) = default;
    framebIntAndbString& operator=(const framebIntAndbString&) = default;

    bInt& aNumber() { return number_; }
    bString& aFirst() { return first_; }
    bString& aSecond() { return second_; }

  private:
    bInt number_;
    bString first_;
    bString second_;
};
