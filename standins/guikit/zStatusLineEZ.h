// zStatusLineEZ: the status line at the bottom of a window, a row of fields of which field 0
// shows a text. Made inside a window (the MDI frame's bottom margin frame), it becomes the
// status line of that window's top-level window: while an item of a menu of that window is
// highlighted, it shows the item's help string in place of the fields.
#pragma once

#include "zWindow.h"

class zStatusLineEZ : public zWindow {
  public:
    // `style` is kept as the window's style. Made hidden, as every window is.
    explicit zStatusLineEZ(zWindow* parent, unsigned style = 0);
    ~zStatusLineEZ() override;

    // The text of field `field` (display text). The line has field 0 only; other indexes are
    // ignored and read as empty.
    void setFieldText(int field, const bString& text);
    bString fieldText(int field) const;
    // What the line shows now: the help text while there is one, else field 0.
    bString shownText() const;

    // Menu help, which the kit's menus give: `text` (display text, empty included) stands in
    // place of the fields until endHelp.
    void showHelp(const bString& text);
    void endHelp();

  private:
    void refresh();

    bString field_;
    bString help_;
    bool helping_ = false;
    zWindow* holder_;
};
