// A font description as the program gives it: face, size in tenths of a point, weight (100 to
// 900, 400 regular, 700 bold), family code and pitch code (the published Windows values: family
// 0x10 roman, 0x20 swiss, 0x30 modern; pitch 1 fixed, 2 variable). The face is display text.
#pragma once

#include "bString.h"

class zFontSpec {
  public:
    enum Pitch { defaultPitch = 0, fixedPitch = 1, variablePitch = 2 };

    zFontSpec(const bString& face, int tenthsOfPoint, int weight = 400, int family = 0,
              int pitch = defaultPitch)
        : face_(face), size_(tenthsOfPoint), weight_(weight), family_(family), pitch_(pitch) {}

    const bString& face() const { return face_; }
    int pointSize() const { return size_; }
    int weight() const { return weight_; }
    int family() const { return family_; }
    int pitch() const { return pitch_; }

  private:
    bString face_;
    int size_;
    int weight_;
    int family_;
    int pitch_;
};
