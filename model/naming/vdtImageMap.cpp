/*
 * Compares, stores and writes out image maps built of points, hotspots and the map that holds
 * them. Each class writes its own fields and passes nested objects on as records, and reads them
 * back in the same order. Equality works down the same way, from the map through its hotspots to
 * their points. For a page, the map asks each hotspot in turn to append its area element to one
 * growing text.
 */
#include "naming/vdtImageMap.h"

#include <algorithm>
#include <string>

#include "RWpstream.h"

RW_DEFINE_PERSISTENT(vdtPoint, vdtClassId::vdtPoint)
RW_DEFINE_PERSISTENT(vdtImageMapHotspot, vdtClassId::vdtImageMapHotspot)
RW_DEFINE_PERSISTENT(vdtImageMap, vdtClassId::vdtImageMap)
RW_REGISTER_PERSISTENT(vdtSlistvdtPoint)
RW_REGISTER_PERSISTENT(vdtSlistvdtImageMapHotspot)

template class bTypedSlist<vdtPoint, vdtClassId::vdtSlistvdtPoint>;
template class bTypedSlist<vdtImageMapHotspot, vdtClassId::vdtSlistvdtImageMapHotspot>;

namespace {

// Equal elements in the same order.
bool sameElements(const bSlist& one, const bSlist& other) {
    // Equal lengths are settled first, so the index is valid in both lists below.
    if (one.entries() != other.entries()) {
        return false;
    }
    for (std::size_t i = 0; i < one.entries(); ++i) {
        const RWCollectable* mine = one.at(i);
        // A null element makes the lists unequal, even when the other list has a null in the same
        // place.
        if (mine == nullptr || !mine->isEqual(other.at(i))) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool vdtPoint::isEqual(const RWCollectable* other) const {
    const auto* point = dynamic_cast<const vdtPoint*>(other);
    // The cast also accepts an object of a derived class; comparing isA() turns that away, so the
    // answer is the same from either side.
    return point != nullptr && point->isA() == isA() && point->x == x && point->y == y;
}

void vdtPoint::saveGuts(RWvostream& out) const {
    RWCollectable::saveGuts(out);
    out << static_cast<unsigned>(x) << static_cast<unsigned>(y);
}

void vdtPoint::restoreGuts(RWvistream& in) {
    RWCollectable::restoreGuts(in);
    unsigned readX = 0;
    unsigned readY = 0;
    in >> readX >> readY;
    // If either number cannot be read both become 0, so no point is left with one new and one old
    // coordinate.
    x = in.fail() ? 0 : readX;
    y = in.fail() ? 0 : readY;
}

bool vdtImageMapHotspot::isEqual(const RWCollectable* other) const {
    const auto* spot = dynamic_cast<const vdtImageMapHotspot*>(other);
    return spot != nullptr && spot->isA() == isA() && spot->shape == shape &&
           spot->href.fIsEqual(href) && spot->alt.fIsEqual(alt) &&
           sameElements(spot->points, points);
}

void vdtImageMapHotspot::saveGuts(RWvostream& out) const {
    RWCollectable::saveGuts(out);
    out << static_cast<int>(shape);
    href.recursiveSaveOn(out);
    alt.recursiveSaveOn(out);
    points.recursiveSaveOn(out);
}

void vdtImageMapHotspot::restoreGuts(RWvistream& in) {
    RWCollectable::restoreGuts(in);
    *this = vdtImageMapHotspot();
    // The object was reset just before, so a failed read leaves a default hotspot and none of its
    // earlier values.
    int readShape = eRectangle;
    in >> readShape;
    if (in.fail()) {
        return;
    }
    shape = readShape;
    // These three follow the order in which saveGuts writes them; a change to one needs the same
    // change to the other.
    RWCollectable::recursiveRestoreFrom(in, &href);
    RWCollectable::recursiveRestoreFrom(in, &alt);
    RWCollectable::recursiveRestoreFrom(in, &points);
}

void vdtImageMapHotspot::fWriteAsHTML(bString& out) const {
    std::string area = "<area href=\"";
    area += href.view();
    area += '"';
    if (!alt.isNull()) {
        area += " alt=\"";
        area += alt.view();
        area += '"';
    }
    if (shape == eRectangle) {
        // A point the list lacks is the origin; corners may come in any order.
        const auto coordinate = [this](int index, bool wantX) {
            // fAt moves the list to the point, and aKey then reads the point it stands on.
            if (!points.fAt(bInt(index))) {
                return std::int32_t{0};
            }
            const vdtPoint& point = points.aKey();
            // Coordinates are compared and written as signed numbers, so a stored 4294967295 comes
            // out as -1.
            return static_cast<std::int32_t>(wantX ? point.x : point.y);
        };
        const std::int32_t x0 = coordinate(0, true);
        const std::int32_t y0 = coordinate(0, false);
        const std::int32_t x1 = coordinate(1, true);
        const std::int32_t y1 = coordinate(1, false);
        // Points (30,5) and (10,40) give coords "10,5,30,40": the smaller x and y, then the larger
        // ones.
        area += " shape=rect coords=\"" + std::to_string(std::min(x0, x1)) + "," +
                std::to_string(std::min(y0, y1)) + "," + std::to_string(std::max(x0, x1)) + "," +
                std::to_string(std::max(y0, y1)) + "\"";
    }
    area += '>';
    out += bString(area);
}

bool vdtImageMap::isEqual(const RWCollectable* other) const {
    const auto* map = dynamic_cast<const vdtImageMap*>(other);
    return map != nullptr && map->isA() == isA() && sameElements(map->hotspots, hotspots);
}

void vdtImageMap::saveGuts(RWvostream& out) const {
    RWCollectable::saveGuts(out);
    hotspots.recursiveSaveOn(out);
}

void vdtImageMap::restoreGuts(RWvistream& in) {
    RWCollectable::restoreGuts(in);
    // The old hotspots are destroyed before the stored list is read into the same member.
    hotspots.fClearAndDestroy();
    RWCollectable::recursiveRestoreFrom(in, &hotspots);
}

void vdtImageMap::fWriteAsHTML(const bString& separator, bString& out) const {
    for (std::size_t i = 0; i < hotspots.fEntries(); ++i) {
        if (i > 0) {
            out += separator;
        }
        hotspots.fAt(bInt(static_cast<int>(i)));
        hotspots.aKey().fWriteAsHTML(out);
    }
}
