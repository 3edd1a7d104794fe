// vdtGeometry: the stored position and size of a project's window. A plain persistent object
// of four integers, not a token dictionary.
#pragma once

#include <iosfwd>

#include "RWFactory.h"
#include "bInt.h"

class vdtGeometry : public RWCollectable {
    RW_DECLARE_PERSISTENT(vdtGeometry)

  public:
    vdtGeometry() = default;
    vdtGeometry(int x, int y, int w, int h) : x_(x), y_(y), w_(w), h_(h) {}
    vdtGeometry(const vdtGeometry&) = default;
    vdtGeometry& operator=(const vdtGeometry&) = default;

    bInt& x() { return x_; }
    const bInt& x() const { return x_; }
    bInt& y() { return y_; }
    const bInt& y() const { return y_; }
    bInt& w() { return w_; }
    const bInt& w() const { return w_; }
    bInt& h() { return h_; }
    const bInt& h() const { return h_; }

    // Equal to another vdtGeometry with the same four values.
    bool isEqual(const RWCollectable* other) const override;
    unsigned hash() const override;
    bool fSelfCheck(bool = false, int = 0) const { return true; }

    // The body: the bodies of x, y, w and h, in this order.
    void saveGuts(RWvostream& out) const override;
    void restoreGuts(RWvistream& in) override;

  private:
    bInt x_;
    bInt y_;
    bInt w_;
    bInt h_;
};

// "x=5, y=5, w=420, h=480", without a line feed.
std::ostream& operator<<(std::ostream& out, const vdtGeometry& geometry);
