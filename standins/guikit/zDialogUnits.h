// Dialog units, as dialog records give positions and sizes: a horizontal unit is a quarter of
// the average width of the 52 letters "A" to "Z" and "a" to "z" in the record's face and point
// size, a vertical unit an eighth of that font's height. Pixels are rounded to the nearest.
#pragma once

#include "bString.h"
#include "zFontSpec.h"
#include "zGeometry.h"

class ziDialogUnits {
  public:
    // The kit's dialog font, "Helv" 8, serves a record without a face or size.
    static constexpr int defaultPointSize = 8;
    static const char* defaultFace() { return "Helv"; }

    // `face` is display text; `pointSize` in points.
    ziDialogUnits(const bString& face, int pointSize);

    const zFontSpec& font() const { return font_; }
    // The average letter width and the font's height, in pixels.
    double letterWidth() const { return letterWidth_; }
    double fontHeight() const { return fontHeight_; }

    int x(int units) const;
    int y(int units) const;
    // Position and size each rounded on their own.
    zRect pixels(int x, int y, int width, int height) const;
    zRect pixels(const zRect& units) const {
        return pixels(units.left, units.top, units.width(), units.height());
    }

  private:
    zFontSpec font_;
    double letterWidth_ = 0;
    double fontHeight_ = 0;
};
