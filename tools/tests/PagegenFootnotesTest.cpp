// Footnotes and structured documents reaching the output pages through pagegen: references
// numbered per output page with each page's notes after its body, a reference to a footnote
// that Notes does not list, a footnote id listed twice; and real documents of the corpus with
// footnotes and with elements.
#include <gtest/gtest.h>

#include <string>

#include "CorpusDir.h"
#include "PagegenTestSupport.h"

namespace {

using pagegentest::fixture;

// The paragraph tests' styles under a Unicode set; the page shows its notes after a rule, the
// reference links to its note and the note to its number.
const std::string kNotes = std::string("charmap Web UTF-8 unicode\n") + pagegentest::kStyles +
                           R"(style page Default
  Macro <html><body>$DATA;<hr/>$NOTES;</body></html>
style marker Footnote Number
  Macro <sup><a href="#fn$DATA;">$DATA;</a></sup>
style marker Footnote
  Macro <a name="fn$NOTENUMBER;">$NOTENUMBER;</a>
)";

class PagegenFootnotes : public pagegentest::PagegenRun {
  protected:
    // Generates the document under the description; the generation succeeds, and the page is
    // given.
    std::string fPage(const std::string& description, const std::string& page,
                      const std::string& document) {
        const tooltest::ToolRun run = fRun(description, {page}, {document});
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.output.find("--- result\ntrue\n"), std::string::npos) << run.output;
        return fShown(run.output, page);
    }
};

TEST_F(PagegenFootnotes, ReferencesAreNumberedPerPageAndEachPageHoldsItsOwnNotes) {
    // Chapter starts a page; the reference shows its number and the note it links to.
    const std::string description = R"(style paragraph Body
  Macro <p>$DATA;</p>
  Options 0x02
style paragraph Chapter
  Macro <h1>$DATA;</h1>
  Options 0x0A
style page Default
  Macro $DATA;|$NOTES;
  prop raz:extension html
style marker Footnote Number
  Macro [$DATA;#$LINKTAG;]
style marker Footnote
  Macro ($NOTENUMBER;)
)";
    const tooltest::ToolRun run =
        fRun(description, {"out/notes.html", "out/notes2.html"}, {fixture("notes.mif")});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("--- result\ntrue\n"), std::string::npos) << run.output;
    EXPECT_EQ(fShown(run.output, "out/notes.html"),
              "<p>a[1#11]b[2#12]</p>|<p>(1)one</p><p>(2)two</p>");
    // Footnote 4 keeps its first text and links to it; 9, which Notes does not list, is
    // numbered, links nowhere and has no note.
    EXPECT_EQ(fShown(run.output, "out/notes2.html"),
              "<h1>c[1#13]</h1><p>d[2#14]e[3#]</p>|<p>(1)three</p><p>(2)four</p>");
}

class PagegenFootnotesCorpusTest : public PagegenFootnotes {};

TEST_F(PagegenFootnotesCorpusTest, ANoteIsNumberedOnceByItsFirstParagraph) {
    PAGESMITH_REQUIRE_CORPUS();
    const std::string page =
        fPage(kNotes, "out/TestFootnote.html", pagesmithCorpusFile("TestFootnote.mif"));
    // "è" and "é" are the UTF-8 of the MIF 9 file.
    EXPECT_EQ(page,
              "<html><body><p>First paragraph with a footnote reference here [<sup><a "
              "href=\"#fn1\">1</a></sup>]</p><p>Deuxi\xC3\xA8me r\xC3\xA9"
              "f\xC3\xA9rence ici [<sup><a href=\"#fn2\">2</a></sup>]</p><hr/><p><a "
              "name=\"fn1\">1</a>Text of the footnote.</p><p><a name=\"fn2\">2</a>Text of the "
              "second footnote.</p><p>Second paragraph of that text.</p><p>Last "
              "paragraph.</p></body></html>");
}

TEST_F(PagegenFootnotesCorpusTest, ElementsWrapTheirContentByTheStatementTheyEndIn) {
    PAGESMITH_REQUIRE_CORPUS();
    // Paragraph styles are dropped in element output; the table is passed on unexpanded.
    const std::string description = kNotes + pagegentest::kTableStyle +
                                    "block BZElement <$ELEMENTTYPE;>$DATA;</$ELEMENTTYPE;>\n";
    const std::string page =
        fPage(description, "out/TestParaLines.html", pagesmithCorpusFile("TestParaLines.mif"));
    // Graphic held text through its AFrame (though nothing of the missing frame is output);
    // Section held none of its own, only its Title did.
    EXPECT_EQ(page,
              "<html><body><container><para>A paragraph line.</para><table><tablebody>"
              "<tablerow_body><tablecell_body><para></para></tablecell_body><tablecell_body>"
              "<para>The 1st para line. The 2nd.</para></tablecell_body></tablerow_body>"
              "</tablebody></table></container><hr/></body></html>");
}

}  // namespace
