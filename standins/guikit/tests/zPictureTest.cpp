// Pictures from the table's records: a strip cut into cells, an icon and a cursor.
#include <gtest/gtest.h>

#include "KitTestTable.h"
#include "zPicture.h"

TEST(zPicture, AStripCutsIntoCells) {
    const zBitmap strip{zResId(kitTestStrip)};
    ASSERT_FALSE(strip.isNull());
    EXPECT_EQ(strip.width(), kitTestCells * kitTestCellWidth);
    EXPECT_EQ(strip.height(), kitTestCellWidth);
    for (int n = 0; n < kitTestCells; ++n) {
        const zBitmap cell = strip.cell(n, kitTestCellWidth);
        ASSERT_FALSE(cell.isNull()) << "cell " << n;
        EXPECT_EQ(cell.width(), kitTestCellWidth);
        EXPECT_EQ(cell.height(), kitTestCellWidth);
        for (const zPoint at : {zPoint{0, 0}, zPoint{15, 15}, zPoint{7, 3}}) {
            EXPECT_EQ(cell.pixel(at.x, at.y), kitTestCellColour(n)) << "cell " << n;
        }
    }
    EXPECT_TRUE(strip.cell(kitTestCells, kitTestCellWidth).isNull());
    EXPECT_TRUE(strip.cell(-1, kitTestCellWidth).isNull());
    EXPECT_TRUE(strip.cell(0, 0).isNull());

    // Cells lower than the strip take its top rows; higher ones do not fit.
    const zBitmap low = strip.cell(2, kitTestCellWidth, 15);
    EXPECT_EQ(low.height(), 15);
    EXPECT_EQ(low.pixel(15, 14), kitTestCellColour(2));
    EXPECT_TRUE(strip.cell(2, kitTestCellWidth, kitTestCellWidth + 1).isNull());
    EXPECT_TRUE(strip.cell(2, kitTestCellWidth, -1).isNull());
}

TEST(zPicture, IconsAndCursorsComeFromTheirRecords) {
    const zIcon icon{zResId(kitTestIcon)};
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(icon.images(), 1);

    const zCursor cursor{zResId(kitTestCursor)};
    EXPECT_FALSE(cursor.isNull());
    EXPECT_EQ(cursor.hotSpot(), (zPoint{3, 5}));

    // A record of the wrong kind or a missing one gives a null picture.
    EXPECT_TRUE(zBitmap(zResId(kitTestIcon)).isNull());
    EXPECT_TRUE(zIcon(zResId(kitTestCursor)).isNull());
    EXPECT_TRUE(zCursor(zResId(kitTestIcon)).isNull());
    EXPECT_TRUE(zBitmap(zResId(10001)).isNull());
    EXPECT_FALSE(zCursor(zCursor::watch).isNull());
}
