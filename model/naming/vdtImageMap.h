// Image maps of generated graphics: clickable shapes, each with a link target and an alternative
// text, written into the page as HTML area elements. Maps arrive only inside stored projects and
// templates (a generated-file record's ImageMap); the system keeps, copies and writes them.
//   vdtPoint             x and y, unsigned 32-bit
//   vdtImageMapHotspot   shape (1 rectangle: the first two points are opposite corners), href,
//                        alt, points
//   vdtImageMap          the hotspots, in order
#pragma once

#include <cstdint>

#include "RWFactory.h"
#include "bString.h"
#include "bTypedContainer.h"
#include "tokens/vdtClassIds.h"

class vdtPoint : public RWCollectable {
    RW_DECLARE_PERSISTENT(vdtPoint)

  public:
    vdtPoint() = default;
    vdtPoint(std::uint32_t x, std::uint32_t y) : x(x), y(y) {}
    vdtPoint(const vdtPoint&) = default;
    vdtPoint& operator=(const vdtPoint&) = default;

    bool isEqual(const RWCollectable* other) const override;
    unsigned hash() const override { return x * 31u + y; }
    // Stored as x and y, two decimal numbers.
    void saveGuts(RWvostream& out) const override;
    void restoreGuts(RWvistream& in) override;

    std::uint32_t x = 0;
    std::uint32_t y = 0;
};

using vdtSlistvdtPoint = bTypedSlist<vdtPoint, vdtClassId::vdtSlistvdtPoint>;

class vdtImageMapHotspot : public RWCollectable {
    RW_DECLARE_PERSISTENT(vdtImageMapHotspot)

  public:
    enum Shape : std::int32_t { eRectangle = 1 };

    vdtImageMapHotspot() = default;
    vdtImageMapHotspot(const vdtImageMapHotspot&) = default;
    vdtImageMapHotspot& operator=(const vdtImageMapHotspot&) = default;

    bool isEqual(const RWCollectable* other) const override;
    unsigned hash() const override { return href.hash(); }
    // Stored as the shape, a decimal number, then href, alt and the points, each as an object
    // record of its own.
    void saveGuts(RWvostream& out) const override;
    void restoreGuts(RWvistream& in) override;

    // Appends one area element: the href and, when it is not empty, the alt text, both as they
    // stand (the project's or template's own text, which its pages write anyway), and for a
    // rectangle "shape=rect" with the coordinates of its two first points, smaller corner first
    // (a missing point is 0,0); then ">".
    void fWriteAsHTML(bString& out) const;

    std::int32_t shape = eRectangle;
    bString href;
    bString alt;
    vdtSlistvdtPoint points;
};

using vdtSlistvdtImageMapHotspot =
    bTypedSlist<vdtImageMapHotspot, vdtClassId::vdtSlistvdtImageMapHotspot>;

class vdtImageMap : public RWCollectable {
    RW_DECLARE_PERSISTENT(vdtImageMap)

  public:
    vdtImageMap() = default;
    vdtImageMap(const vdtImageMap&) = default;
    vdtImageMap& operator=(const vdtImageMap&) = default;

    bool isEqual(const RWCollectable* other) const override;
    // Stored as the list of hotspots, one object record.
    void saveGuts(RWvostream& out) const override;
    void restoreGuts(RWvistream& in) override;

    // Appends the area elements of every hotspot in order, `separator` between two of them.
    void fWriteAsHTML(const bString& separator, bString& out) const;

    vdtSlistvdtImageMapHotspot hotspots;
};
