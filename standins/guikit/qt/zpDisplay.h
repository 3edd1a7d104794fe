// The toolkit side of a display: the pane's widget, the painter while a draw is under way, and
// the pushed fonts.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <vector>

struct zpDisplay {
    QPointer<QWidget> widget;
    QPainter* painter = nullptr;
    QRect area;
    std::vector<QFont> fonts;
    // A printer display: it measures in the printer's units and has no widget.
    QPaintDevice* device = nullptr;

    QFont current() const {
        if (!fonts.empty()) {
            return fonts.back();
        }
        return widget != nullptr ? widget->font() : QFont();
    }
    QFontMetrics metrics() const {
        return device != nullptr ? QFontMetrics(current(), device) : QFontMetrics(current());
    }
};
