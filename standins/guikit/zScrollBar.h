// zScrollBar (class 0x84; SBS_VERT vertical, else horizontal) and the control scroller, a
// scroll bar joined to another control.
#pragma once

#include "zControl.h"

class zScrollBar : public zControl {
  public:
    zScrollBar(zWindow* dialog, int id) : zControl(dialog, id) {}
    zScrollBar(zWindow* parent, const zRect& exterior, unsigned style, int id);

    // Notifications thumbTrack while the thumb is dragged and thumbPos when it is released, or
    // when the position changes by a step or a page.
    template <class T>
    void setNotifyThumb(T* target, int (T::*handler)(zNotifyEvt*)) {
        setNotify(zNotifyEvt::thumbTrack, target, handler);
        setNotify(zNotifyEvt::thumbPos, target, handler);
    }
    // The limits, in either order.
    void setLimits(int low, int high);
    int low() const;
    int high() const;
    void setPageStep(int step);
    int pageStep() const;
    // Clamped to the limits; no notification.
    void setPos(int position);
    int pos() const;
    bool isVertical() const;
};

// A scroll bar joined to a control whose value it shows: the scroller reports the bar's thumb
// to its own handlers, which a derived scroller overrides to move the control.
class zControlScroller {
  public:
    zControlScroller(zScrollBar* bar, zWindow* control);
    virtual ~zControlScroller() = default;
    zControlScroller(const zControlScroller&) = delete;
    zControlScroller& operator=(const zControlScroller&) = delete;

    zScrollBar* scrollBar() const { return bar_; }
    zWindow* control() const { return control_; }
    int pos() const { return bar_->pos(); }

    // The thumb released (or moved by a step or a page), and dragged. 0 unless handled.
    virtual int vertThumbPos();
    virtual int vertThumbTrack();

  private:
    int thumb(zNotifyEvt* event);
    zScrollBar* bar_;
    zWindow* control_;
};
