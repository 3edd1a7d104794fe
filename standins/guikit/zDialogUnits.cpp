/*
 * Measures the record's font once, in the constructor, and converts dialog units to pixels from
 * the two stored averages.
 */
#include "zDialogUnits.h"

#include <QFontMetricsF>
#include <cmath>

#include "qt/zpApp.h"
#include "qt/zpFont.h"

ziDialogUnits::ziDialogUnits(const bString& face, int pointSize)
    : font_(face.isNull() ? bString(defaultFace()) : face,
            (pointSize > 0 && pointSize <= 1000 ? pointSize : defaultPointSize) * 10) {
    // QFontMetricsF needs the Qt application object, so this call stays ahead of the measuring.
    zpToolkit();
    const QFontMetricsF metrics(zpFont(font_));
    double letters = 0;
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
        letters += metrics.horizontalAdvance(QChar(letter));
        letters += metrics.horizontalAdvance(QChar(letter + (u'a' - u'A')));
    }
    letterWidth_ = letters / 52;
    fontHeight_ = metrics.height();
}

int ziDialogUnits::x(int units) const {
    return static_cast<int>(std::lround(units * letterWidth_ / 4));
}

int ziDialogUnits::y(int units) const {
    return static_cast<int>(std::lround(units * fontHeight_ / 8));
}

zRect ziDialogUnits::pixels(int left, int top, int width, int height) const {
    const int x0 = x(left);
    const int y0 = y(top);
    // With letters 6.5 wide, left 1 and width 1 each round to 2, so the right edge is 4, though
    // x(2) is 3.
    return zRect{x0, y0, x0 + x(width), y0 + y(height)};
}
