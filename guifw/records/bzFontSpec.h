// bzFontSpec: the framework's description of a font: face, size in tenths of a point, weight,
// and the GUI kit's family and pitch codes. An empty face stands for the font the display
// already has.
//
// The log never reaches a stored file: a stored bzFontSpec is its class record alone, and one
// read back is a default font spec.
#pragma once

#include <ostream>

#include "RWFactory.h"
#include "bString.h"
#include "bzClassIds.h"
#include "zFontSpec.h"

class zDisplay;

class bzFontSpec : public RWCollectable {
    RW_DECLARE_PERSISTENT(bzFontSpec)

  public:
    static constexpr unsigned defaultSize = 80;
    static constexpr unsigned defaultWeight = 400;
    static constexpr int defaultFamily = 0;
    static constexpr int defaultPitch = zFontSpec::variablePitch;

    bzFontSpec() = default;
    explicit bzFontSpec(const bString& face, unsigned size = defaultSize,
                        unsigned weight = defaultWeight, int family = defaultFamily,
                        int pitch = defaultPitch);
    bzFontSpec(const bzFontSpec&) = default;
    bzFontSpec& operator=(const bzFontSpec&) = default;
    ~bzFontSpec() override = default;

    // The body is empty: nothing is written, and reading one makes the object a default one.
    void saveGuts(RWvostream& out) const override;
    void restoreGuts(RWvistream& in) override;

    // The kit's description of this font for `display`. The kit turns tenths of a point into
    // the display's own units when it measures or draws, so the size passes as it is (sizes
    // beyond the kit's range are capped).
    void fMakeFontSpec(const zDisplay* display, zFontSpec& out) const;

    const bString& aFace() const { return face_; }
    unsigned aSize() const { return size_; }
    unsigned aWeight() const { return weight_; }
    int aFamily() const { return family_; }
    int aPitch() const { return pitch_; }

    bool operator==(const bzFontSpec& other) const;

  private:
    bString face_;
    unsigned size_ = defaultSize;
    unsigned weight_ = defaultWeight;
    int family_ = defaultFamily;
    int pitch_ = defaultPitch;
};

// The debugging form: face, size, weight, family and pitch joined by ":".
std::ostream& operator<<(std::ostream& out, const bzFontSpec& font);
