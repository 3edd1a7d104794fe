// bzRangeScroller: a spin control made of a scroll bar and an edit line holding an integer: the
// bar follows what is typed, and moving the bar writes its position into the line.
#pragma once

#include "bString.h"
#include "zScrollBar.h"

class zEditLine;

class bzRangeScroller : public zControlScroller {
  public:
    // The bar's page step is 3 and its limits lowest - 1 and highest (in either order). It
    // starts at the line's integer within lowest..highest, at lowest for an empty line or 0.
    bzRangeScroller(zScrollBar* bar, zEditLine* line, int lowest, int highest);

    // The bar's position written into the line in decimal; the line takes the focus.
    int vertThumbPos() override;
    int vertThumbTrack() override;
    // The line changed: the bar moves to its integer within lowest..highest; an empty line
    // moves it to lowest, or to 0 when lowest is below 1.
    int editChange(zNotifyEvt* event);

    // Where a line reading `text` puts the bar, at the start and after a change.
    static int sfStartPosition(const bString& text, int lowest, int highest);
    static int sfChangedPosition(const bString& text, int lowest, int highest);

  private:
    int fWritePosition();

    int lowest_;
    int highest_;
    // The text last written into the line.
    bString text_;
    zEditLine* line_;
    zScrollBar* bar_;
};
