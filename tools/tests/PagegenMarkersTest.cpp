// Markers, cross-references and links reaching the output pages through pagegen: documents that
// link to each other, to targets and files that do not exist and to the web, and real documents
// of the corpus with index markers, cross-references and text in a Japanese font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CorpusDir.h"
#include "PagegenTestSupport.h"

namespace {

using pagegentest::fixture;

// The paragraph tests' styles under a Unicode set, with styles for index markers and for the
// links of hypertext markers and cross-references.
const std::string kMarkerStyles = std::string("charmap Web UTF-8 unicode\n") +
                                  pagegentest::kStyles +
                                  R"(style marker Index
  Macro <i>$DATA;</i>
style marker Hyper Goto File&Tag
  Macro <a href="$LINKFILE(host,basename);#$LINKTAG;">
style marker Hyper End
  Macro </a>
style marker X-Ref Goto File&Tag
  Macro <a href="$LINKFILE(host,basename);#$LINKTAG;" title="$LINKCONTEXT;">
style marker X-Ref End
  Macro </a>
)";

class PagegenMarkers : public pagegentest::PagegenRun {};

TEST_F(PagegenMarkers, UnresolvedLinksAreLoggedOnceEachAndNotInThePreConversion) {
    const std::vector<std::string> documents = {fixture("links.mif"), fixture("other.mif")};
    const tooltest::ToolRun run = fRun(kMarkerStyles, {"out/links.html"}, documents);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("--- result\ntrue\n"), std::string::npos) << run.output;
    EXPECT_EQ(fLogAt(run, 1),
              (std::vector<std::string>{
                  "The application encountered an unresolved hypertext marker containing gotolink "
                  "nosuch in file links.mif.",
                  "The application encountered a hypertext marker to a missing file called "
                  "missing.mif in file links.mif.",
                  "The application encountered an unresolved X-Ref in file links.mif to file "
                  "other.mif.",
                  "The application encountered an X-Ref to a missing file called missing.mif in "
                  "file links.mif.",
              }))
        << run.output;
    EXPECT_NE(fShown(run.output, "out/links.html").find("<p><a href=\"other.html#301\">intro"),
              std::string::npos)
        << run.output;

    const tooltest::ToolRun pre = fRun(kMarkerStyles, {}, documents, {"--pre"});
    EXPECT_EQ(pre.status, 0);
    EXPECT_NE(pre.output.find("--- log\n--- "), std::string::npos) << pre.output;
}

class PagegenMarkersCorpusTest : public PagegenMarkers {};

TEST_F(PagegenMarkersCorpusTest, IndexMarkersAndCrossReferencesStandInTheirParagraphs) {
    PAGESMITH_REQUIRE_CORPUS();
    const tooltest::ToolRun run =
        fRun(kMarkerStyles, {"out/Test01.html"}, {pagesmithCorpusFile("Test01.mif")});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("--- result\ntrue\n"), std::string::npos) << run.output;
    // No link is unresolved; the only warnings name the two variables FrameMaker fills in.
    const std::vector<std::string> warnings = fLogAt(run, 1);
    EXPECT_EQ(warnings.size(), 2u) << run.output;
    for (const std::string& warning : warnings) {
        EXPECT_NE(warning.find("can only be filled in by FrameMaker"), std::string::npos)
            << warning;
    }
    const std::string page = fShown(run.output, "out/Test01.html");
    EXPECT_NE(page.find("<p>First sentence. Second <i>Sentence</i>sentence.</p>"),
              std::string::npos)
        << page;
    // The cross-reference resolves to the paragraph of its Cross-Ref marker; the context is the
    // project's name. The quotation marks and the no-break space are the document's UTF-8.
    EXPECT_NE(page.find("<p>Reference: [<a href=\"Test01.html#998432\" title=\"test\">"
                        "\xE2\x80\x9CTitle for Heading 1\xE2\x80\x9D on page\xC2\xA0"
                        "1</a>]</p>"),
              std::string::npos)
        << page;
}

TEST_F(PagegenMarkersCorpusTest, MarkerTextInAShiftJISFontComesOutAsItsCharacters) {
    PAGESMITH_REQUIRE_CORPUS();
    const tooltest::ToolRun run =
        fRun(kMarkerStyles, {"out/JATest.html"}, {pagesmithCorpusFile("JATest.mif")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(fShown(run.output, "out/JATest.html"),
              "<html><body><p><i>\xE4\xBA\x8C\xE6\x9C\xAC\xE8\xAA\x9E</i>"
              "\xE4\xBA\x8C\xE6\x9C\xAC\xE8\xAA\x9E</p><p></p></body></html>");
}

TEST_F(PagegenMarkersCorpusTest, UnknownHypertextCommandsAreDropped) {
    PAGESMITH_REQUIRE_CORPUS();
    const tooltest::ToolRun run =
        fRun(kMarkerStyles, {"out/TestMarkers.html"}, {pagesmithCorpusFile("TestMarkers.mif")});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(fLogAt(run, 1).empty()) << run.output;
    const std::string page = fShown(run.output, "out/TestMarkers.html");
    EXPECT_NE(page.find("<p><i>Text of marker</i>Text with index about some subject.</p>"),
              std::string::npos)
        << page;
    // A hypertext marker whose text is a bare address names no command.
    EXPECT_NE(page.find("<p>text with a link to http://okapi.opentag.org/</p>"), std::string::npos)
        << page;
}

}  // namespace
