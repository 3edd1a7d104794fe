// The English table's bitmaps as the toolkit decodes them, and pictures of the main toolbar's
// strip and the file tree's images under <build dir>/screenshots for a person to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdint>

#include "qt/zpApp.h"
#include "zResource.h"

namespace {

QImage decoded(int id) {
    const auto* record =
        reinterpret_cast<const unsigned char*>(zAppFindResource(id, zResKindBitmap));
    if (record == nullptr) {
        return {};
    }
    // The file header's size field gives the record's length.
    const std::uint32_t size =
        record[2] | (record[3] << 8) | (record[4] << 16) | (std::uint32_t(record[5]) << 24);
    return QImage::fromData(record, static_cast<int>(size), "BMP");
}

// Each picture side by side, `gap` pixels apart, enlarged `scale` times.
bool writeStrip(const QList<QImage>& images, int scale, int gap, const QString& name) {
    int width = 0;
    int height = 0;
    for (const QImage& image : images) {
        width += image.width() * scale + gap;
        height = std::max(height, image.height() * scale);
    }
    QImage strip(width + gap, height + 2 * gap, QImage::Format_RGB32);
    strip.fill(QColor(0xf0, 0xf0, 0xf0));
    QPainter painter(&strip);
    int x = gap;
    for (const QImage& image : images) {
        painter.drawImage(QRect(x, gap, image.width() * scale, image.height() * scale), image);
        x += image.width() * scale + gap;
    }
    painter.end();
    const QString folder = QStringLiteral(PAGESMITH_BINARY_DIR "/screenshots");
    return QDir().mkpath(folder) && strip.save(folder + QLatin1Char('/') + name, "PNG");
}

TEST(EnglishPicturesShown, DecodeAtTheirSizes) {
    zpToolkit();
    struct Size {
        int id, width, height;
    };
    for (const Size& want : {Size{200, 529, 352}, Size{501, 176, 16}, Size{502, 160, 16},
                             Size{503, 48, 48}, Size{504, 150, 122}, Size{506, 440, 100},
                             Size{508, 124, 108}, Size{2000, 16, 16}, Size{2023, 16, 16}}) {
        const QImage image = decoded(want.id);
        ASSERT_FALSE(image.isNull()) << want.id;
        EXPECT_EQ(image.width(), want.width) << want.id;
        EXPECT_EQ(image.height(), want.height) << want.id;
    }
    // The about picture is dark where the version text goes, in the decoder's reading too.
    EXPECT_LT(qGray(decoded(200).pixel(250, 180)), 110);
}

TEST(EnglishPicturesShown, WriteTheToolbarAndTreeImages) {
    zpToolkit();
    EXPECT_TRUE(writeStrip({decoded(501)}, 4, 8, QStringLiteral("bitmap-501.png")));
    QList<QImage> tree;
    for (int id = 2000; id <= 2023; ++id) {
        tree.append(decoded(id));
    }
    EXPECT_TRUE(writeStrip(tree, 4, 8, QStringLiteral("bitmap-2000-2023.png")));
    EXPECT_TRUE(writeStrip({decoded(200)}, 1, 0, QStringLiteral("bitmap-200.png")));
    EXPECT_TRUE(QImage(QStringLiteral(PAGESMITH_BINARY_DIR "/screenshots/bitmap-501.png")).width() >
                176);
}

}  // namespace
