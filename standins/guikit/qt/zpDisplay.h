// The toolkit side of a display: the pane's widget, the painter while a draw is under way, and
// the pushed fonts.
#pragma once

#include <QFont>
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

    QFont current() const {
        if (!fonts.empty()) {
            return fonts.back();
        }
        return widget != nullptr ? widget->font() : QFont();
    }
};
