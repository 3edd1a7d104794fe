"""Pictures drawn from their text description, written as the bytes of .BMP, .ICO and .CUR files.

No binary picture is kept in the repository: a script describes each picture with colours and a
few drawing steps (fill, rectangles, frames, gradients and pixel maps), and the compiler draws it
on a canvas and writes the file. An icon is drawn once and written at each of its sizes (nearest
pixel) and depths.

File layouts (all numbers little-endian): a .BMP file is the 14-byte file header ("BM", the file
size, two reserved words, the offset of the pixel rows), a 40-byte info header, the palette (four
bytes blue, green, red, 0 for each of 2^bits entries at 8 bits and below) and the pixel rows,
bottom row first, each padded to four bytes. An .ICO or .CUR file is a 6-byte header (0, the
type, the image count), a 16-byte entry per image and the images; an image is an info header
whose height counts twice (the colour rows and the transparency mask), the palette, the colour
rows and the mask rows of one bit per pixel, 1 where the pixel is transparent.
"""

import struct

TRANSPARENT = None
BLACK = (0, 0, 0)

BITMAP_DEPTHS = (1, 4, 8, 24)
ICON_DEPTHS = (1, 4, 8, 32)
# The picture's canvas is this large at most: a guard against a typing slip in a size, far
# above any picture a dialog shows.
LARGEST_SIDE = 4096


class PictureError(ValueError):
    pass


class Canvas:
    """The picture being drawn: a colour (red, green, blue) or TRANSPARENT per pixel, and the
    colours in the order the description introduced them, which is the palette's order."""

    def __init__(self, width, height, background):
        if not (0 < width <= LARGEST_SIDE and 0 < height <= LARGEST_SIDE):
            raise PictureError(f"a picture is 1 to {LARGEST_SIDE} pixels on each side")
        self.width = width
        self.height = height
        self.rows = [[background] * width for _ in range(height)]
        self.colours = []

    def add_colour(self, colour):
        if colour is not TRANSPARENT and colour not in self.colours:
            self.colours.append(colour)

    def _check_area(self, x, y, width, height):
        if width <= 0 or height <= 0 or x < 0 or y < 0 or x + width > self.width \
                or y + height > self.height:
            raise PictureError(f"the area {x} {y} {width} {height} is not inside the "
                               f"{self.width} by {self.height} picture")

    def rect(self, colour, x, y, width, height):
        self._check_area(x, y, width, height)
        for row in self.rows[y:y + height]:
            row[x:x + width] = [colour] * width

    def frame(self, colour, x, y, width, height):
        self._check_area(x, y, width, height)
        self.rect(colour, x, y, width, 1)
        self.rect(colour, x, y + height - 1, width, 1)
        self.rect(colour, x, y, 1, height)
        self.rect(colour, x + width - 1, y, 1, height)

    def gradient(self, x, y, width, height, start, stop, steps, across):
        """Bands of `steps` colours from `start` to `stop`, changing along x when `across` is
        "horizontal" and along y when it is "vertical"."""
        self._check_area(x, y, width, height)
        length = width if across == "horizontal" else height
        if not 2 <= steps <= length:
            raise PictureError(f"a gradient has 2 to {length} steps here")
        for step in range(steps):
            colour = tuple(round(a + (b - a) * step / (steps - 1)) for a, b in zip(start, stop))
            self.add_colour(colour)
            first = length * step // steps
            size = length * (step + 1) // steps - first
            if across == "horizontal":
                self.rect(colour, x + first, y, size, height)
            else:
                self.rect(colour, x, y + first, width, size)

    def put(self, x, y, rows):
        """Pixel rows of colours placed with their top left pixel at (x, y)."""
        self._check_area(x, y, max(len(row) for row in rows), len(rows))
        for dy, row in enumerate(rows):
            self.rows[y + dy][x:x + len(row)] = row

    def scaled(self, width, height):
        """The picture at another size, each pixel taken from the nearest source pixel."""
        out = Canvas.__new__(Canvas)
        out.width, out.height, out.colours = width, height, self.colours
        out.rows = [[self.rows[y * self.height // height][x * self.width // width]
                     for x in range(width)] for y in range(height)]
        return out


def _row_bytes(width, bits):
    return (width * bits + 31) // 32 * 4


def _info_header(width, height, bits, image_size):
    palette = 1 << bits if bits <= 8 else 0
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, image_size, 2835, 2835,
                       palette, 0)


