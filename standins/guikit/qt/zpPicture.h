// The toolkit side of pictures: the images of a record, read by Qt's BMP and ICO readers.
#pragma once

#include <QIcon>
#include <QImage>
#include <vector>

#include "zGeometry.h"

struct zpPicture {
    std::vector<QImage> images;
    zPoint hotSpot;

    QIcon icon() const;
};
