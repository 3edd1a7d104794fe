// zDisplay: what a pane draws with. During a draw it paints the pane; outside one it serves
// measuring with the current font. Coordinates are the pane's interior pixels (for a pane
// control, the scrolled canvas: what lies at the scroll position shows at the top left).
#pragma once

#include <memory>

#include "bString.h"
#include "zGeometry.h"

class zBitmap;
class zFontSpec;
struct zpDisplay;

class zDisplay {
  public:
    zDisplay();
    ~zDisplay();
    zDisplay(const zDisplay&) = delete;
    zDisplay& operator=(const zDisplay&) = delete;

    // The area to repaint in the draw under way; the whole pane outside a draw.
    zRect area() const;
    // Fonts stack: the pushed font is current until it is popped; popping the last pushed font
    // gives back the pane's own.
    void pushFont(const zFontSpec& font);
    void popFont();
    // The size of `text` (display text) in the current font: its advance and the font's height.
    zDimension textExtent(const bString& text) const;
    // The current font's height in pixels (ascent plus descent).
    int fontHeight() const;

    // Drawing; nothing happens outside a draw. A rectangle spans left..right-1 and top..bottom-1.
    // Outlined with the current pen (black, one pixel) and filled with the stock white brush.
    void rectangle(const zRect& rect);
    void fill(const zRect& rect, zColor colour);
    // Text (display text) with its top-left corner at `at`.
    void text(zPoint at, const bString& text, zColor colour);
    // The bitmap in its own size with its top-left corner at `at`.
    void bitmap(zPoint at, const zBitmap& picture);

    // Whether this display prints (zPrinterDisplay); a pane's own display never does.
    bool isPrinter() const;

    zpDisplay* toolkitDisplay() const { return display_.get(); }

  private:
    std::unique_ptr<zpDisplay> display_;
};
