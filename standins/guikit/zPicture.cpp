/*
 * Finds a picture's record, works out its length from its own header, decodes it with Qt and
 * answers questions about the result. Each constructor that takes a record id goes through
 * picture, which passes the bytes cut by bitmapRecord or iconRecord to readImages. Any failure on
 * the way ends as a null pointer, which the classes report as isNull. A picture that does come
 * back holds at least one image, so the accessors test only the pointer before using the first
 * image. Decoded pictures are shared as const and are not changed afterwards.
 */
#include "zPicture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPixmap>
#include <cstdint>

#include "qt/zpPicture.h"

namespace {

// A record's length comes from its own header. Tables are the program's own data; the cap
// only keeps a damaged header from sending the reader far past the record.
constexpr std::uint32_t kLargestRecord = 64u << 20;

std::uint32_t little16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}

// The top byte is widened before its shift, since 0x80 shifted by 24 would not fit a signed int.
// Bytes 36 00 01 00 give 0x00010036, or 65590.
std::uint32_t little32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}

// The whole .BMP file: its size is in the file header.
QByteArray bitmapRecord(const char* record) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(record);
    if (bytes[0] != 'B' || bytes[1] != 'M') {
        return {};
    }
    const std::uint32_t size = little32(bytes + 2);
    // The size must cover at least the file header and stay within the cap; otherwise the empty
    // array makes readImages return null.
    if (size < ZI_BMP_FILE_HEADER_SIZE || size > kLargestRecord) {
        return {};
    }
    return QByteArray(record, static_cast<qsizetype>(size));
}

// The whole .ICO or .CUR file: the directory, then the images, the last of which ends at the
// largest offset plus size.
QByteArray iconRecord(const char* record, int type) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(record);
    if (little16(bytes) != 0 || little16(bytes + 2) != std::uint32_t(type)) {
        return {};
    }
    const std::uint32_t count = little16(bytes + 4);
    // The end starts just past the directory and grows to the furthest image: an entry with offset
    // 38 and size 744 moves it to 782. The sums are 64-bit so that two large 32-bit fields cannot
    // wrap to a small length and pass the cap.
    std::uint64_t end = ZI_ICO_HEADER_SIZE + std::uint64_t(count) * ZI_ICO_ENTRY_SIZE;
    for (std::uint32_t i = 0; i < count; ++i) {
        const unsigned char* entry = bytes + ZI_ICO_HEADER_SIZE + i * ZI_ICO_ENTRY_SIZE;
        end =
            std::max<std::uint64_t>(end, std::uint64_t(little32(entry + 12)) + little32(entry + 8));
    }
    if (count == 0 || end > kLargestRecord) {
        return {};
    }
    return QByteArray(record, static_cast<qsizetype>(end));
}

std::shared_ptr<const zpPicture> readImages(const QByteArray& file, const char* format) {
    if (file.isEmpty()) {
        return nullptr;
    }
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    auto picture = std::make_shared<zpPicture>();
    do {
        QImage image = reader.read();
        // A failed read ends the loop but keeps the images already decoded; the picture is null
        // only when the first one fails.
        if (image.isNull()) {
            break;
        }
        picture->images.push_back(std::move(image));
    } while (reader.jumpToNextImage());
    if (picture->images.empty()) {
        return nullptr;
    }
    return picture;
}

std::shared_ptr<const zpPicture> picture(const zResId& id, int kind) {
    const char* record = ziLockResource(id, kind);
    if (record == nullptr) {
        return nullptr;
    }
    switch (kind) {
        case zResKindBitmap:
            return readImages(bitmapRecord(record), "bmp");
        case zResKindIcon:
            return readImages(iconRecord(record, ZI_ICO_TYPE_ICON), "ico");
        default:
            return readImages(iconRecord(record, ZI_ICO_TYPE_CURSOR), "cur");
    }
}

}  // namespace

QIcon zpPicture::icon() const {
    QIcon icon;
    for (const QImage& image : images) {
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

zBitmap::zBitmap(const zResId& id) : picture_(picture(id, zResKindBitmap)) {}

bool zBitmap::isNull() const {
    return picture_ == nullptr;
}

int zBitmap::width() const {
    return picture_ ? picture_->images.front().width() : 0;
}

int zBitmap::height() const {
    return picture_ ? picture_->images.front().height() : 0;
}

zBitmap zBitmap::cell(int index, int cellWidth, int cellHeight) const {
    zBitmap cut;
    const int rows = cellHeight == 0 ? height() : cellHeight;
    // The cell must lie wholly inside the strip. With a width of 64 and cells of 16, index 3 ends
    // at 64 and is cut, while index 4 would end at 80 and gives a null bitmap. The product is
    // taken in long long so a large index cannot overflow.
    if (picture_ == nullptr || index < 0 || cellWidth <= 0 || rows <= 0 || rows > height() ||
        (static_cast<long long>(index) + 1) * cellWidth > width()) {
        return cut;
    }
    auto part = std::make_shared<zpPicture>();
    part->images.push_back(picture_->images.front().copy(index * cellWidth, 0, cellWidth, rows));
    cut.picture_ = std::move(part);
    return cut;
}

zColor zBitmap::pixel(int x, int y) const {
    if (picture_ == nullptr || !picture_->images.front().valid(x, y)) {
        return {};
    }
    const QColor colour = picture_->images.front().pixelColor(x, y);
    return zColor{static_cast<unsigned char>(colour.red()),
                  static_cast<unsigned char>(colour.green()),
                  static_cast<unsigned char>(colour.blue())};
}

zIcon::zIcon(const zResId& id) : picture_(picture(id, zResKindIcon)) {}

bool zIcon::isNull() const {
    return picture_ == nullptr;
}

int zIcon::images() const {
    return picture_ ? static_cast<int>(picture_->images.size()) : 0;
}

zCursor::zCursor(Shape shape) : shape_(shape) {}

// An unreadable record leaves the shape 0 and the picture null, which is what isNull tests.
zCursor::zCursor(const zResId& id) {
    auto read = picture(id, zResKindCursor);
    if (read == nullptr) {
        return;
    }
    // The hot spot stands in the first directory entry, where an icon has planes and bits.
    const auto* entry = reinterpret_cast<const unsigned char*>(ziLockResource(id, zResKindCursor)) +
                        ZI_ICO_HEADER_SIZE;
    // The decoded picture is const, so the hot spot is set on a copy before that is shared.
    auto withSpot = std::make_shared<zpPicture>(*read);
    withSpot->hotSpot =
        zPoint{static_cast<int>(little16(entry + 4)), static_cast<int>(little16(entry + 6))};
    picture_ = std::move(withSpot);
}

bool zCursor::isNull() const {
    return shape_ == 0 && picture_ == nullptr;
}

zPoint zCursor::hotSpot() const {
    return picture_ ? picture_->hotSpot : zPoint{};
}
