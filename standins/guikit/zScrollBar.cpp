/*
 * Puts a QScrollBar behind the control's interface. The accessors find the bar through the
 * control's widget, and do nothing or give 0 or false when there is none. Limits and position are
 * set with the bar's signals blocked. The scroller takes both thumb notifications in one handler
 * and splits them into two virtual calls.
 */
#include "zScrollBar.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "qt/zpControlItem.h"
#include "qt/zpWindow.h"

namespace {

QScrollBar* barOf(const zWindow* window) {
    return qobject_cast<QScrollBar*>(zpWidget(window));
}

}  // namespace

zScrollBar::zScrollBar(zWindow* parent, const zRect& exterior, unsigned style, int id)
    : zControl(parent, zpControlItem(ZI_CLASS_SCROLLBAR, nullptr, style, id, bString()), exterior) {
}

void zScrollBar::setLimits(int low, int high) {
    if (QScrollBar* bar = barOf(this)) {
        // A narrower range can move the value, which would otherwise be signalled like a move by
        // the user.
        const QSignalBlocker quiet(bar);
        bar->setRange(std::min(low, high), std::max(low, high));
    }
}

int zScrollBar::low() const {
    const QScrollBar* bar = barOf(this);
    return bar != nullptr ? bar->minimum() : 0;
}

int zScrollBar::high() const {
    const QScrollBar* bar = barOf(this);
    return bar != nullptr ? bar->maximum() : 0;
}

void zScrollBar::setPageStep(int step) {
    if (QScrollBar* bar = barOf(this)) {
        bar->setPageStep(std::max(1, step));
    }
}

int zScrollBar::pageStep() const {
    const QScrollBar* bar = barOf(this);
    return bar != nullptr ? bar->pageStep() : 0;
}

void zScrollBar::setPos(int position) {
    if (QScrollBar* bar = barOf(this)) {
        const QSignalBlocker quiet(bar);
        // QScrollBar does the clamping: with limits 0 to 10, a position of 15 becomes 10.
        bar->setValue(position);
    }
}

int zScrollBar::pos() const {
    const QScrollBar* bar = barOf(this);
    return bar != nullptr ? bar->value() : 0;
}

bool zScrollBar::isVertical() const {
    const QScrollBar* bar = barOf(this);
    return bar != nullptr && bar->orientation() == Qt::Vertical;
}

zControlScroller::zControlScroller(zScrollBar* bar, zWindow* control)
    : bar_(bar), control_(control) {
    // The bar is used at once, so it must not be null.
    bar_->setNotifyThumb(this, &zControlScroller::thumb);
}

int zControlScroller::thumb(zNotifyEvt* event) {
    // Any code other than thumbTrack is handled as a release.
    return event->code() == zNotifyEvt::thumbTrack ? vertThumbTrack() : vertThumbPos();
}

int zControlScroller::vertThumbPos() {
    return 0;
}

int zControlScroller::vertThumbTrack() {
    return 0;
}
