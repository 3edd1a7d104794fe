#include "bzpProgressPane.h"

#include <cstdint>

#include "app/bApp.h"
#include "app/bAppInfo.h"

namespace {

constexpr zColor barColour{255, 0, 0};

}  // namespace

bzpProgressPane::bzpProgressPane(zWindow* parent, zSizer* sizer, unsigned style)
    : zPane(parent, sizer, style) {}

int bzpProgressPane::draw(zDrawEvt*) {
    if (value_ < 0) {
        return 1;
    }
    const zRect visible = interior();
    display()->rectangle(visible);
    // Computed in 64 bits so that a large value cannot overflow; the quotient truncates toward
    // zero as the bar's arithmetic always has. A bar past the right edge is clipped.
    const std::int64_t inner = visible.right - visible.left - 2;
    const std::int64_t length = inner * value_ / 100;
    if (length <= 0) {
        return 1;
    }
    const int left = visible.left + 1;
    const std::int64_t end = left + length;
    const int right = end > visible.right ? visible.right : static_cast<int>(end);
    display()->fill(zRect{left, visible.top + 1, right, visible.bottom - 1}, barColour);
    return 1;
}

int bzpProgressPane::value(int percent) {
    if (percent == value_) {
        return value_;
    }
    value_ = percent;
    drawNow();
    if (bAppExists()) {
        bAppInfo().fUpdateAbort();
    }
    return value_;
}
