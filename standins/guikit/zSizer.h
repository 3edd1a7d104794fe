// Sizers place a child window in its parent's interior whenever the parent changes size. The
// parent places its children in the order they were made: each gravity sizer pinned to an edge
// takes a band of fixed size from what is left along that edge; a filling one takes all that
// is left. A size-with-parent sizer always takes the whole interior.
#pragma once

#include "zGeometry.h"

// Space kept free inside the area a sizer gives its window.
struct zInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class zSizer {
  public:
    virtual ~zSizer() = default;
    // The exterior of the window in its parent's interior; `remaining` is what the children
    // before it left, and shrinks by what this one takes.
    virtual zRect place(const zRect& interior, zRect& remaining) const = 0;
};

class zSizeWithParent : public zSizer {
  public:
    zRect place(const zRect& interior, zRect& remaining) const override;
};

class zGravSizer : public zSizer {
  public:
    enum Gravity { top, bottom, left, right, fill };
    // `band` is the height (top, bottom) or width (left, right) taken; fill ignores it.
    zGravSizer(Gravity gravity, int band = 0, zInsets insets = {})
        : gravity_(gravity), band_(band), insets_(insets) {}
    zRect place(const zRect& interior, zRect& remaining) const override;

  private:
    Gravity gravity_;
    int band_;
    zInsets insets_;
};
