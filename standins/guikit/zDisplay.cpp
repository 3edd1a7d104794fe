/*
 * Draws and measures for a pane through the shared zpDisplay state. Its painter pointer decides
 * what a call can do: while it is null the drawing methods return without effect, but the font
 * stack and the measuring methods still work. Text is measured and drawn with the same current
 * font, so extents taken beforehand fit the drawing.
 */
#include "zDisplay.h"

#include <QFontMetrics>

#include "qt/zpApp.h"
#include "qt/zpDisplay.h"
#include "qt/zpFont.h"
#include "qt/zpPicture.h"
#include "zPicture.h"

namespace {

QRect toolkitRect(const zRect& rect) {
    return QRect(rect.left, rect.top, rect.width(), rect.height());
}

QColor toolkitColour(zColor colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

}  // namespace

zDisplay::zDisplay() : display_(std::make_unique<zpDisplay>()) {}

zDisplay::~zDisplay() = default;

zRect zDisplay::area() const {
    QRect area = display_->area;
    if (display_->painter == nullptr && display_->widget != nullptr) {
        area = display_->widget->rect();
    }
    // The right and bottom edges lie one past the last pixel, while QRect::right() and bottom()
    // name the last pixel itself; a QRect at 0 with width 100 has to give right 100, not 99.
    return zRect{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

void zDisplay::pushFont(const zFontSpec& font) {
    display_->fonts.push_back(zpFont(font));
    if (display_->painter != nullptr) {
        display_->painter->setFont(display_->fonts.back());
    }
}

void zDisplay::popFont() {
    // An unmatched pop leaves the empty stack alone, and the painter then just gets the current
    // font again.
    if (!display_->fonts.empty()) {
        display_->fonts.pop_back();
    }
    if (display_->painter != nullptr) {
        display_->painter->setFont(display_->current());
    }
}

zDimension zDisplay::textExtent(const bString& text) const {
    const QFontMetrics metrics = display_->metrics();
    return zDimension{metrics.horizontalAdvance(zpFromDisplay(text)), metrics.height()};
}

int zDisplay::fontHeight() const {
    return display_->metrics().height();
}

void zDisplay::rectangle(const zRect& rect) {
    QPainter* painter = display_->painter;
    if (painter == nullptr || rect.width() <= 0 || rect.height() <= 0) {
        return;
    }
    painter->fillRect(toolkitRect(rect), Qt::white);
    // Width 0 makes a cosmetic pen, which stays one pixel wide under any painter scaling.
    painter->setPen(QPen(Qt::black, 0));
    painter->setBrush(Qt::NoBrush);
    // A one-pixel outline on the rectangle's outermost pixels.
    painter->drawRect(QRect(rect.left, rect.top, rect.width() - 1, rect.height() - 1));
}

void zDisplay::fill(const zRect& rect, zColor colour) {
    if (display_->painter != nullptr && rect.width() > 0 && rect.height() > 0) {
        display_->painter->fillRect(toolkitRect(rect), toolkitColour(colour));
    }
}

void zDisplay::text(zPoint at, const bString& text, zColor colour) {
    QPainter* painter = display_->painter;
    if (painter == nullptr) {
        return;
    }
    painter->setPen(toolkitColour(colour));
    painter->setFont(display_->current());
    // drawText places the baseline, not the top, hence the ascent: top 20 with ascent 11 draws at
    // 31.
    painter->drawText(at.x, at.y + display_->metrics().ascent(), zpFromDisplay(text));
}

void zDisplay::bitmap(zPoint at, const zBitmap& picture) {
    const auto shown = picture.toolkitPicture();
    if (display_->painter != nullptr && shown != nullptr && !shown->images.empty()) {
        display_->painter->drawImage(at.x, at.y, shown->images.front());
    }
}

bool zDisplay::isPrinter() const {
    return display_->device != nullptr;
}