def _palette(canvas, bits):
    if bits > 8:
        return b"", {}
    if len(canvas.colours) > 1 << bits:
        raise PictureError(f"the picture has {len(canvas.colours)} colours, and {bits} bits "
                           f"per pixel hold {1 << bits}")
    entries = canvas.colours + [BLACK] * ((1 << bits) - len(canvas.colours))
    return (b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in entries),
            {colour: index for index, colour in enumerate(canvas.colours)})


def _pack_row(values, bits, width):
    """One pixel row: palette indices packed high bits first, or blue, green, red (and alpha)."""
    out = bytearray(_row_bytes(width, bits))
    if bits > 8:
        step = bits // 8
        for x, value in enumerate(values):
            out[x * step:(x + 1) * step] = bytes(value[:step])
        return bytes(out)
    per_byte = 8 // bits
    for x, value in enumerate(values):
        shift = bits * (per_byte - 1 - x % per_byte)
        out[x // per_byte] |= value << shift
    return bytes(out)


def _colour_rows(canvas, bits):
    """The colour rows, bottom row first, with the palette that indexes them."""
    palette, index = _palette(canvas, bits)
    rows = []
    for row in reversed(canvas.rows):
        if bits <= 8:
            values = [0 if pixel is TRANSPARENT else index[pixel] for pixel in row]
        else:
            # Blue, green, red, and at 32 bits the alpha: 0 where the pixel is transparent.
            values = [(0, 0, 0, 0) if pixel is TRANSPARENT else (pixel[2], pixel[1], pixel[0], 255)
                      for pixel in row]
        rows.append(_pack_row(values, bits, canvas.width))
    return palette, b"".join(rows)


def bitmap_file(canvas, bits):
    if bits not in BITMAP_DEPTHS:
        raise PictureError(f"a bitmap has {', '.join(map(str, BITMAP_DEPTHS))} bits per pixel")
    for row in canvas.rows:
        if TRANSPARENT in row:
            raise PictureError("a bitmap is painted whole, with no transparent pixel (fill it "
                               "first)")
    palette, pixels = _colour_rows(canvas, bits)
    offset = 14 + 40 + len(palette)
    return (b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
            + _info_header(canvas.width, canvas.height, bits, len(pixels)) + palette + pixels)


def _icon_image(canvas, bits):
    palette, pixels = _colour_rows(canvas, bits)
    mask = b"".join(_pack_row([1 if pixel is TRANSPARENT else 0 for pixel in row], 1,
                              canvas.width) for row in reversed(canvas.rows))
    return (_info_header(canvas.width, canvas.height * 2, bits, len(pixels) + len(mask))
            + palette + pixels + mask)


def icon_file(images, cursor_hot_spot=None):
    """An .ICO file of (canvas, bits) images, or a .CUR file of one image when a hot spot is
    given."""
    for canvas, bits in images:
        if bits not in ICON_DEPTHS:
            raise PictureError(f"an icon image has {', '.join(map(str, ICON_DEPTHS))} bits "
                               "per pixel")
        if canvas.width > 256 or canvas.height > 256:
            raise PictureError("an icon image is 256 pixels on each side at most")
    kind = 2 if cursor_hot_spot is not None else 1
    offset = 6 + 16 * len(images)
    entries, data = [], []
    for canvas, bits in images:
        image = _icon_image(canvas, bits)
        colours = 1 << bits if bits < 8 else 0
        planes, bit_count = cursor_hot_spot if cursor_hot_spot is not None else (1, bits)
        entries.append(struct.pack("<BBBBHHII", canvas.width % 256, canvas.height % 256,
                                   colours, 0, planes, bit_count, len(image), offset))
        data.append(image)
        offset += len(image)
    return struct.pack("<HHH", 0, kind, len(images)) + b"".join(entries) + b"".join(data)
