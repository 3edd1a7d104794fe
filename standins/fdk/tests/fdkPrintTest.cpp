// Printing MIF pages to PostScript: the facets' encoding, MIF lengths, what a page draws, the
// print properties of the session, a print still spooling, and hostile imports.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <thread>

#include "FdkPrintSupport.h"
#include "FdkTestSupport.h"
#include "ToolRun.h"
#include "fdkFacet.h"
#include "fdkPageLayout.h"
#include "fdkPrintFile.h"
#include "fdkRaster.h"

namespace {

const FdkRgb kWhite{255, 255, 255};
const FdkRgb kRed{255, 0, 0};
const FdkRgb kBlue{0, 0, 255};

// A GIF of 4 by 2 pixels: its left two columns red, its right two blue.
std::string redBlueGif() {
    return fdkImageBytes(4, 2, [](int x, int) { return x < 2 ? kRed : kBlue; });
}

// One body page 3" by 2" holding a frame at (0.5", 0.25"), 2" by 1", that holds an import at
// `rect` (inches within the frame) with the inset `facets`.
std::string pageWithImport(const std::string& rect, const std::string& facets) {
    return "<MIFFile 2015>\n<Document\n <DPageSize 3.0\" 2.0\">\n>\n"
           "<Page\n <PageType BodyPage>\n <PageSize 3.0\" 2.0\">\n"
           " <Frame\n  <ShapeRect 0.5\" 0.25\" 2.0\" 1.0\">\n"
           "  <ImportObject\n   <ShapeRect " +
           rect + ">\n" + facets + "=EndInset\n  >\n >\n>\n";
}

void readInto(fdkDocument& document, const std::string& mif) {
    std::string message;
    EXPECT_EQ(document.fRead(mif, message), fdkReadResult::Read) << message;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::size_t countOf(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

class FdkPrintTest : public FdkSessionTest {
  protected:
    // Sets the print properties as the client does, paper of 17 inches a side unless given.
    int fPrint(fdkObj doc, const std::string& postScript, double paperInches = 17) {
        F_ApiSetInt(0, doc, 460, 1);
        F_ApiSetString(0, doc, 451, postScript.c_str());
        F_ApiSetMetric(0, doc, 461, static_cast<int>(paperInches * 4718592));
        F_ApiSetMetric(0, doc, 462, static_cast<int>(paperInches * 4718592));
        const int result = F_ApiSilentPrintDoc(doc);
        F_ApiSetInt(0, doc, 460, 0);
        F_ApiSetString(0, doc, 451, "");
        return result;
    }
    // Prints a document at once and renders it at 72 dpi on a page of width by height points.
    FdkRendering fPrintAndRender(const std::string& mif, int width = 216, int height = 144) {
        fdkDocument document;
        readInto(document, mif);
        std::string message;
        const std::string postScript = fPath("out.ps");
        EXPECT_TRUE(fdkPrintToFile(document, fdkPaper{}, postScript, message)) << message;
        FdkRendering rendering;
        EXPECT_TRUE(fdkRender(postScript, width, height, 72, rendering));
        return rendering;
    }
};

bool allWhite(const FdkRendering& rendering) {
    for (const std::uint8_t value : rendering.rgb) {
        if (value != 255) {
            return false;
        }
    }
    return !rendering.rgb.empty();
}

}  // namespace

TEST(FdkFacetTest, DataLinesSpellTheirBytes) {
    const struct {
        std::string lines;
        std::string bytes;
    } cases[] = {
        {"&%v\n&GIF\\x0041FF\\xz\n", std::string("GIF\0A\xFFz", 7)},
        {"&\\x41\n&42\\x43\n", "AB43"},  // hexadecimal runs on over lines, up to the next switch
        {"&a\\\\b\\rc\\nd&e\\qf\n", "a\\b\rc\nd&ef"},  // the escapes; an unknown one goes
        {"&\\x4\n", "@"},                              // an odd digit is a high half
        {"&\\x41\r\n&42\r\n", "AB"},                   // carriage returns end lines too
        {"&\\x4g4a\n", std::string("\x40\x4A", 2)},    // a stray character counts 0
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fdkFacetBytes(c.lines), c.bytes) << c.lines;
    }
}

TEST(FdkFacetTest, AnInsetHoldsItsFacetsInOrder) {
    const std::vector<fdkFacet> facets =
        fdkFacetsOf("=FrameVector\n&%v\n&\\x00\n=GIF \n&\\x47\n=EndInset\n");
    ASSERT_EQ(facets.size(), 2u);
    EXPECT_EQ(facets[0].name, "FrameVector");
    EXPECT_EQ(facets[0].lines, "&%v\n&\\x00\n");
    EXPECT_EQ(facets[1].name, "GIF");
    EXPECT_EQ(fdkFacetBytes(facets[1].lines), "G");
}

TEST(FdkPageLayoutTest, LengthsTakeMifUnits) {
    const struct {
        std::string arguments;
        bool read;
        std::vector<double> inches;
    } cases[] = {
        {" 0.5\" 72 pt 25.4mm 2.54 cm", true, {0.5, 1.0, 1.0, 1.0}},
        {"6pc 1.0 in 72point +1", true, {1.0, 1.0, 1.0, 1.0}},
        {" 1", true, {1.0}},  // no unit: as the system's MIF reader takes it
        {"-0.5\"", true, {-0.5}},
        {"1\" wide", false, {}},
        {"nan\"", false, {}},
        {"1e999\"", false, {}},
    };
    for (const auto& c : cases) {
        std::vector<double> inches;
        EXPECT_EQ(fdkMifLengths(c.arguments, inches), c.read) << c.arguments;
        if (c.read) {
            ASSERT_EQ(inches.size(), c.inches.size()) << c.arguments;
            for (std::size_t i = 0; i < inches.size(); ++i) {
                EXPECT_NEAR(inches[i], c.inches[i], 1e-9) << c.arguments;
            }
        }
    }
}

TEST_F(FdkPrintTest, AnImportedImagePrintsInItsPlace) {
    const std::string postScript = fPath("i.ps");
    const tooltest::ToolRun run =
        tooltest::runCommand(tooltest::shellWord(tooltest::toolPath("fmhost")) + " print " +
                             tooltest::shellWord(std::string(PAGESMITH_SOURCE_DIR) +
                                                 "/standins/fdk/tests/fixtures/imp.mif") +
                             " " + tooltest::shellWord(postScript) + " 2>&1");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string text = fdkReadAll(postScript);
    EXPECT_EQ(text.substr(0, 15), "%!PS-Adobe-3.0\n");
    EXPECT_TRUE(endsWith(text, "%%EOF\n"));
    EXPECT_NE(text.find("\n%%BoundingBox: 0 0 216 144\n"), std::string::npos);
    EXPECT_EQ(countOf(text, "\n%%Page:"), 1u);
    FdkRendering page;
    ASSERT_TRUE(fdkRender(postScript, 216, 144, 72, page));
    EXPECT_EQ(page.fAt(63, 54), kRed);
    EXPECT_EQ(page.fAt(117, 54), kBlue);
    EXPECT_EQ(page.fAt(10, 10), kWhite);
    EXPECT_EQ(page.fAt(200, 130), kWhite);
}

TEST_F(FdkPrintTest, PagesLieOnThePaperAtItsTopLeftCorner) {
    // Two body pages with a master page between them; the second page's image lies in a frame
    // inside a frame, its PNG facet behind a vector one, its right column transparent. On paper
    // of 4" by 3" each page keeps its top left corner.
    const std::string png = fdkImageBytes(
        2, 1, [](int x, int) { return x == 0 ? kBlue : kRed; }, true, &kRed);
    std::string mif = pageWithImport("0.0\" 0.0\" 1.0\" 0.5\"", fdkFacetLines("GIF", redBlueGif()));
    mif += "<Page\n <PageType LeftMasterPage>\n <Frame\n  <ImportObject\n   <ShapeRect 0 0 3 2>\n" +
           fdkFacetLines("GIF", redBlueGif()) + "=EndInset\n  >\n >\n>\n";
    mif +=
        "<Page\n <PageType BodyPage>\n <Frame\n  <ShapeRect 0.25\" 0.25\" 2\" 1\">\n"
        "  <Frame\n   <ShapeRect 0.25\" 0.25\" 1\" 1\">\n   <ImportObject\n"
        "    <ShapeRect 0.5\" 0.0\" 1\" 0.5\">\n" +
        fdkFacetLines("FrameVector", "vector") + fdkFacetLines("PNG", png) +
        "=EndInset\n   >\n  >\n >\n>\n";
    const std::string doc = fWrite("pages.mif", mif);
    const fdkObj handle = fOpen(doc);
    ASSERT_NE(handle, 0u);
    const std::string postScript = fPath("pages.ps");
    ASSERT_EQ(fPrint(handle, postScript, 4), 0);
    const std::string text = fdkReadAll(postScript);
    EXPECT_NE(text.find("\n%%BoundingBox: 0 0 288 288\n%%Pages: 2\n"), std::string::npos);
    EXPECT_LT(text.find("%%Page: 1 1"), text.find("%%Page: 2 2"));
    // Ghostscript renders the first page only: its image at (0.5", 0.25"), 1" by 0.5".
    FdkRendering first;
    ASSERT_TRUE(fdkRender(postScript, 288, 288, 72, first));
    EXPECT_EQ(first.fAt(40, 20), kRed);
    EXPECT_EQ(first.fAt(100, 50), kBlue);
    EXPECT_EQ(first.fAt(40, 60), kWhite);
    EXPECT_EQ(first.fAt(40, 10), kWhite);
    // The second page alone: the image at (1", 0.5"), its right half white.
    const std::size_t second = text.find("%%Page: 2 2");
    const std::string prolog = text.substr(0, text.find("%%Page: 1 1"));
    fdkWriteAll(fPath("second.ps"), prolog + text.substr(second));
    FdkRendering page;
    ASSERT_TRUE(fdkRender(fPath("second.ps"), 288, 288, 72, page));
    EXPECT_EQ(page.fAt(80, 50), kBlue);
    EXPECT_EQ(page.fAt(120, 50), kWhite);
    EXPECT_EQ(page.fAt(60, 50), kWhite);
}

TEST_F(FdkPrintTest, HostileImportsDrawNothingAndThePrintSucceeds) {
    // The red and blue GIF made to claim 40000 by 40000 pixels on its screen and in its image:
    // decoded, it would take gigabytes.
    std::string huge = redBlueGif();
    for (const std::size_t at : {6, 8, 24, 26}) {
        huge[at] = static_cast<char>(0x40);
        huge[at + 1] = static_cast<char>(0x9C);
    }
    const std::string gif = fdkFacetLines("GIF", redBlueGif());
    const std::string place = "0.25\" 0.25\" 1.0\" 0.5\"";
    const struct {
        const char* what;
        std::string mif;
    } cases[] = {
        {"a vector facet only", pageWithImport(place, fdkFacetLines("FrameVector", "\x01\x02"))},
        {"an EPS facet", pageWithImport(place, fdkFacetLines("EPSI", "%!PS\n0 0 moveto\n"))},
        {"a huge GIF", pageWithImport(place, fdkFacetLines("GIF", huge))},
        {"a GIF that does not decode", pageWithImport(place, fdkFacetLines("GIF", "GIF89a\x04"))},
        {"a PNG cut short", pageWithImport(place, fdkFacetLines("PNG", "\x89PNG\r\n\x1a\n"))},
        {"a negative width", pageWithImport("0.25\" 0.25\" -1.0\" 0.5\"", gif)},
        {"a zero height", pageWithImport("0.25\" 0.25\" 1.0\" 0\"", gif)},
        {"a size that is not finite", pageWithImport("0.25\" 0.25\" 1e999\" 0.5\"", gif)},
        {"a place beyond any paper", pageWithImport("1e300\" 0.25\" 1.0\" 0.5\"", gif)},
        {"too few lengths", pageWithImport("0.25\" 0.25\"", gif)},
        {"an import outside any frame",
         "<MIFFile 2015>\n<Page\n <PageType BodyPage>\n <PageSize 3\" 2\">\n <ImportObject\n"
         "  <ShapeRect 0 0 3 2>\n" +
             gif + "=EndInset\n >\n>\n"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(allWhite(fPrintAndRender(c.mif))) << c.what;
    }
}

// Graphics imported by reference print in their place as the facets do: the ImportObFileDI
// path taken against the document's folder, the file read as PNG, GIF or JPEG with gd, or
// rasterised as EPS (a plain one, or one inside a DOS EPS wrapper) and stretched over the place.
// What names no such file draws nothing.
TEST_F(FdkPrintTest, GraphicsImportedByReferencePrintInTheirPlace) {
    // Left half red, right half blue, in each kind of file.
    const auto redBlue = [](int x, int) { return x < 2 ? kRed : kBlue; };
    gdImagePtr jpegImage = gdImageCreateTrueColor(40, 20);
    gdImageFilledRectangle(jpegImage, 0, 0, 19, 19, gdTrueColor(255, 0, 0));
    gdImageFilledRectangle(jpegImage, 20, 0, 39, 19, gdTrueColor(0, 0, 255));
    int size = 0;
    void* jpegBytes = gdImageJpegPtr(jpegImage, &size, 95);
    const std::string jpeg(static_cast<const char*>(jpegBytes), static_cast<std::size_t>(size));
    gdFree(jpegBytes);
    gdImageDestroy(jpegImage);
    const std::string eps =
        "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 10 10 50 30\n"
        "1 0 0 setrgbcolor 10 10 20 20 rectfill 0 0 1 setrgbcolor 30 10 20 20 rectfill\n"
        "showpage\n%%EOF\n";
    // The DOS wrapper: its header points at the PostScript behind a preview it does not draw.
    std::string dos = "\xC5\xD0\xD3\xC6";
    const auto little = [&dos](std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            dos += static_cast<char>(value >> (8 * i) & 0xFF);
        }
    };
    const std::string preview(64, '\x55');
    little(30 + 64);
    little(static_cast<std::uint32_t>(eps.size()));
    dos.resize(30, '\0');
    dos += preview + eps;

    fdkWriteAll(fPath("pic.png"), fdkImageBytes(4, 2, redBlue, true));
    fdkWriteAll(fPath("pic.gif"), redBlueGif());
    fdkWriteAll(fPath("pic.jpg"), jpeg);
    fdkWriteAll(fPath("pic.eps"), eps);
    fdkWriteAll(fPath("dos.eps"), dos);
    fdkWriteAll(fPath("text.txt"), "not a graphic\n");
    // One frame a case, 1" below the one before, each importing its file at (0.25", 0.25"),
    // 1" by 0.5", inside the frame; rendered once.
    const std::string drawn[] = {"<c\\>pic.png", fdkMifPath(folder / "pic.gif"), "<c\\>pic.jpg",
                                 "<c\\>pic.eps", "<c\\>dos.eps"};
    const std::string kinds[] = {"a PNG beside the document", "a GIF by its absolute path",
                                 "a JPEG", "an EPS", "an EPS in a DOS wrapper"};
    const auto frame = [](double top, const std::string& di) {
        return " <Frame\n  <ShapeRect 0.5\" " + std::to_string(top) +
               "\" 2.0\" 1.0\">\n  <ImportObject\n   <ShapeRect 0.25\" 0.25\" 1.0\" 0.5\">\n"
               "   <ImportObFileDI `" +
               di + "'>\n  >\n >\n";
    };
    const auto page = [](const std::string& frames) {
        return "<MIFFile 2015>\n<Page\n <PageType BodyPage>\n <PageSize 3.0\" 6.0\">\n" + frames +
               ">\n";
    };
    std::string frames;
    for (std::size_t i = 0; i < std::size(drawn); ++i) {
        frames += frame(0.25 + static_cast<double>(i), drawn[i]);
    }
    const auto print = [&](const std::string& mif, bool saved) {
        fdkDocument document;
        readInto(document, mif);
        if (saved) {
            document.fSetFile(fPath("doc.mif"));
        }
        std::string message;
        EXPECT_TRUE(fdkPrintToFile(document, fdkPaper{}, fPath("ref.ps"), message)) << message;
        return fdkReadAll(fPath("ref.ps"));
    };
    print(page(frames), true);
    FdkRendering rendering;
    ASSERT_TRUE(fdkRender(fPath("ref.ps"), 216, 432, 72, rendering));
    // JPEG's colours are near.
    const auto near = [](const FdkRgb& seen, const FdkRgb& meant) {
        for (int i = 0; i < 3; ++i) {
            if (std::abs(seen[i] - meant[i]) > 24) {
                return false;
            }
        }
        return true;
    };
    for (std::size_t i = 0; i < std::size(drawn); ++i) {
        SCOPED_TRACE(kinds[i]);
        const int top = 72 * static_cast<int>(i);
        EXPECT_TRUE(near(rendering.fAt(63, top + 54), kRed));
        EXPECT_TRUE(near(rendering.fAt(117, top + 54), kBlue));
        EXPECT_EQ(rendering.fAt(40, top + 54), kWhite);
        EXPECT_EQ(rendering.fAt(63, top + 80), kWhite);
    }

    const struct {
        const char* what;
        std::string di;
        bool saved;
    } nothing[] = {
        {"a missing file", "<c\\>missing.png", true},
        {"a text file", "<c\\>text.txt", true},
        {"a folder", "<u\\>", true},
        {"a relative path in a document never saved", "<c\\>pic.png", false},
    };
    for (const auto& c : nothing) {
        EXPECT_EQ(print(page(frame(0.25, c.di)), c.saved).find("\nimage\n"), std::string::npos)
            << c.what;
    }
}

// An uncompressed 24-bit BMP claiming `width` by `height` pixels, holding `rows` rows of blue
// pixels (each padded to four bytes).
std::string blueBmp(std::uint32_t width, std::uint32_t height, std::uint32_t rows) {
    const std::uint32_t stride = (width * 3 + 3) / 4 * 4;
    std::string bytes = "BM";
    const auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes += static_cast<char>(value >> (8 * i) & 0xFF);
        }
    };
    put(54 + stride * rows, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(width, 4);
    put(height, 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(stride * rows, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (std::uint32_t row = 0; row < rows; ++row) {
        for (std::uint32_t x = 0; x < width; ++x) {
            bytes += std::string("\xFF\x00\x00", 3);
        }
        bytes += std::string(stride - width * 3, '\0');
    }
    return bytes;
}

TEST(FdkRasterTest, AnUncompressedBmpClaimsNoMoreRowsThanItsBytesHold) {
    fdkRgbImage image;
    ASSERT_TRUE(fdkDecodeRaster("BMP", blueBmp(5, 3, 3), image));
    EXPECT_EQ(image.width, 5);
    EXPECT_EQ(image.height, 3);
    EXPECT_EQ(image.rgb[2], 255) << "blue";
    std::string cut = blueBmp(5, 3, 3);
    cut.pop_back();
    EXPECT_FALSE(fdkDecodeRaster("BMP", cut, image)) << "its last row cut short";
    EXPECT_FALSE(fdkDecodeRaster("BMP", blueBmp(5, 4, 3), image)) << "one row more claimed";
    // A header claiming 4400 by 4400 pixels (under the pixel cap) with no pixel data at all: it
    // is refused from its header, before anything is decoded.
    EXPECT_FALSE(fdkDecodeRaster("BMP", blueBmp(4400, 4400, 0), image));
    EXPECT_TRUE(image.rgb.empty());
}

TEST_F(FdkPrintTest, PrintingGoesToAFileOnly) {
    const fdkObj doc = fOpen(fWrite("imp.mif", pageWithImport("0 0 1 1", "")));
    const std::string postScript = fPath("none.ps");
    F_ApiSetString(0, doc, 451, postScript.c_str());
    EXPECT_EQ(F_ApiSilentPrintDoc(doc), -1);
    EXPECT_FALSE(std::filesystem::exists(postScript));
    F_ApiSetInt(0, doc, 460, 1);
    F_ApiSetString(0, doc, 451, fPath("no/such/folder/x.ps").c_str());
    EXPECT_EQ(F_ApiSilentPrintDoc(doc), -1);
    EXPECT_NE(session.aConsole().find("print: "), std::string::npos);
}

TEST_F(FdkPrintTest, ASpoolingPrintEndsAfterItsDelay) {
    const fdkObj doc =
        fOpen(fWrite("imp.mif", pageWithImport("0 0 1 0.5", fdkFacetLines("GIF", redBlueGif()))));
    session.fSetPrintDelay(2);
    const std::string postScript = fPath("late.ps");
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(fPrint(doc, postScript), 0);
    ASSERT_TRUE(std::filesystem::exists(postScript));
    EXPECT_EQ(fdkReadAll(postScript).find("%%EOF"), std::string::npos);
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(2200)) {
        F_ApiService(nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(endsWith(fdkReadAll(postScript), "%%EOF\n"));
}

TEST_F(FdkPrintTest, APrintThatFailsPartWayRemovesWhatItWrote) {
    // In a child whose files may not grow past 4096 bytes: a print of a larger image fails
    // part-way.
    const std::string big = fdkImageBytes(64, 64, [](int x, int y) {
        return FdkRgb{x * 4, y * 4, (x + y) * 2};
    });
    fdkDocument document;
    readInto(document, pageWithImport("0 0 1 1", fdkFacetLines("GIF", big)));
    const std::string postScript = fPath("cut.ps");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string message;
        ::_exit(fdkPrintToFile(document, fdkPaper{}, postScript, message) ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_FALSE(std::filesystem::exists(postScript));
}
