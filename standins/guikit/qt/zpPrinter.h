// The toolkit side of a printer display: the printer and the page under way.
#pragma once

#include <QPrinter>
#include <QRect>

struct zpPrinter {
    QPrinter printer{QPrinter::HighResolution};
    int currentPage = 0;
    QRect visible;
};
