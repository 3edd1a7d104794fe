/*
 * Compares, hashes, streams and prints a window's position and size. The stream carries no field
 * names, so saveGuts and restoreGuts must keep the same order of x, y, w and h.
 */
#include "project/vdtGeometry.h"

#include <ostream>

#include "RWpstream.h"
#include "tokens/vdtClassIds.h"

RW_DEFINE_PERSISTENT(vdtGeometry, vdtClassId::vdtGeometry)

bool vdtGeometry::isEqual(const RWCollectable* other) const {
    auto* that = dynamic_cast<const vdtGeometry*>(other);
    return that != nullptr && that->isA() == isA() && that->x_ == x_ && that->y_ == y_ &&
           that->w_ == w_ && that->h_ == h_;
}

unsigned vdtGeometry::hash() const {
    // The shifts make the field order count: with a plain XOR, swapping w and h would give the
    // same hash.
    return x_.hash() ^ (y_.hash() << 8) ^ (w_.hash() << 16) ^ (h_.hash() << 24);
}

void vdtGeometry::saveGuts(RWvostream& out) const {
    x_.saveGuts(out);
    y_.saveGuts(out);
    w_.saveGuts(out);
    h_.saveGuts(out);
}

void vdtGeometry::restoreGuts(RWvistream& in) {
    x_.restoreGuts(in);
    y_.restoreGuts(in);
    w_.restoreGuts(in);
    h_.restoreGuts(in);
}

std::ostream& operator<<(std::ostream& out, const vdtGeometry& geometry) {
    return out << "x=" << geometry.x().aValue() << ", y=" << geometry.y().aValue()
               << ", w=" << geometry.w().aValue() << ", h=" << geometry.h().aValue();
}
