// Image maps: the area elements of hotspots and maps, and the stored form of points, hotspots
// and maps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "naming/vdtImageMap.h"

namespace {

// Builds hotspots and maps in memory and compares the HTML they write, and what survives storing
// and copying, with exact expectations. The spot() helper assembles one hotspot from its shape,
// texts and points, and the map tests insert such hotspots in order. A map's HTML is its hotspots'
// elements in that order, with the caller's separator between them.
vdtImageMapHotspot spot(std::int32_t shape, const char* href, const char* alt,
                        const std::vector<std::pair<std::uint32_t, std::uint32_t>>& points) {
    vdtImageMapHotspot made;
    made.shape = shape;
    made.href = href;
    made.alt = alt;
    for (const auto& [x, y] : points) {
        made.points.fInsert(vdtPoint(x, y));
    }
    return made;
}

TEST(vdtImageMapTest, HotspotsWriteOneAreaElementEach) {
    // For shape 1 the coordinates are sorted separately for x and y: (10,90) and (40,20) give
    // 10,20,40,90. A single point is paired with 0,0, and no points give four zeros. As a signed
    // number 4294967295 is -1 and so sorts before 3. Shape 2 gets neither a shape nor a coords
    // attribute, even with points.
    const struct {
        vdtImageMapHotspot hotspot;
        const char* html;
    } cases[] = {
        {spot(1, "chapter2.html", "Next", {{40, 90}, {10, 20}}),
         "<area href=\"chapter2.html\" alt=\"Next\" shape=rect coords=\"10,20,40,90\">"},
        {spot(1, "a.html", "", {{10, 20}, {40, 90}}),
         "<area href=\"a.html\" shape=rect coords=\"10,20,40,90\">"},
        {spot(1, "a.html", "", {{10, 90}, {40, 20}}),
         "<area href=\"a.html\" shape=rect coords=\"10,20,40,90\">"},
        {spot(1, "a.html", "", {{30, 40}}),
         "<area href=\"a.html\" shape=rect coords=\"0,0,30,40\">"},
        {spot(1, "a.html", "", {}), "<area href=\"a.html\" shape=rect coords=\"0,0,0,0\">"},
        // Coordinates compare as signed numbers.
        {spot(1, "a.html", "", {{4294967295u, 5}, {3, 6}}),
         "<area href=\"a.html\" shape=rect coords=\"-1,5,3,6\">"},
        {spot(2, "b.html", "B \"quoted\"", {{1, 2}, {3, 4}}),
         "<area href=\"b.html\" alt=\"B \"quoted\"\">"},
    };
    for (const auto& c : cases) {
        // The string already holds text, which shows that a hotspot appends its element and keeps
        // what was there.
        bString html("prefix:");
        c.hotspot.fWriteAsHTML(html);
        EXPECT_EQ(html, bString("prefix:") + c.html);
    }
}

TEST(vdtImageMapTest, MapsSeparateTheirElements) {
    vdtImageMap map;
    bString html;
    // With no hotspots nothing is written, not even the separator.
    map.fWriteAsHTML("\n", html);
    EXPECT_EQ(html, "");
    map.hotspots.fInsert(spot(2, "a", "", {}));
    map.hotspots.fInsert(spot(2, "b", "", {}));
    map.hotspots.fInsert(spot(2, "c", "", {}));
    // Three elements take two separators, with none before the first or after the last.
    map.fWriteAsHTML("\r\n", html);
    EXPECT_EQ(html, "<area href=\"a\">\r\n<area href=\"b\">\r\n<area href=\"c\">");
}

TEST(vdtImageMapTest, MapsAreStoredWholeAndCopied) {
    vdtImageMap map;
    map.hotspots.fInsert(spot(1, "x.html", "X", {{1, 2}, {3, 4}}));
    // A hotspot with empty texts, no points and another shape number must survive storing too; it
    // writes only an empty href.
    map.hotspots.fInsert(spot(7, "", "", {}));
    const std::string bytes = objecttest::written(map);
    auto read = objecttest::readBack<vdtImageMap>(bytes);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->isEqual(&map));
    EXPECT_EQ(objecttest::written(*read), bytes);
    // The copy is made from the map that was read back, so the HTML below depends on both reading
    // and copying.
    const vdtImageMap copy(*read);
    bString html;
    copy.fWriteAsHTML("|", html);
    EXPECT_EQ(html,
              "<area href=\"x.html\" alt=\"X\" shape=rect coords=\"1,2,3,4\">|<area href=\"\">");

    // A point is two decimal numbers; a hotspot its shape and three object records.
    EXPECT_NE(objecttest::written(vdtPoint(12, 34)).find("12\n34"), std::string::npos)
        << objecttest::written(vdtPoint(12, 34));
}

}  // namespace
