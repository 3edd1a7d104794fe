// zToolbar: a row of tool buttons, each showing a cell of a bitmap strip and sending a command
// to the window that holds the toolbar (the MDI frame for a toolbar in its margin frame), as a
// menu item does: its command hook, then the handler bound to the id. A tool-tip control gives
// each button the text of its command.
#pragma once

#include <memory>
#include <vector>

#include "zGeometry.h"
#include "zWindow.h"

class zBitmap;

// A tool tip's table entry: a command and the id of the string that describes it. A table
// ends with the entry {0, 0}.
struct zToolTipEntry {
    int command;
    int text;
};

// The tool-tip control: the texts of a toolbar's buttons, by command.
class zToolTip {
  public:
    // Reads `table` up to its end entry; the strings come from the table in force.
    explicit zToolTip(const zToolTipEntry* table);
    // The text for `command` (display text); empty when the table has none.
    bString textFor(int command) const;

  private:
    std::vector<zToolTipEntry> entries_;
};

class zToolbar : public zWindow {
  public:
    // Made hidden, as every window is. Its preferred height is its lowest button's bottom plus
    // its highest button's top, so buttons sit in the middle of a margin frame.
    zToolbar(zWindow* parent, zSizer* sizer = nullptr, unsigned style = 0);
    // Deletes the bitmap and the tool-tip control it was given.
    ~zToolbar() override;

    // The strip the buttons' pictures are cut from, cells `cell` in size side by side; the
    // toolbar takes it over.
    void setBitmap(zBitmap* strip, zDimension cell = {16, 16});
    // The tool-tip control; the toolbar takes it over. Buttons show the text of their command.
    void setToolTip(zToolTip* tips);

    // A button at `at` (in the toolbar) showing strip cell `cell` and sending `command`.
    void addButton(int command, const zRect& at, int cell);

    // Greys (false) or enables (true) the buttons that send `command`; a greyed button sends
    // nothing.
    void enableButton(int command, bool on = true);
    // False also when no button sends `command`.
    bool isButtonEnabled(int command) const;

  private:
    void dress();

    std::unique_ptr<zBitmap> strip_;
    zDimension cell_;
    std::unique_ptr<zToolTip> tips_;
};
