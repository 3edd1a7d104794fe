// The window geometry: its printed form, equality and its stored body of four integers.
#include <gtest/gtest.h>

#include <sstream>

#include "ModelTestSupport.h"
#include "project/vdtGeometry.h"

// Compares printed text and stored bytes with exact strings, then reads a geometry back from its
// bytes and expects an equal copy with the same hash.
TEST(vdtGeometryTest, PrintsItsFourValues) {
    std::ostringstream out;
    out << vdtGeometry(5, 5, 420, 480);
    EXPECT_EQ(out.str(), "x=5, y=5, w=420, h=480");
    std::ostringstream empty;
    empty << vdtGeometry();
    EXPECT_EQ(empty.str(), "x=0, y=0, w=0, h=0");
}

TEST(vdtGeometryTest, StoresFourIntegerBodiesAndComparesAllFour) {
    const vdtGeometry geometry(5, -7, 420, 480);
    EXPECT_EQ(objecttest::written(geometry), ":1317\n\\[5\n-7\n420\n480\n\\]");
    auto back = modeltest::roundTrip(geometry);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isEqual(&geometry));
    EXPECT_EQ(back->hash(), geometry.hash());
    // Only the last value differs, 481 against 480, so an equality that stopped after three values
    // would fail here.
    const vdtGeometry other(5, -7, 420, 481);
    EXPECT_FALSE(other.isEqual(&geometry));
    EXPECT_TRUE(geometry.fSelfCheck(false, 0));
}
