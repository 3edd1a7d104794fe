/*
 * Cuts a child's rectangle out of the space its earlier siblings left. A gravity sizer takes its
 * whole band from the shared remainder, then applies the insets to its own rectangle only, so the
 * order of the calls decides the layout.
 */
#include "zSizer.h"

#include <algorithm>

zRect zSizeWithParent::place(const zRect& interior, zRect&) const {
    return interior;
}

zRect zGravSizer::place(const zRect&, zRect& remaining) const {
    zRect area = remaining;
    switch (gravity_) {
        case top:
            // Limited to what is left: from 0 to 30 with a band of 50, the area ends at 30 and no
            // height remains.
            area.bottom = std::min(remaining.bottom, remaining.top + band_);
            remaining.top = area.bottom;
            break;
        case bottom:
            area.top = std::max(remaining.top, remaining.bottom - band_);
            remaining.bottom = area.top;
            break;
        case left:
            area.right = std::min(remaining.right, remaining.left + band_);
            remaining.left = area.right;
            break;
        case right:
            area.left = std::max(remaining.left, remaining.right - band_);
            remaining.right = area.left;
            break;
        case fill:
            remaining.left = remaining.right;
            remaining.top = remaining.bottom;
            break;
    }
    area.left += insets_.left;
    area.top += insets_.top;
    // Insets wider than the area give a width of 0, not a negative one.
    area.right = std::max(area.left, area.right - insets_.right);
    area.bottom = std::max(area.top, area.bottom - insets_.bottom);
    return area;
}
