/*
 * Carries a font's five values and hands them to the GUI kit as a zFontSpec; streaming the object
 * to a store keeps none of them.
 */
#include "bzFontSpec.h"

#include <algorithm>
#include <climits>

RW_DEFINE_PERSISTENT(bzFontSpec, bzClassId::bzFontSpec)

namespace {

// A plain cast could turn a large value negative: 3000000000 becomes 2147483647 here instead.
int sfCapped(unsigned value) {
    return static_cast<int>(std::min<unsigned>(value, INT_MAX));
}

}  // namespace

bzFontSpec::bzFontSpec(const bString& face, unsigned size, unsigned weight, int family, int pitch)
    : face_(face), size_(size), weight_(weight), family_(family), pitch_(pitch) {}

void bzFontSpec::saveGuts(RWvostream&) const {}

// Resets all five values, so nothing of the object's earlier font survives a read.
void bzFontSpec::restoreGuts(RWvistream&) {
    *this = bzFontSpec();
}

void bzFontSpec::fMakeFontSpec(const zDisplay*, zFontSpec& out) const {
    out = zFontSpec(face_, sfCapped(size_), sfCapped(weight_), family_, pitch_);
}

// Compares the stored values, before any capping.
bool bzFontSpec::operator==(const bzFontSpec& other) const {
    return face_.view() == other.face_.view() && size_ == other.size_ && weight_ == other.weight_ &&
           family_ == other.family_ && pitch_ == other.pitch_;
}

std::ostream& operator<<(std::ostream& out, const bzFontSpec& font) {
    return out << font.aFace().view() << ':' << font.aSize() << ':' << font.aWeight() << ':'
               << font.aFamily() << ':' << font.aPitch();
}
