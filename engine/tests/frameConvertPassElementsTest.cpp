// Structured documents converted through the "BZElement" building block, driven by the MIF
// reader over small documents: the element type of every statement an element can end in, the
// source paragraph format and a covered cell; element begins and ends whose content tests
// differ; the notes of a table element; a template without the building block; and the object
// attributes of anchored frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConvertPassTestSupport.h"
#include "vdtMacroOutputStack.h"

namespace {

using convertpasstest::readAll;
using Probe = frameConvertPassProbe;

// The element's type, the source format of its paragraph style and the cell's spans around its
// content; the table style only wraps, so that the element markup shows.
const char* const kElements = R"(style paragraph Body
  Macro <p>$DATA;</p>
  Options 0x02
style paragraph TableFormat
  Macro <tf>$DATA;</tf>
style page Default
  Macro [$DATA;|$NOTES;]
  prop raz:extension html
style table Default
  Macro <table>$DATA;</table>
style marker Footnote Number
  Macro ($DATA;)
block BZElement <$ELEMENTTYPE; $SOURCESTYLENAME; $CELLCOLSPAN;x$CELLROWSPAN;>$DATA;</$ELEMENTTYPE;>
)";

// Records, after every element's end, whether a value of the element's expansion outlived it,
// and, when the read is over, what the output stack holds.
class ElementPass : public frameConvertPass {
  public:
    using frameConvertPass::frameConvertPass;
    void ElementEnd_Begin(MIFToken enclosing) override {
        frameConvertPass::ElementEnd_Begin(enclosing);
        for (const char* name : {"ELEMENTTYPE", "CELLCOLSPAN", "CELLROWSPAN"}) {
            if (aSystemValues().fContains(bString(name))) {
                leftOver.push_back(name);
            }
        }
    }
    bool fCleanup() override {
        stackAtEnd = aOutput().fEntries();
        pageOnTop = aOutput().fTop() == &aPageBuffer();
        return frameConvertPass::fCleanup();
    }
    std::vector<std::string> leftOver;
    unsigned stackAtEnd = 0;
    bool pageOnTop = false;
};

class frameConvertPassElementsTest : public convertpasstest::PassTest {
  protected:
    // Converts the fixture: the read succeeds, the page holds the texts and only the page is
    // left on the output stack.
    void fCheckPageAndStack(const char* name, const std::vector<std::string>& texts) {
        fMakeDocument(readAll(convertpasstest::fixturePath(name)), kElements);
        ElementPass pass(project, 1);
        const std::string page = fConvertDocument(pass);
        for (const std::string& text : texts) {
            EXPECT_NE(page.find(text), std::string::npos) << page;
        }
        EXPECT_EQ(pass.stackAtEnd, 1u);
        EXPECT_TRUE(pass.pageOnTop);
    }
};

TEST_F(frameConvertPassElementsTest, EveryEnclosingStatementNamesItsElementType) {
    fMakeDocument(readAll(convertpasstest::fixturePath("element_types.mif")), kElements);
    ElementPass pass(project, 1);
    // The table's cells, rows and groups nest in its element, which stands where the table is
    // anchored; the footnote's element is its note text, which follows the expanded reference
    // in element output and goes through the building block again in the page's notes.
    const std::string note = "<footnote_embedded Footnote x>n</footnote_embedded>";
    EXPECT_EQ(fConvertDocument(pass), "[<container Body x><para Body x>x(" + note + ")" + note +
                                          "</para>"
                                          "<table TableFormat x>"
                                          "<tabletitle Body x>t</tabletitle>"
                                          "<tableheading Body x><tablerow_heading Body x>"
                                          "<tablecell_heading Body 1x1>h</tablecell_heading>"
                                          "<tablecell_heading Body 1x1>i</tablecell_heading>"
                                          "</tablerow_heading></tableheading>"
                                          "<tablebody Body x><tablerow_body Body x>"
                                          "<tablecell_body Body 2x1>b</tablecell_body>"
                                          "</tablerow_body></tablebody>"
                                          "<tablefooting Body x><tablerow_footing Body x>"
                                          "<tablecell_footing Body 1x1>f</tablecell_footing>"
                                          "<tablecell_footing Body 1x1>g</tablecell_footing>"
                                          "</tablerow_footing></tablefooting>"
                                          "</table></container>"
                                          "|<footnote Footnote x>n</footnote>]");
    EXPECT_TRUE(pass.leftOver.empty());
    EXPECT_EQ(pass.stackAtEnd, 1u);
}

