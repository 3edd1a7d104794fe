/*
 * Ties a scroll bar and an edit line together in both directions. Typing reaches editChange, which
 * parses the line and moves the bar; both thumb handlers go through fWritePosition, which writes
 * the bar's position back. The two static functions hold the parsing rules, which differ for zero
 * and for an empty line.
 */
#include "bzRangeScroller.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "bInt.h"
#include "zEditLine.h"

namespace {

constexpr int pageStep = 3;

int clamped(int value, int lowest, int highest) {
    return value < lowest ? lowest : (value > highest ? highest : value);
}

}  // namespace

bzRangeScroller::bzRangeScroller(zScrollBar* bar, zEditLine* line, int lowest, int highest)
    : zControlScroller(bar, line), lowest_(lowest), highest_(highest), line_(line), bar_(bar) {
    bar_->setPageStep(pageStep);
    // One below the lowest value, computed without wrapping at the bottom of the int range.
    const int below = lowest == INT_MIN ? lowest : lowest - 1;
    // For 1 and 10 the limits are 0 and 10; for 10 and 1 they are 1 and 9.
    bar_->setLimits(std::min(below, highest), std::max(below, highest));
    bar_->setPos(sfStartPosition(line_->text(), lowest_, highest_));
    line_->setNotifyChange(this, &bzRangeScroller::editChange);
}

// Zero counts as no value here: in -5 to 5 a line reading 0 starts the bar at -5, while
// sfChangedPosition puts it at 0.
int bzRangeScroller::sfStartPosition(const bString& text, int lowest, int highest) {
    const int value = bInt(text).aValue();
    if (value == 0) {
        return lowest;
    }
    return clamped(value, lowest, highest);
}

int bzRangeScroller::sfChangedPosition(const bString& text, int lowest, int highest) {
    if (text.length() == 0) {
        return lowest < 1 ? 0 : lowest;
    }
    return clamped(bInt(text).aValue(), lowest, highest);
}

int bzRangeScroller::editChange(zNotifyEvt*) {
    bar_->setPos(sfChangedPosition(line_->text(), lowest_, highest_));
    return 1;
}

int bzRangeScroller::fWritePosition() {
    // The longest int, -2147483648, takes 12 bytes with its terminator, so 16 are enough.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", bar_->pos());
    text_ = digits;
    line_->setText(text_);
    line_->setFocus();
    return 1;
}

int bzRangeScroller::vertThumbPos() {
    return fWritePosition();
}

int bzRangeScroller::vertThumbTrack() {
    return fWritePosition();
}
