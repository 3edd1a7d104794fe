// The English table's bitmaps as the toolkit decodes them. The pictures a person looks at are
// written with the dialogs' screenshots (tests/dialogs).
#include <gtest/gtest.h>

#include <QImage>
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

}  // namespace