TEST_F(frameConvertPassElementsTest, WithoutTheBuildingBlockElementsChangeNothing) {
    std::string description = kElements;
    description.erase(description.find("block BZElement"));
    fMakeDocument(readAll(convertpasstest::fixturePath("element_types.mif")), description);
    ElementPass pass(project, 1);
    const std::string page = fConvertDocument(pass);
    EXPECT_EQ(page.rfind("[<p>x(1)<table>", 0), 0u) << page;
    EXPECT_EQ(page.find("container"), std::string::npos) << page;
    EXPECT_EQ(pass.stackAtEnd, 1u);
}

TEST_F(frameConvertPassElementsTest, AnEndTakesOnlyWhatItsOwnBeginPushed) {
    // The begin in a cell of a table that is not converted pushed nothing: the end in body text
    // must not pop the page.
    fCheckPageAndStack("element_cell_to_body.mif", {"before", "after"});
}

TEST_F(frameConvertPassElementsTest, AnElementOpenAtItsFlowsEndKeepsItsText) {
    // Its end in a later flow pops nothing.
    fCheckPageAndStack("element_past_flow.mif", {"<p>before</p>", "inside"});
}

TEST_F(frameConvertPassElementsTest, ATableElementCollectsTheNotesOfItsCells) {
    fMakeDocument(R"(<MIFFile 2015>
<Tbls
 <Tbl <TblID 1> <TblTag `Format A'> <Unique 500> <Element <ETag `Table'>>
  <TblBody <Row <Cell <Element <ETag `Cell'>> <CellContent
   <Notes <FNote <ID 5> <Para <Unique 51> <PgfTag `Footnote'> <ParaLine <String `note'>>>>>
   <Para <Unique 501> <PgfTag `Body'> <ParaLine <String `c'> <FNote 5>>>>>>>
 >
>
<Page <PageType BodyPage> <TextRect <ID 7>>>
<TextFlow <Para <Unique 1> <PgfTag `Body'> <ParaLine <TextRectID 7>
 <ElementBegin <ETag `P'>> <String `x'> <ATbl 1> <ElementEnd `P'>>>>
)",
                  R"(style paragraph Body
  Options 0x02
style page Default
  Macro [$DATA;|$NOTES;]
  prop raz:extension html
style marker Footnote Number
  Macro ($DATA;)
block BZElement <$ELEMENTTYPE;>$DATA;$TABLENOTES;</$ELEMENTTYPE;>
)");
    {
        ElementPass pass(project, 1);
        // The note is the table's: after the table's content, and not in the page's notes.
        EXPECT_EQ(
            fConvertDocument(pass),
            "[<para>x<table><tablecell_body>c(note)note</tablecell_body>note</table></para>|]");
        // The table's notes file went once the table was written.
        EXPECT_TRUE(fWorkFiles("note").empty());
    }
}

TEST_F(frameConvertPassElementsTest, ObjectAttributesAreKeptPerFrame) {
    fMakeDocument(R"(<MIFFile 2015>
<AFrames
 <Frame <ID 3> <ObjectAttribute <Tag `alt'> <Value `first'>>
  <ObjectAttribute <Tag `alt'> <Value `A picture'>> <ObjectAttribute <Tag `role'> <Value `x'>>>
 <Frame <ID 4> <ObjectAttribute <Tag `alt'> <Value `Another'>>>
>
)",
                  kElements);
    frameConvertPass pass(project, 1);
    frameMif reader(project);
    ASSERT_TRUE(reader.fRunPass(pass)) << reader.error.str();
    const auto value = [&pass](int frame, const char* name) {
        bHashbIntbHbSbS& attributes = Probe::objectAttrs(pass);
        if (!attributes.fLookup(bInt(frame)) || !attributes.aValue().fLookup(bString(name))) {
            return std::string("-");
        }
        return attributes.aValue().aValue().str();
    };
    EXPECT_EQ(value(3, "alt"), "A picture");
    EXPECT_EQ(value(3, "role"), "x");
    EXPECT_EQ(value(4, "alt"), "Another");
    EXPECT_EQ(value(4, "role"), "-");
}

}  // namespace
