// zPane: a child window that draws itself: the kit calls draw with the area to repaint, and the
// pane paints through its display. zPaneControl: a pane with scroll bars over a canvas of the
// size the pane prefers; the automatic scroller steps it by lines and pages. A pane control's
// focus handler runs when the pane itself gains or loses the focus (setFocus gives it the
// pane), not when a window inside it does.
#pragma once

#include <memory>

#include "zDisplay.h"
#include "zResourceRecords.h"
#include "zWindow.h"

class zPrinterDisplay;
class zPrintJob;

class zPane : public zWindow {
  public:
    // A pane in `parent`, placed by `sizer`; `style` may hold WS_BORDER. Made hidden.
    zPane(zWindow* parent, zSizer* sizer, unsigned style = 0, int id = 0);
    ~zPane() override;

    // The display the pane draws with; valid while the pane lives.
    zDisplay* display() const { return display_.get(); }
    // Repaints the pane at once (invalidate waits for the event loop).
    void drawNow();

    // Printing (zPrintJob): printSetup once when the job starts (1 to go on, 0 to print
    // nothing), then for each page print with the display and the page's visible area,
    // followed by morePages (non-zero for another page), and printCleanup once at the end.
    // By default a pane prints nothing.
    virtual int printSetup(zPrinterDisplay* display, zPrintJob* job);
    virtual int print(zPrinterDisplay* display, const zRect& area);
    virtual int morePages();
    virtual int printCleanup();

  protected:
    // For panes that make or take over their widget themselves; then adoptCanvas.
    enum class Unattached { widget };
    zPane(zWindow* parent, zSizer* sizer, unsigned style, int id, Unattached);
    // The display draws on the pane's interior from now on.
    void adoptCanvas();
    // Makes and attaches the pane's plain canvas.
    void attachCanvas();

  private:
    std::unique_ptr<zDisplay> display_;
};

class zPaneControl;

// Scrolls a pane control by its steps: a line step and a page step in pixels for each
// direction.
class zPaneScroller {
  public:
    zPaneScroller(int lineX, int lineY, int pageX, int pageY)
        : lineX_(lineX), lineY_(lineY), pageX_(pageX), pageY_(pageY) {}
    int lineX() const { return lineX_; }
    int lineY() const { return lineY_; }
    int pageX() const { return pageX_; }
    int pageY() const { return pageY_; }

  private:
    int lineX_, lineY_, pageX_, pageY_;
};

class zPaneControl : public zPane {
  public:
    // WS_HSCROLL and WS_VSCROLL in `style` give the pane its scroll bars.
    zPaneControl(zWindow* parent, zSizer* sizer, unsigned style = WS_HSCROLL | WS_VSCROLL,
                 int id = 0);
    ~zPaneControl() override;

    // The size the pane's contents take; the canvas is at least as large as the visible part.
    // The default is the visible part: nothing to scroll.
    virtual zDimension getPreferredSize();
    // Takes over `scroller`; its steps apply from now on.
    void setScroller(zPaneScroller* scroller);
    zPaneScroller* scroller() const { return scroller_.get(); }
    // Asks the pane for its preferred size again and sizes the canvas to it.
    void updateExtent();
    // The same, and with `scrollToEnd` a scroll to the canvas's bottom, done once at the next
    // pass of the event loop for every call until then: a pane that grows line by line pays
    // for one resize per pass, not per line. Asking for or setting the scroll position or the
    // visible size, or updateExtent, carries a pending request out first.
    void updateExtentSoon(bool scrollToEnd = false);
    // The top-left canvas point shown at the pane's top left.
    zPoint scrollPos() const;
    void setScrollPos(zPoint position);
    // The visible part of the pane, without its scroll bars.
    zDimension visibleSize() const;

  private:
    std::unique_ptr<zPaneScroller> scroller_;
};
