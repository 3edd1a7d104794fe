// Pictures from resource records: bitmaps (kind 2, a .BMP file), icons (kind 3, a .ICO file)
// and cursors (kind 1, a .CUR file), and the stock watch cursor. A picture whose record is
// missing or unreadable is null; a window given a null picture shows none.
#pragma once

#include <memory>

#include "zGeometry.h"
#include "zResource.h"

struct zpPicture;

class zBitmap {
  public:
    zBitmap() = default;
    explicit zBitmap(const zResId& id);
    bool isNull() const;
    int width() const;
    int height() const;
    // Cell `index` of a strip of cells `cellWidth` pixels wide, left to right: the cell spans x
    // from index * cellWidth to (index + 1) * cellWidth, and the top `cellHeight` rows (0: the
    // whole height). Null outside the picture.
    zBitmap cell(int index, int cellWidth, int cellHeight = 0) const;
    // The colour at a pixel; black outside the picture.
    zColor pixel(int x, int y) const;

    std::shared_ptr<const zpPicture> toolkitPicture() const { return picture_; }

  private:
    std::shared_ptr<const zpPicture> picture_;
};

class zIcon {
  public:
    zIcon() = default;
    explicit zIcon(const zResId& id);
    bool isNull() const;
    // The number of images the icon holds, in the sizes of its file.
    int images() const;

    std::shared_ptr<const zpPicture> toolkitPicture() const { return picture_; }

  private:
    std::shared_ptr<const zpPicture> picture_;
};

class zCursor {
  public:
    // The shapes of the X cursor font the kit uses.
    enum Shape { watch = 150 };
    explicit zCursor(Shape shape);
    explicit zCursor(const zResId& id);
    bool isNull() const;
    // Null for a cursor from a record.
    int shape() const { return shape_; }
    zPoint hotSpot() const;

    std::shared_ptr<const zpPicture> toolkitPicture() const { return picture_; }

  private:
    int shape_ = 0;
    std::shared_ptr<const zpPicture> picture_;
};
