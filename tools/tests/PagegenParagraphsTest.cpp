// Paragraph text reaching the output pages through pagegen: line ends and soft hyphens under the
// paragraph style's options, a page split, real documents of the corpus under Unicode and 8-bit
// character-map sets, and tables converted as text inside their anchoring paragraphs.
#include <gtest/gtest.h>

#include <string>

#include "CorpusDir.h"
#include "PagegenTestSupport.h"

namespace {

using pagegentest::fixture;
using pagegentest::kStyles;
using pagegentest::kTableStyle;

class PagegenParagraphs : public pagegentest::PagegenRun {};

// The fixture breaks one word at a soft hyphen and then ends a second line. With 0 both breaks
// stay and the hyphen shows; 0x01 closes the word to "hyphenation" but keeps a line end after it
// and after "here"; 0x02 turns the first remaining line end into a space and drops the last.
TEST_F(PagegenParagraphs, LineEndsAndSoftHyphensFollowTheStylesOptions) {
    const struct {
        const char* options;
        const char* page;
    } cases[] = {
        {"0", "<p>hyphen-\nation is here\n</p>"},
        {"0x01", "<p>hyphenation\nis here\n</p>"},
        // Join Lines wins over Join Auto-Hyphens: nothing at a line end, the soft hyphen gone.
        {"0x02", "<p>hyphenation is here</p>"},
        {"0x03", "<p>hyphenation is here</p>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        // The template is complete in itself and leaves out kStyles, so the page macro adds
        // nothing around the paragraph and the whole page can be compared. The LineEndings option
        // matters too, as the expected strings hold plain \n line ends.
        const tooltest::ToolRun run = fRun(
            std::string("style paragraph Body\n  Macro <p>$DATA;</p>\n  Options ") + c.options +
                "\nstyle page Default\n  Macro $DATA;\n  prop raz:extension html\n"
                "option LineEndings \\n\n",
            {"out/hy.html"}, {fixture("hy.mif")});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(fShown(run.output, "out/hy.html"), c.page) << run.output;
    }
}

// Options 0x0A is 0x08 with 0x02, the Join Lines bit of the test above, which leaves 0x08 as the
// bit that splits. The Chapter paragraph "b" opens the second page and "c" follows it there. The
// first page keeps the document's name, the next adds a 2, and both get the full page macro.
TEST_F(PagegenParagraphs, AStyleThatSplitsStartsTheNextPage) {
    const tooltest::ToolRun run =
        fRun(std::string(kStyles) +
                 "style paragraph Chapter\n  Macro <h1>$DATA;</h1>\n"
                 "  Options 0x0A\n",
             {"out/split.html", "out/split2.html"}, {fixture("split.mif")});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("--- result\ntrue\n"), std::string::npos) << run.output;
    EXPECT_EQ(fShown(run.output, "out/split.html"), "<html><body><p>a</p></body></html>");
    EXPECT_EQ(fShown(run.output, "out/split2.html"),
              "<html><body><h1>b</h1><p>c</p></body></html>");
    // One search for both lines passes only if they stand next to each other in the log, in page
    // order.
    EXPECT_NE(run.output.find("0\tSuccessfully generated page split.html.\n"
                              "0\tSuccessfully generated page split2.html.\n"),
              std::string::npos)
        << run.output;
}

// A suite of its own lets the tests that read corpus documents be filtered by name. Each of them
// calls PAGESMITH_REQUIRE_CORPUS before it asks for a corpus file.
class PagegenParagraphsCorpusTest : public PagegenParagraphs {};

// One document runs under three character sets, and only the middle of the page may differ.
// E-acute shows the difference: the bytes C3 89 in UTF-8, the single byte C9 in ISO-8859-1, and an
// entity where the set has an entry for it. In the second case the dropped Japanese text leaves
// the two spaces that stood around it.
TEST_F(PagegenParagraphsCorpusTest, BodyTextReachesThePageInTheSetsCharacters) {
    PAGESMITH_REQUIRE_CORPUS();
    const std::string head =
        "<html><body><h1>This is page 1</h1><p>And this is the text of the "
        "body in page 1.</p>";
    // Empty paragraphs still give an empty p element, and the image adds nothing after its label.
    const std::string tail =
        "<p></p><p>This is a text in the second page.</p><p></p><p></p>"
        "<p>With an image: </p></body></html>";
    const struct {
        const char* charmap;
        std::string middle;
    } cases[] = {
        {"charmap Web UTF-8 unicode\n",
         "<p>Japanese text: \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E and \xC3\x89=E-acute.</p>"
         "<p>Feminine ordinal=\xC2\xAA</p>"},
        // Characters the output set cannot encode are dropped.
        {"charmap Web ISO-8859-1 unicode\n",
         "<p>Japanese text:  and \xC9=E-acute.</p><p>Feminine ordinal=\xAA</p>"},
        // An 8-bit set maps by the FrameRoman codes of "É" and "ª"; the Japanese characters,
        // which FrameRoman lacks, pass as their bytes.
        {"charmap Web ISO-8859-1\nentry normal \\\\x83\\x20 &Eacute;\n"
         "entry normal \\\\xbb\\x20 &ordf;\nmax normal 2\n",
         "<p>Japanese text: \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E and &Eacute;=E-acute.</p>"
         "<p>Feminine ordinal=&ordf;</p>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.charmap);
        // The character set goes in front of the styles. One side of the first + has to be a
        // std::string, since two C strings cannot be added.
        const tooltest::ToolRun run = fRun(c.charmap + std::string(kStyles), {"out/Test03.html"},
                                           {pagesmithCorpusFile("Test03.mif")});
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.output.find("--- result\ntrue\n"), std::string::npos) << run.output;
        EXPECT_EQ(fShown(run.output, "out/Test03.html"), head + c.middle + tail);
        // This searches the whole output, log included, so master page text may not turn up
        // anywhere.
        EXPECT_EQ(run.output.find("MASTER PAGE"), std::string::npos);
    }
}

TEST_F(PagegenParagraphsCorpusTest, AnUnmappedTagTakesTheFirstParagraphStyle) {
    PAGESMITH_REQUIRE_CORPUS();
    // "h1 heading1" is no style of the template; the table anchored in the paragraph finds no
    // table style and expands to nothing.
    const tooltest::ToolRun run =
        fRun("charmap Web UTF-8 unicode\n" + std::string(kStyles), {"out/TestParaLines.html"},
             {pagesmithCorpusFile("TestParaLines.mif")});
    EXPECT_EQ(run.status, 0);
    // Comparing the whole page shows that the table leaves no trace, not even the text of its
    // cells.
    EXPECT_EQ(fShown(run.output, "out/TestParaLines.html"),
              "<html><body><p>A paragraph line.</p></body></html>");
}

// The table stands after the "x" and before the closing tag of the same paragraph, and each cell
// wraps its text in a paragraph of its own. Heading cells use th in a row of class h. A spans all
// three columns, and the last row holds two cells.
TEST_F(PagegenParagraphs, ATextTableExpandsInsideItsAnchoringParagraph) {
    const tooltest::ToolRun run =
        fRun("charmap Web UTF-8 unicode\n" + std::string(kStyles) + kTableStyle, {"out/spans.html"},
             {fixture("spans.mif")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(fShown(run.output, "out/spans.html"),
              "<html><body><p>x<table><tr class=\"h\"><th><p>H1</p></th><th><p>H2</p></th>"
              "<th><p>H3</p></th></tr><tr><td span=3><p>A</p></td></tr>"
              "<tr><td span=1><p>B</p></td><td><p>C</p></td><td><p>D</p></td></tr>"
              "<tr><td><p>E</p></td><td><p>F</p></td></tr></table></p></body></html>");
}

// This is the document of the unmapped tag test with kTableStyle added, so the table in the result
// comes from that style alone. The empty cell keeps its place with an empty paragraph, and the two
// lines of the other cell are joined by a space.
TEST_F(PagegenParagraphsCorpusTest, TheCorpusTableReachesItsParagraph) {
    PAGESMITH_REQUIRE_CORPUS();
    const tooltest::ToolRun run =
        fRun("charmap Web UTF-8 unicode\n" + std::string(kStyles) + kTableStyle,
             {"out/TestParaLines.html"}, {pagesmithCorpusFile("TestParaLines.mif")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(fShown(run.output, "out/TestParaLines.html"),
              "<html><body><p>A paragraph line.<table><tr><td><p></p></td><td><p>The 1st para "
              "line. The 2nd.</p></td></tr></table></p></body></html>");
}

// The Default table style is given again after kTableStyle, and the bar in the expected text shows
// that the later macro is the one used. The bar also marks where the title ends and the rows
// begin.
TEST_F(PagegenParagraphsCorpusTest, ACorpusTableKeepsItsTitleAndHeadingRow) {
    PAGESMITH_REQUIRE_CORPUS();
    const tooltest::ToolRun run =
        fRun("charmap Web UTF-8 unicode\n" + std::string(kStyles) + kTableStyle +
                 "style table Default\n  Macro <table>$TABLETITLE;|$DATA;</table>\n",
             {"out/Test02-v9.html"}, {pagesmithCorpusFile("Test02-v9.mif")});
    EXPECT_EQ(run.status, 0);
    // Only a part of the page is compared. It starts at the paragraph before the table, which
    // fixes the table's place in the text as well as its content.
    EXPECT_NE(fShown(run.output, "out/Test02-v9.html")
                  .find("<p>Paragraph after an empty one.</p><p><table><p>Title of the table</p>|"
                        "<tr class=\"h\"><th><p>Column One</p></th><th><p>Column Two</p></th>"
                        "</tr><tr><td><p>Cell r1, c1</p></td><td><p>Cell r1, c2</p></td></tr>"
                        "<tr><td><p>Cell r2, c1</p></td><td><p>Cell r2, c2, and more text that "
                        "is wrapped.</p></td></tr></table></p>"),
              std::string::npos)
        << run.output;
}

}  // namespace
