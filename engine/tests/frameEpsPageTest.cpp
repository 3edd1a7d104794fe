// Finding the graphic and its box in the bytes of an imported EPS file.
#include <gtest/gtest.h>

#include <string>

#include "image/frameEpsPage.h"

namespace {

// A DOS EPS binary: the header, then `postscript` at offset 32 (the header's 30 bytes and two
// of padding), stated `length` long.
std::string dosEps(const std::string& postscript, std::uint32_t offset, std::uint32_t length) {
    std::string bytes("\xC5\xD0\xD3\xC6", 4);
    // Both words are written lowest byte first: an offset of 32 becomes 20 00 00 00, and
    // 0xFFFFFFF0 becomes F0 FF FF FF.
    for (const std::uint32_t word : {offset, length}) {
        for (int i = 0; i < 4; ++i) {
            bytes += static_cast<char>((word >> (8 * i)) & 0xFF);
        }
    }
    // Four marker bytes and two words make 12 bytes; zeros fill the rest up to 32. The PostScript
    // therefore starts at 32 whatever `offset` states, which lets a case state an offset or length
    // that does not match the bytes.
    bytes.resize(32, '\0');
    return bytes + postscript;
}

}  // namespace

TEST(frameEpsPageTest, FindsTheGraphicAndItsBox) {
    const std::string plain =
        "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 10 20 110 70\n"
        "%%EndComments\n0 0 moveto\n";
    struct Case {
        const char* name;
        std::string bytes;
        bool found;
        double left, bottom, right, top;
    };
    // The rejected DOS binaries probe the bounds. With a length of plain.size() + 1 the section
    // ends one byte after the data. With offset 0xFFFFFFF0 and length 16 the sum is 2^32, which
    // wraps to 0 in 32 bits and would pass a check made on the wrapped sum. The five-byte header
    // ends inside its first word. Rejected cases carry zeros for the box, which are not compared.
    const Case cases[] = {
        {"plain", plain, true, 10, 20, 110, 70},
        {"the finer box wins",
         "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 73 37\n"
         "%%HiResBoundingBox: 0.25 0.5 72.75 36.5\n",
         true, 0.25, 0.5, 72.75, 36.5},
        {"carriage returns, tabs and a negative origin",
         "%!PS-Adobe-2.0 EPSF-2.0\r%%Title: x\r%%BoundingBox:\t-5 -6 5 6\r", true, -5, -6, 5, 6},
        {"a box at the end",
         "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: (atend)\n%%EndComments\nstroke\n"
         "%%Trailer\n%%BoundingBox: 1 2 3 4\n",
         true, 1, 2, 3, 4},
        {"DOS binary", dosEps(plain, 32, plain.size()), true, 10, 20, 110, 70},
        // Not an EPS file, or one that cannot be placed.
        {"DOS binary beyond its end", dosEps(plain, 32, plain.size() + 1), false, 0, 0, 0, 0},
        {"DOS binary past its offset", dosEps(plain, 0xFFFFFFF0u, 16), false, 0, 0, 0, 0},
        {"DOS header cut short", std::string("\xC5\xD0\xD3\xC6\x20", 5), false, 0, 0, 0, 0},
        {"PostScript that is no EPS", "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 10 10\n", false, 0, 0, 0,
         0},
        {"PNG", std::string("\x89PNG\r\n\x1a\n", 8), false, 0, 0, 0, 0},
        {"nothing", "", false, 0, 0, 0, 0},
        {"no box", "%!PS-Adobe-3.0 EPSF-3.0\n%%Title: x\n", false, 0, 0, 0, 0},
        {"a box after the header",
         "%!PS-Adobe-3.0 EPSF-3.0\n%%EndComments\n%%BoundingBox: 0 0 10 10\n", false, 0, 0, 0, 0},
        {"a box at the end that is not there", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: (atend)\n",
         false, 0, 0, 0, 0},
        {"a box without area", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 0 10\n", false, 0, 0, 0,
         0},
        {"a box turned over", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 10 10 0 0\n", false, 0, 0, 0,
         0},
        {"three numbers", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10\n", false, 0, 0, 0, 0},
        {"five numbers", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10 10\n", false, 0, 0, 0,
         0},
        {"a box beyond any page", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 1e300 10\n", false,
         0, 0, 0, 0},
        {"not a number", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 ten 10\n", false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The cases share the same assertions, so the trace is what tells which of them failed.
        SCOPED_TRACE(c.name);
        // Made anew for each case, so a box found earlier cannot pass for this one's.
        frameEpsGraphic graphic;
        // A mismatch ends the whole test here, and the cases after it do not run.
        ASSERT_EQ(frameFindEpsGraphic(c.bytes, graphic), c.found);
        if (!c.found) {
            continue;
        }
        // Exact comparison works because the fractions in the table, such as 0.25 and 72.75, have
        // exact binary values.
        EXPECT_EQ(graphic.left, c.left);
        EXPECT_EQ(graphic.bottom, c.bottom);
        EXPECT_EQ(graphic.right, c.right);
        EXPECT_EQ(graphic.top, c.top);
        // The graphic's PostScript is the whole text, or a DOS binary's section of it.
        EXPECT_EQ(graphic.postscript.substr(0, 10), "%!PS-Adobe");
        // For a DOS binary the 32 header bytes are taken off, so neither header nor padding may
        // leak into the section. Both sides of the comparison with '\xC5' are char, so it holds
        // whether char is signed or not.
        EXPECT_EQ(graphic.postscript.size(), c.bytes.size() - (c.bytes[0] == '\xC5' ? 32 : 0));
    }
}
