// zMDIChildFrame: a document window inside an MDI frame's area. The program makes it with new;
// when its close request is granted (kill returns 0) the kit deletes it once the request has
// been handled, and the frame deletes the children left when it goes. Its caption (display
// text, or file text through setFileText) titles it and its entry in the Window drop-down.
// Becoming the active child, or ceasing to be, is reported to the frame.
#pragma once

#include "zWindow.h"

class zMDIAppFrame;

class zMDIChildFrame : public zWindow {
  public:
    // `style` gives the decorations as for the frame. Made hidden; shown, it becomes the
    // active child.
    zMDIChildFrame(zMDIAppFrame* frame, zSizer* sizer, unsigned style, const bString& caption);
    ~zMDIChildFrame() override;

    zMDIAppFrame* frame() const;
    // Makes it the active child, restoring it when it is minimised.
    void activate();
    bool isActive() const;
};
