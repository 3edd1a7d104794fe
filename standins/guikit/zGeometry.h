// Points, sizes, rectangles and colours in pixels, as the kit's windows report them.
#pragma once

struct zPoint {
    int x = 0;
    int y = 0;
    bool operator==(const zPoint&) const = default;
};

struct zDimension {
    int width = 0;
    int height = 0;
    bool operator==(const zDimension&) const = default;
};

// Left and top inside, right and bottom just outside: the width is right - left.
struct zRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const zRect&) const = default;
};

struct zColor {
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
    bool operator==(const zColor&) const = default;
};
