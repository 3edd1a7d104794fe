/*
 * Keeps a log in two lists: all_ holds the inserted lines, shown_ holds laid-out copies of those
 * that pass the level filter. An insert places its line below the last one, while a change of
 * filter rebuilds shown_ from all_. Measuring and drawing go through current_, which is the pane's
 * own display except while printing points it at the printer. A print run lays the log out for the
 * printer, draws it page by page from that layout, and lays it out for the screen again at the
 * end.
 */
#include "bzLogPane.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

#include "bPathPatterns.h"
#include "bSeRe.h"
#include "bzpPushedFont.h"
#include "files/bOfstream.h"
#include "zPrintJob.h"
#include "zPrinterDisplay.h"
#include "zResource.h"

namespace {

// Lines are drawn in the dialogs' face at 9 points, in the weight of the font they were
// measured in; the measuring font stays the one the pane or the line was given.
constexpr int drawingSize = 90;
const char* const drawingFace = "Helv";

zFontSpec sfDrawingFont(unsigned weight) {
    // The cap keeps a weight above INT_MAX from turning negative in the conversion to int.
    return zFontSpec(drawingFace, drawingSize,
                     static_cast<int>(std::min<unsigned>(weight, INT_MAX)), 0,
                     zFontSpec::variablePitch);
}

zFontSpec sfKitFont(const bzFontSpec& font, const zDisplay* display) {
    zFontSpec made("", 0);
    font.fMakeFontSpec(display, made);
    return made;
}

// Layout sums stay in an int: a log too long for one stops growing at the largest int.
int sfCapped(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// Unpacks the highest of the three bytes first: 0x3366cc gives 0x33, 0x66, 0xcc.
zColor sfColour(int packed) {
    return zColor{static_cast<unsigned char>((packed >> 16) & 0xff),
                  static_cast<unsigned char>((packed >> 8) & 0xff),
                  static_cast<unsigned char>(packed & 0xff)};
}

// Strict overlap: the larger left below the smaller right, the larger top below the smaller
// bottom.
bool sfOverlaps(const zRect& a, const zRect& b) {
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

}  // namespace

bzLogPane::bzLogPane(zWindow* parent, zSizer* sizer)
    : zPaneControl(parent, sizer, WS_HSCROLL | WS_VSCROLL), current_(display()) {
    setScroller(new zPaneScroller(lineStep, lineStep, pageStep, pageStep));
}

bzLogPane::bzLogPane(zWindow* parent, int id)
    : zPaneControl(parent, nullptr, WS_HSCROLL | WS_VSCROLL, id), current_(display()) {}

bzLogPane::~bzLogPane() = default;

// Adds one item for each match in the text. All of them carry the same indent and gap, so two
// lines inserted with a gap of 8 have 8 above each, not only above the first.
void bzLogPane::fInsert(const bInt& level, const bString& text, const bzFontSpec& font,
                        unsigned indent, unsigned gap) {
    bSeRe cursor(text);
    while (cursor.fFind(bNotEolTemplate())) {
        fInsertItem(bzLogItem(level, bString(cursor.fSubString()), font, indent, gap));
        cursor.fAdvance();
    }
}

void bzLogPane::fInsert(const bInt& level, const bString& text, unsigned indent, unsigned gap) {
    fInsert(level, text, bzFontSpec(), indent, gap);
}

void bzLogPane::fInsertItem(const bzLogItem& item) {
    // Stored before the filter is asked, so a line hidden now can appear after a later fShow.
    all_.fInsert(item);
    if (!fPasses(item.aLevel())) {
        return;
    }
    auto* shown = new bzLogItem(item);
    fCalculateItemRect(*shown);
    shown_.fInsertReference(shown);
    // The view follows new lines to the bottom only while everything is shown; under a filter it
    // stays where the user left it.
    fRefresh(mode_ == 0);
}

// The fShow overloads set mode_: 0 shows everything, 1 one level, 2 a range with both ends
// included, 3 a set of levels. A range of 2 to 4 passes 2, 3 and 4; one whose lowest exceeds its
// highest passes nothing.
bool bzLogPane::fPasses(const bInt& level) const {
    switch (mode_) {
        case 0:
            return true;
        case 1:
            return level.aValue() == level_.aValue();
        case 2:
            return lowest_.aValue() <= level.aValue() && level.aValue() <= highest_.aValue();
        case 3:
            return levels_.fContains(level);
        default:
            return false;
    }
}

// Places the item under the lines laid out so far and moves height_ and width_ on, so each shown
// item must come through once, in log order. With height_ at 100, a gap of 4 and text 12 high, the
// item spans 104 to 116 and height_ becomes 116.
void bzLogPane::fCalculateItemRect(bzLogItem& item) {
    const int top = sfCapped(std::int64_t{height_} + item.aGap());
    zDimension size;
    if (!item.aFont().aFace().isNull()) {
        const bzpPushedFont own(current_, sfKitFont(item.aFont(), current_));
        size = current_->textExtent(item.aText());
    } else {
        size = current_->textExtent(item.aText());
    }
    const int right = sfCapped(std::int64_t{item.aIndent()} + size.width);
    item.fSetRect(zRect{item.aIndent(), top, right, sfCapped(std::int64_t{top} + size.height)});
    height_ = item.aRect().bottom;
    width_ = std::max(width_, right);
}

// Rebuilds shown_ for the present filter and for the fonts of current_. The totals start from zero
// because fCalculateItemRect adds to them. Nothing is repainted here: callers that change the
// screen follow with fRefresh.
void bzLogPane::fLayOut() {
    width_ = 0;
    height_ = 0;
    shown_.clearAndDestroy();
    for (std::size_t i = 0; i < all_.entries(); ++i) {
        const auto& item = *static_cast<const bzLogItem*>(all_.at(i));
        if (fPasses(item.aLevel())) {
            auto* shown = new bzLogItem(item);
            fCalculateItemRect(*shown);
            shown_.fInsertReference(shown);
        }
    }
}

void bzLogPane::fRefresh(bool toBottom) {
    invalidate();
    // Sized and scrolled once per pass of the event loop: a generation that logs line after
    // line pays for the view's update once between its polls, not once a line.
    updateExtentSoon(toBottom);
}

void bzLogPane::fShow() {
    mode_ = 0;
    fLayOut();
    fRefresh(false);
}

void bzLogPane::fShow(const bInt& level) {
    mode_ = 1;
    level_ = level;
    fLayOut();
    fRefresh(false);
}

void bzLogPane::fShow(const bInt& lowest, const bInt& highest) {
    mode_ = 2;
    lowest_ = lowest;
    highest_ = highest;
    fLayOut();
    fRefresh(false);
}

void bzLogPane::fShow(const bSlistbInt& levels) {
    mode_ = 3;
    levels_ = levels;
    fLayOut();
    fRefresh(false);
}

void bzLogPane::fSetColor(const bInt& level, std::uint32_t colour) {
    // The mask keeps the low 24 bits, so the value fits an int without becoming negative. A colour
    // does not affect the layout, so a repaint is enough.
    colours_.fInsert(level, bInt(static_cast<int>(colour & 0xffffff)));
    invalidate();
}

void bzLogPane::fSetFont(const bzFontSpec& font) {
    // The pane keeps at most one font pushed on its own display; the former one comes off before
    // the new one goes on.
    if (fontSet_) {
        display()->popFont();
    }
    fontSet_ = true;
    font_ = font;
    display()->pushFont(sfKitFont(font_, display()));
}

// The pane's font stays pushed on its own display, but on another display only while that one is
// current. The early return keeps pushes and pops paired when the same display is named twice.
void bzLogPane::fUseDisplay(zDisplay* shown) {
    if (shown == current_) {
        return;
    }
    if (current_ != display() && fontSet_) {
        current_->popFont();
    }
    current_ = shown;
    if (current_ != display() && fontSet_) {
        current_->pushFont(sfKitFont(font_, current_));
    }
}

bool bzLogPane::fSave(const bFile& file, bString& message) const {
    // A plain text file whatever the file held before: the stream writes a content-type header
    // only for the system's own types.
    bFile target(file);
    target.aType() = bFile::ascii;
    bOfstream out;
    if (!out.fOpen(target, bpFileStreambuf::eOut | bpFileStreambuf::eTruncate)) {
        message = "The log could not be saved: " + target.aAbsPath() + " cannot be opened.";
        return false;
    }
    bool written = true;
    // Only the lines that pass the filter are written, and the loop ends at the first failed
    // write.
    for (std::size_t i = 0; i < shown_.entries() && written; ++i) {
        const auto& item = *static_cast<const bzLogItem*>(shown_.at(i));
        bString lines;
        // Layout distances become characters at four to one: a gap of 8 gives two empty lines, an
        // indent of 12 three spaces.
        for (int empty = item.aGap() / 4; empty > 0; --empty) {
            lines += '\n';
        }
        lines += bString(std::string(static_cast<std::size_t>(item.aIndent() / 4), ' '));
        lines += item.aText();
        lines += '\n';
        written = out.fWrite(lines);
    }
    // fClose stands first so that the file is closed even after a failed write.
    if (!out.fClose() || !written) {
        message = "The log could not be saved: writing " + target.aAbsPath() + " failed.";
        return false;
    }
    return true;
}

bool bzLogPane::fPrint(const bString& title, bString& message) {
    zPrinterDisplay printer;
    if (!printer.isValid() || !printer.setup(this)) {
        return true;
    }
    // The pages are counted from a layout in the printer's fonts, and shown_ keeps that layout for
    // print() to draw from. current_ is then switched back, as the printer is a local object that
    // it must not outlive.
    fUseDisplay(&printer);
    fLayOut();
    const int pageHeight = std::max(1, printer.visibleArea().height());
    // A log 2500 high on pages of 1000 gives 3 pages; an empty log still gives 1.
    pageCount_ = bInt(height_ / pageHeight + 1);
    fUseDisplay(display());
    zPrintJob job(this, &printer, new zPrintJobDialog(nullptr, zResId(printJobDialog)), title);
    return job.go(message);
}

int bzLogPane::printSetup(zPrinterDisplay* printer, zPrintJob* job) {
    job_ = job;
    // A requested range of 0 to 99 on a log of 3 pages becomes 1 to 3.
    job->setFirstPage(std::max(job->firstPage(), 1));
    job->setLastPage(std::min(job->lastPage(), pageCount_.aValue()));
    job->setCurrentPage(job->firstPage());
    printer->resetVisibleArea();
    return 1;
}

int bzLogPane::print(zPrinterDisplay* printer, const zRect& area) {
    // draw() takes its area and page number from current_, not from the event, so the printer has
    // to be current during the call.
    fUseDisplay(printer);
    zDrawEvt page(area);
    draw(&page);
    fUseDisplay(display());
    return 0;
}

int bzLogPane::morePages() {
    return job_ != nullptr && job_->currentPage() < job_->lastPage() ? 1 : 0;
}

int bzLogPane::printCleanup() {
    job_ = nullptr;
    // shown_ still holds positions measured for the printer; they are worked out again for the
    // screen.
    fLayOut();
    fRefresh(false);
    return 0;
}

void bzLogPane::fClear() {
    all_.clearAndDestroy();
    shown_.clearAndDestroy();
    width_ = 0;
    height_ = 0;
    fRefresh(false);
}

zDimension bzLogPane::getPreferredSize() {
    return aExtent();
}

// Returns the index of the first line whose bottom lies below `top`, or the number of lines when
// there is none. For bottoms of 12, 24 and 36 and a top of 24 the result is 2, since a line ending
// exactly at the top is out of view.
std::size_t bzLogPane::fFirstBelow(int top) const {
    // Lines are laid out downwards, so their bottoms never decrease: a binary search finds the
    // first one to draw, and a long log costs a repaint no more than a short one.
    std::size_t low = 0;
    std::size_t high = shown_.entries();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (static_cast<const bzLogItem*>(shown_.at(middle))->aRect().bottom <= top) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

int bzLogPane::draw(zDrawEvt*) {
    zRect area = current_->area();
    // Page n of a print job shows the lines laid out n - 1 page heights further down.
    std::int64_t shift = 0;
    if (current_->isPrinter()) {
        const auto* printer = static_cast<const zPrinterDisplay*>(current_);
        // Page 3 with an area 1000 high shifts by 2000: an area of 0 to 1000 selects the lines
        // from 2000 to 3000, and one laid out at 2100 is drawn at 100.
        shift = std::int64_t{area.height()} * std::max(0, printer->currentPage() - 1);
        area.top = sfCapped(area.top + shift);
        area.bottom = sfCapped(area.bottom + shift);
    }
    std::unique_ptr<bzpPushedFont> paneFont;
    if (fontSet_) {
        paneFont = std::make_unique<bzpPushedFont>(current_, sfDrawingFont(font_.aWeight()));
    }
    for (std::size_t i = fFirstBelow(area.top); i < shown_.entries(); ++i) {
        const auto& item = *static_cast<const bzLogItem*>(shown_.at(i));
        const zRect& rect = item.aRect();
        if (rect.top >= area.bottom) {
            break;
        }
        // The search and the break settle only the vertical range; this also drops lines scrolled
        // out sideways.
        if (!sfOverlaps(rect, area)) {
            continue;
        }
        // Released at the end of each pass, so the next line starts from the pane's font again.
        std::unique_ptr<bzpPushedFont> own;
        if (!item.aFont().aFace().isNull()) {
            own = std::make_unique<bzpPushedFont>(current_, sfDrawingFont(item.aFont().aWeight()));
        }
        zColor colour;
        // fLookup and aValue() belong together: the value read is that of the entry just found. A
        // level without an entry keeps the default zColor.
        if (colours_.fLookup(item.aLevel())) {
            colour = sfColour(colours_.aValue().aValue());
        }
        current_->text(zPoint{rect.left, sfCapped(rect.top - shift)}, item.aText(), colour);
    }
    return 1;
}
