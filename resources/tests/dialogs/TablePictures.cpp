/*
 * Each picture is fetched by its id through the kit's zBitmap, checked for its size or its
 * presence, then painted onto a light grey strip and saved as a PNG. The check comes before the
 * writing, so a picture that fails it ends the function, and neither its strip nor the later ones
 * are written.
 */
#include "TablePictures.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QList>
#include <QPainter>
#include <algorithm>

#include "qt/zpPicture.h"
#include "zPicture.h"

namespace {

// The bitmap as the toolbar and the tree get it; null when the table lacks it.
QImage decoded(int id) {
    const zBitmap bitmap{zResId(id)};
    if (bitmap.isNull() || bitmap.toolkitPicture()->images.empty()) {
        return {};
    }
    return bitmap.toolkitPicture()->images.front();
}

// Each picture side by side, `gap` pixels apart, enlarged `scale` times.
bool writeStrip(const QList<QImage>& images, int scale, int gap, const QString& name) {
    int width = 0;
    int height = 0;
    for (const QImage& image : images) {
        width += image.width() * scale + gap;
        height = std::max(height, image.height() * scale);
    }
    // Each image brings one gap with it and the strip adds one more, so a gap stands at both ends:
    // the 24 tree images at scale 4 and gap 8 give 24 * 72 + 8 = 1736 by 80 pixels.
    QImage strip(width + gap, height + 2 * gap, QImage::Format_RGB32);
    strip.fill(QColor(0xf0, 0xf0, 0xf0));
    QPainter painter(&strip);
    int x = gap;
    for (const QImage& image : images) {
        painter.drawImage(QRect(x, gap, image.width() * scale, image.height() * scale), image);
        x += image.width() * scale + gap;
    }
    // The painter has to finish with the image before it is saved.
    painter.end();
    const QString folder = QStringLiteral(PAGESMITH_BINARY_DIR "/screenshots");
    return QDir().mkpath(folder) && strip.save(folder + QLatin1Char('/') + name, "PNG");
}

}  // namespace

void writeTablePictures() {
    const QImage toolbar = decoded(501);
    ASSERT_EQ(toolbar.size(), QSize(176, 16));
    EXPECT_TRUE(writeStrip({toolbar}, 4, 8, QStringLiteral("bitmap-501.png")));
    QList<QImage> tree;
    for (int id = 2000; id <= 2023; ++id) {
        tree.append(decoded(id));
        ASSERT_EQ(tree.back().size(), QSize(16, 16)) << id;
    }
    EXPECT_TRUE(writeStrip(tree, 4, 8, QStringLiteral("bitmap-2000-2023.png")));
    const QImage about = decoded(200);
    ASSERT_FALSE(about.isNull());
    EXPECT_TRUE(writeStrip({about}, 1, 0, QStringLiteral("bitmap-200.png")));
}
