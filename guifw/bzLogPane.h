// bzLogPane: the scrolling, printable view of the generation log. Every message is cut into
// lines; each line is kept as a bzLogItem with its level, and a filter decides which levels are
// shown. Shown lines are laid out one below the other, each measured once, when it is inserted
// or when the filter or the display changes; drawing paints only the lines that meet the area
// to repaint. The pane saves the shown lines as plain text and prints them page by page.
//
// Filter modes: 0 every level, 1 one level, 2 a range of levels, 3 a list of levels.
#pragma once

#include <cstdint>

#include "bInt.h"
#include "bString.h"
#include "bTypedContainers.h"
#include "bzFontSpec.h"
#include "bzLogItem.h"
#include "files/bFile.h"
#include "zPane.h"

class zPrinterDisplay;
class zPrintJob;

class bzLogPane : public zPaneControl {
  public:
    // Scroller steps of the program's pane: 20 pixels a line and 200 a page, both ways.
    static constexpr int lineStep = 20;
    static constexpr int pageStep = 200;
    // The print-progress dialog of the kit's print jobs.
    static constexpr int printJobDialog = 1000;

    // The program's pane, with both scroll bars and the scroller steps above.
    bzLogPane(zWindow* parent, zSizer* sizer);
    // A pane with id `id` in `parent`, with both scroll bars and the toolkit's own steps.
    bzLogPane(zWindow* parent, int id);
    ~bzLogPane() override;

    // Appends a message: each maximal run of bytes other than LF and CR becomes one line, in
    // order, so empty lines vanish. The second form uses the default font (an empty face: the
    // pane's font).
    void fInsert(const bInt& level, const bString& text, const bzFontSpec& font, unsigned indent,
                 unsigned gap);
    void fInsert(const bInt& level, const bString& text, unsigned indent = 0, unsigned gap = 0);
    // Appends one line (its text is taken as it is). A copy is kept among all lines; when its
    // level passes the filter it is laid out below the last shown line and shown, and with
    // every level shown the view scrolls to the bottom so that the newest line stays in sight.
    void fInsertItem(const bzLogItem& item);

    // Sets the filter (every level; one level; lowest to highest, inclusive; the levels listed)
    // and lays the lines that pass out again from the top. The view does not scroll.
    void fShow();
    void fShow(const bInt& level);
    void fShow(const bInt& lowest, const bInt& highest);
    void fShow(const bSlistbInt& levels);

    // The text colour of a level, packed as 0xRRGGBB; a level keeps the first colour it was
    // given. Levels without one are drawn black.
    void fSetColor(const bInt& level, std::uint32_t colour);
    // The font lines without a face of their own are measured in from now on. Lines already
    // laid out keep their place until the next fShow.
    void fSetFont(const bzFontSpec& font);

    // Writes the shown lines to `file` as plain text, replacing what it held: for each line,
    // gap / 4 empty lines, then indent / 4 blanks and the line's text; every line ends with
    // one LF; no header, and the text's bytes as they are. False, with `message` filled, when
    // the file could not be opened, written or closed. The pane is unchanged either way.
    bool fSave(const bFile& file, bString& message) const;
    // Prints the shown lines on the printer (or into the PDF file) the user chooses in the
    // printer set-up, titled `title`. True when the job ran, was cancelled by the user, or no
    // printer was chosen; false, with `message` filled, when the printer could not start.
    bool fPrint(const bString& title, bString& message);
    // Removes every line; the filter stays.
    void fClear();

    // Lays `item` out below the shown lines on the current display and grows the extent.
    void fCalculateItemRect(bzLogItem& item);

    // The extent of the laid-out lines.
    zDimension getPreferredSize() override;
    int draw(zDrawEvt* event) override;
    int printSetup(zPrinterDisplay* display, zPrintJob* job) override;
    int print(zPrinterDisplay* display, const zRect& area) override;
    int morePages() override;
    int printCleanup() override;

    const bzSlistbzLogItem& aAllItems() const { return all_; }
    const bzSlistbzLogItem& aShownItems() const { return shown_; }
    int aFilterMode() const { return mode_; }
    zDimension aExtent() const { return zDimension{width_, height_}; }
    // The pages of the print job prepared last.
    int aPageCount() const { return pageCount_.aValue(); }

  private:
    bool fPasses(const bInt& level) const;
    // Lays every line that passes the filter out again from the top, on the current display.
    void fLayOut();
    // After a change of what is shown: repaint, recompute the scroll ranges, and at the
    // caller's wish scroll to the bottom (the kit does the last two at its next pass).
    void fRefresh(bool toBottom);
    // Makes `display` the one lines are measured and drawn on, with the pane's font.
    void fUseDisplay(zDisplay* display);
    // The first shown line whose rectangle reaches below `top`.
    std::size_t fFirstBelow(int top) const;

    bzSlistbzLogItem all_;
    bzSlistbzLogItem shown_;
    bHashbIntbInt colours_;
    int mode_ = 0;
    bzFontSpec font_;
    bool fontSet_ = false;
    bInt level_;
    bInt lowest_;
    bInt highest_;
    bInt pageCount_;
    bSlistbInt levels_;
    int width_ = 0;
    int height_ = 0;
    // Where lines are measured and drawn: the pane's own display, or a printer display while a
    // print job is laid out or a page printed.
    zDisplay* current_;
    // The running job, not owned.
    zPrintJob* job_ = nullptr;
};
