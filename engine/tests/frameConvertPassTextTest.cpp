// The paragraph and text hooks of the conversion pass, mostly driven by the MIF reader over
// small documents: what counts as content, the paragraph state left after a paragraph that is
// not, character runs across Font statements, element output, a footnote paragraph's prefix, and
// the condition tags of the text with the document's "Show" table and its setting that shows all
// conditions.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ConvertPassTestSupport.h"
#include "read/frameMif.h"

namespace {

// Paragraphs in <p>, one line per paragraph; the page in brackets.
const char* const kParagraphs = R"(style paragraph Body
  Macro <p>$DATA;</p>
  Options 0x02
style page Default
  Macro [$DATA;]
  prop raz:extension html
)";

// A document with one body page (text rectangle 7) around the text flows given.
std::string document(const std::string& flows) {
    return "<MIFFile 2015>\n"
           "<Page <PageType RightMasterPage> <TextRect <ID 3>>>\n"
           "<Page <PageType ReferencePage> <TextRect <ID 5>>>\n"
           "<Page <PageType BodyPage> <TextRect <ID 7>>>\n" +
           flows;
}

using convertpasstest::readAll;
using Probe = frameConvertPassProbe;

// What the pass holds right after each paragraph's end.
struct AfterParagraph {
    bool empty = false;
    std::string lastNumber;
};

class ProbePass : public frameConvertPass {
  public:
    using frameConvertPass::frameConvertPass;
    // Each paragraph gets a marker link item, as a hypertext marker would add one.
    void ParaLine_String(const bString& text) override {
        frameConvertPass::ParaLine_String(text);
        Probe::markerLinks(*this).fInsert(frameMarker(text, bFile(), bString()));
        ++Probe::markerLinkCount(*this);
    }
    void Para_End2() override {
        frameConvertPass::Para_End2();
        AfterParagraph after;
        after.empty = Probe::paraBuffer(*this).aTotal() == 0 &&
                      Probe::paraContent(*this).aTotal() == 0 &&
                      Probe::pgfNumString(*this).isNull() && Probe::markerLinks(*this).isEmpty() &&
                      Probe::markerLinkCount(*this) == 0;
        after.lastNumber = Probe::lastPgfNumString(*this).str();
        paragraphs.push_back(after);
    }
    std::vector<AfterParagraph> paragraphs;
};

class frameConvertPassTextTest : public convertpasstest::PassTest {
  protected:
    // A project of the one document "d.mif" with the template; scanned, not converted.
    void fMake(const std::string& mif, const std::string& description = kParagraphs) {
        fMakeDocument(mif, description);
    }
    // Converts the document with the pass given and gives its page.
    std::string fConvert(frameConvertPass& pass) { return fConvertDocument(pass); }
};

TEST_F(frameConvertPassTextTest, OnlyBodyTextIsContentAndEveryParagraphEndsClean) {
    // A master page's and a reference page's paragraph (the second with an autonumber), a
    // footnote the scan did not list, then the body text.
    fMake(
        document("<TextFlow <Para <Unique 1> <PgfTag `Body'> <ParaLine <TextRectID 3> "
                 "<String `master'>>>>\n"
                 "<TextFlow <Para <Unique 2> <PgfTag `Body'> <PgfNumString `1.'> "
                 "<ParaLine <TextRectID 5> <String `reference'>>>>\n"
                 "<TextFlow <Notes <FNote <ID 9> <Para <Unique 3> <PgfTag `Body'> "
                 "<ParaLine <String `note'>>>>>\n"
                 " <Para <Unique 4> <PgfTag `Body'> <ParaLine <TextRectID 7> "
                 "<String `body'>>>>\n"));
    ProbePass pass(project, 1);
    EXPECT_EQ(fConvert(pass), "[<p>body</p>]");
    ASSERT_EQ(pass.paragraphs.size(), 4u);
    for (const AfterParagraph& after : pass.paragraphs) {
        EXPECT_TRUE(after.empty);
    }
    // The autonumber stays readable until the next paragraph starts.
    EXPECT_EQ(pass.paragraphs[1].lastNumber, "1.");
    EXPECT_EQ(pass.paragraphs[2].lastNumber, "");
    EXPECT_EQ(pass.aSystemValues().fLookup(bString("LINKTAG")) ? pass.aSystemValues().aValue().str()
                                                               : "-",
              "");
}

TEST_F(frameConvertPassTextTest, APageSplitWritesThePageTheBodyCameFrom) {
    // Two text flows; the second opens with its notes, whose reference lies on the last page,
    // and then a paragraph that starts a page.
    fMake(document("<TextFlow <Para <Unique 1> <PgfTag `Body'> <ParaLine <TextRectID 7> "
                   "<String `a'>>>>\n"
                   "<TextFlow <Notes <FNote <ID 9> <Para <Unique 30> <PgfTag `Body'> "
                   "<ParaLine <String `note'>>>>>\n"
                   " <Para <Unique 2> <PgfTag `Chapter'> <ParaLine <TextRectID 7> "
                   "<String `b'>>>\n"
                   " <Para <Unique 3> <PgfTag `Chapter'> <ParaLine <String `c'> <FNote 9>>>>\n"),
          std::string(kParagraphs) +
              "style paragraph Chapter\n  Macro <h1>$DATA;</h1>\n"
              "  Options 0x0A\n");
    frameConvertPass pass(project, 1);
    EXPECT_EQ(fConvert(pass), "[<p>a</p>]");
    const std::string out = fixture.scratch.root + "/project/out/";
    EXPECT_EQ(readAll(out + "d2.html"), "[<h1>b</h1>]");
    EXPECT_EQ(readAll(out + "d3.html"), "[<h1>c</h1>]");
}

TEST_F(frameConvertPassTextTest, ARunEndsOnlyWhenTheFormatChanges) {
    const std::string description = std::string(kParagraphs) +
                                    "style paragraph Body\n  Options 0x06\n"
                                    "style character Emph\n  Macro <b>$DATA;</b>\n";
    const struct {
        const char* secondFont;
        const char* page;
    } cases[] = {
        {"<FTag `Emph'>", "[<p><b>ab</b>c</p>]"},
        {"<FTag `Emph'> <FSize 14 pt>", "[<p><b>a</b><b>b</b>c</p>]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secondFont);
        roadtest::Project local;
        frameTemplateDescription reader;
        bString error;
        ASSERT_TRUE(reader.fRead(description, "t.desc", local.project, error)) << error.str();
        reader.fApply(local.project);
        local.scratch.fWrite("d.mif", document(std::string("<TextFlow <Para <Unique 4> "
                                                           "<PgfTag `Body'> <ParaLine "
                                                           "<TextRectID 7> <Font <FTag `Emph'>> "
                                                           "<String `a'> <Font ") +
                                               c.secondFont +
                                               "> <String `b'> <Font <FTag `'>> "
                                               "<String `c'>>>>\n"));
        local.project.fAddNormalDocumentToEnd(mifmaketest::file(local.scratch.root + "/d.mif"));
        ASSERT_TRUE(frameUpdateAllScan(local.project, error)) << error.str();
        frameConvertPass pass(local.project, 1);
        frameMif mif(local.project);
        ASSERT_TRUE(mif.fRunPass(pass));
        EXPECT_EQ(readAll(local.scratch.root + "/project/out/d.html"), c.page);
    }
}

TEST_F(frameConvertPassTextTest, ALineEndIsTheOptionsBytesInEveryMifVersion) {
    // A line that ends after a soft hyphen, then the last line. Before MIF 8 the text is
    // FrameRoman, where a line feed is FrameMaker's end of paragraph; the line ending is the
    // project's text, never the document's.
    const auto mif = [](const char* version) {
        return std::string("<MIFFile ") + version +
               ">\n<Page <PageType BodyPage> <TextRect <ID 7>>>\n"
               "<TextFlow <Para <Unique 1001> <PgfTag `Body'>\n"
               " <ParaLine <TextRectID 7> <String `hyphen'> <Char SoftHyphen>>\n"
               " <ParaLine <String `ation is here'>>>>\n";
    };
    const char* const lines = "[<p>hyphen-\nation is here\n</p>]";
    const char* const crlf = "[<p>hyphen-\r\nation is here\r\n</p>]";
    const char* const breaks = "[<p>hyphen-<br>ation is here<br></p>]";
    const struct {
        const char* sets;
        const char* lineEndings;
        const char* page;
    } cases[] = {
        {"", "\\n", lines},
        {"charmap Web UTF-8 unicode\n", "\\n", lines},
        {"charmap Web ISO-8859-1 unicode\n", "\\n", lines},
        {"charmap Web ISO-8859-1\n", "\\n", lines},
        {"", "\\r\\n", crlf},
        {"charmap Web UTF-8 unicode\n", "\\r\\n", crlf},
        {"charmap Web ISO-8859-1 unicode\n", "\\r\\n", crlf},
        // A set that maps the line feed still does.
        {"charmap Web UTF-8 unicode\nentry normal \\u000a <br>\n", "\\n", breaks},
        {"charmap Web ISO-8859-1\nentry normal \\n <br>\n", "\\n", breaks},
    };
    for (const char* version : {"7.00", "2015"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(version) + " " + c.lineEndings + " " + c.sets);
            roadtest::Project local;
            frameTemplateDescription reader;
            bString error;
            ASSERT_TRUE(reader.fRead(std::string(c.sets) +
                                         "style paragraph Body\n  Macro <p>$DATA;</p>\n"
                                         "  Options 0\nstyle page Default\n  Macro [$DATA;]\n"
                                         "  prop raz:extension html\noption LineEndings " +
                                         c.lineEndings + "\n",
                                     "t.desc", local.project, error))
                << error.str();
            reader.fApply(local.project);
            local.scratch.fWrite("d.mif", mif(version));
            local.project.fAddNormalDocumentToEnd(mifmaketest::file(local.scratch.root + "/d.mif"));
            ASSERT_TRUE(frameUpdateAllScan(local.project, error)) << error.str();
            frameConvertPass pass(local.project, 1);
            frameMif mifReader(local.project);
            ASSERT_TRUE(mifReader.fRunPass(pass));
            EXPECT_EQ(readAll(local.scratch.root + "/project/out/d.html"), c.page);
        }
    }
}

TEST_F(frameConvertPassTextTest, ALongStringGivesTheTextItGivesWhole) {
    // Far longer than the pieces a long string is mapped in, with escapes, UTF-8 of two and
    // three bytes and a mapped character throughout. A set whose mapping runs a macro maps the
    // string whole; the page is the same either way.
    const std::string unit = "a&b \\>c\\xa9 caf\xC3\xA9 \xE4\xBA\x8C<d ";
    const std::string mapped =
        "a&amp;b >c\xC2\xA9"
        "caf\xC3\xA9 \xE4\xBA\x8C<d ";
    const int copies = 3000;
    std::string text;
    std::string expected;
    for (int i = 0; i < copies; ++i) {
        text += unit;
        expected += mapped;
    }
    const std::string mif = document(
        "<TextFlow <Para <Unique 4> <PgfTag `Body'> <ParaLine "
        "<TextRectID 7> <String `" +
        text + "'>>>>\n");
    const char* const sets[] = {
        "charmap Web UTF-8 unicode\nentry normal \\u0026 &amp;\n",
        "charmap Web UTF-8 unicode\nentry normal \\u0026 $AMP;\nuser AMP &amp;\n",
    };
    for (const char* set : sets) {
        SCOPED_TRACE(set);
        fMake(mif, std::string(set) + kParagraphs);
        frameConvertPass pass(project, 1);
        EXPECT_EQ(fConvert(pass), "[<p>" + expected + "</p>]");
    }
}

TEST_F(frameConvertPassTextTest, ElementOutputWritesTheTextAsItComes) {
    const std::string mif = document(
        "<TextFlow <Para <Unique 4> <PgfTag `Body'> <ParaLine <TextRectID 7> "
        "<ElementBegin <Unique 8> <ETag `Para'>> <String `x'> <ElementEnd `Para'>>>>\n");
    // Without the element building block the paragraph style makes the output; with it the
    // element hooks do, and the paragraph style's expansion is dropped.
    fMake(mif);
    frameConvertPass plain(project, 1);
    EXPECT_EQ(fConvert(plain), "[<p>x</p>]");

    frameTemplateDescription block;
    bString error;
    ASSERT_TRUE(block.fRead("block BZElement <e>$DATA;</e>\n", "b.desc", project, error))
        << error.str();
    frameConvertPass elements(project, 1);
    EXPECT_EQ(fConvert(elements), "[<e>x</e>]");
}

TEST_F(frameConvertPassTextTest, AFootnoteParagraphIsPrefixedByTheFootnoteMarkerStyle) {
    // The prefix sees the paragraph that refers to the note and the page it lies on.
    fMake(document("<TextFlow <Para <Unique 12> <PgfTag `Body'> <ParaLine <TextRectID 7> "
                   "<String `body'>>>>\n"),
          std::string(kParagraphs) +
              "style marker Footnote\n  Macro ($LINKTAG; $LINKFILE(host,basename);)\n");
    for (const bool preConvert : {false, true}) {
        SCOPED_TRACE(preConvert);
        frameConvertPass pass(project, 1, preConvert);
        ASSERT_TRUE(pass.fSetup());
        frameScanInfo* scan = Probe::scanInfo(pass);
        ASSERT_NE(scan, nullptr);
        scan->FNoteRefParas().fInsert(bInt(9), bInt(12));
        scan->fSetFNoteNumber(bInt(9), bInt(3));
        Probe::setFootnote(pass, 9);
        Probe::setParagraph(pass, "Body", 40);
        pass.ParaLine_String("note");
        pass.Para_End2();
        EXPECT_EQ(convertpasstest::text(pass.aPageBuffer()), "<p>(12 d.html)note</p>");
        const auto* number = dynamic_cast<const bString*>(pass.fFindStyleData("NOTENUMBER", false));
        ASSERT_NE(number, nullptr);
        // The pre-conversion does not know the numbers yet.
        EXPECT_EQ(number->str(), preConvert ? "" : "3");
        // The link values are the paragraph's only.
        EXPECT_TRUE(pass.aSystemValues().fLookup(bString("LINKTAG")));
        EXPECT_EQ(pass.aSystemValues().aValue().str(), "");
        EXPECT_TRUE(pass.aFileMacros().fLookup(bString("LINKFILE")));
        EXPECT_TRUE(pass.aFileMacros().aValue().aAbsPath().isNull());
    }
}

TEST_F(frameConvertPassTextTest, AFootnoteIsNumberedOnceByItsFirstWrittenParagraph) {
    // A note of two paragraphs, and one whose first paragraph is hidden text only.
    fMake(
        "<MIFFile 2015>\n"
        "<ConditionCatalog <Condition <CTag `Secret'> <CState CHidden>>>\n"
        "<Page <PageType BodyPage> <TextRect <ID 7>>>\n"
        "<TextFlow <Notes <FNote <ID 1>\n"
        "  <Para <Unique 10> <PgfTag `Body'> <ParaLine <String `one'>>>\n"
        "  <Para <Unique 11> <PgfTag `Body'> <ParaLine <String `two'>>>>\n"
        " <FNote <ID 2>\n"
        "  <Para <Unique 20> <PgfTag `Body'> <ParaLine <Conditional <InCondition `Secret'>>"
        " <String `hidden'>>>\n"
        "  <Para <Unique 21> <PgfTag `Body'> <ParaLine <Unconditional> <String `shown'>>>>>\n"
        " <Para <Unique 1> <PgfTag `Body'> <ParaLine <TextRectID 7> <String `a'> <FNote 1>"
        " <FNote 2>>>>\n",
        "style paragraph Body\n  Macro <p>$DATA;</p>\n  Options 0x02\n"
        "style marker Footnote\n  Macro <a name=\"fn$NOTENUMBER;\">$NOTENUMBER;</a>\n"
        "style marker Footnote Number\n  Macro <sup>$DATA;</sup>\n"
        "style page Default\n  Macro [$DATA;|$NOTES;]\n  prop raz:extension html\n");
    // The pre-conversion numbers the notes, whose texts come before their references.
    frameConvertPass numbering(project, 1, true);
    frameMif reader(project);
    ASSERT_TRUE(reader.fRunPass(numbering)) << reader.error.str();
    frameConvertPass pass(project, 1);
    EXPECT_EQ(fConvert(pass),
              "[<p>a<sup>1</sup><sup>2</sup></p>|<p><a name=\"fn1\">1</a>one</p><p>two</p>"
              "<p><a name=\"fn2\">2</a>shown</p>]");
}

TEST_F(frameConvertPassTextTest, ConditionTagsAndTheShowTableDecideShownAndPassThrough) {
    // Text of condition P, shown, then untagged text; the set maps "x" one way for ordinary
    // text and another for pass-through text.
    fMake(document("<ConditionCatalog <Condition <CTag `P'> <CState CShown>>>\n"
                   "<TextFlow <Para <Unique 4> <PgfTag `Body'> <ParaLine <TextRectID 7> "
                   "<Conditional <InCondition `P'>> <String `x'> <Unconditional> "
                   "<String `x'>>>>\n"),
          std::string(kParagraphs) +
              "charmap Out ISO-8859-1\nentry normal x [x]\nentry normalpass x {x}\n");
    vdtConditions& conditions = fixture.fDocument(1).Conditions();
    frameConvertPass pass(project, 1);
    bSetbString both;
    both.fInsert(bString("A"));
    both.fInsert(bString("B"));
    struct Shown {
        bool shown;
        bool passThrough;
        bool operator==(const Shown& other) const {
            return shown == other.shown && passThrough == other.passThrough;
        }
    };
    const auto now = [&pass] {
        return Shown{pass.fTextIsShown(), pass.fConditionalPassThruText()};
    };

    // Untagged text.
    EXPECT_EQ(now(), (Shown{true, false}));
    // Neither tag in "Show".
    pass.Conditional_End(both);
    EXPECT_EQ(now(), (Shown{false, false}));
    // "Show" holds B without the pass-through bit and not A.
    conditions.Show().fInsertData(new bString("B"), new bInt(0));
    EXPECT_EQ(now(), (Shown{true, false}));
    // A with the bit comes first by name and decides.
    conditions.Show().fInsertData(new bString("A"), new bInt(1));
    EXPECT_EQ(now(), (Shown{true, true}));
    pass.Unconditional();
    EXPECT_EQ(now(), (Shown{true, false}));
    EXPECT_TRUE(Probe::textConditions(pass).isEmpty());
    pass.Conditional_End(both);
    EXPECT_EQ(now(), (Shown{true, true}));
    pass.TextFlow_End();
    EXPECT_TRUE(Probe::textConditions(pass).isEmpty());
    EXPECT_EQ(now(), (Shown{true, false}));

    // The hooks map P's text as pass-through text once "Show" gives P the bit.
    frameConvertPass plain(project, 1);
    EXPECT_EQ(fConvert(plain), "[<p>[x][x]</p>]");
    ASSERT_TRUE(conditions.Show().Hash().fLookup(bString("P")));
    conditions.Show().Hash().fValue() = bInt(1);
    frameConvertPass passThrough(project, 1);
    EXPECT_EQ(fConvert(passThrough), "[<p>{x}[x]</p>]");
}

TEST_F(frameConvertPassTextTest, ShowingAllConditionsPublishesHiddenText) {
    // Public text with hidden text after it, then a paragraph of hidden text only. The temporary
    // MIF is rewritten for each case; the document's own file decides the road.
    const auto mif = [](const std::string& settings) {
        return document("<ConditionCatalog <Condition <CTag `Secret'> <CState CHidden>>>\n" +
                        settings +
                        "<TextFlow <Para <Unique 4> <PgfTag `Body'> <ParaLine <TextRectID 7> "
                        "<String `Public. '> <Conditional <InCondition `Secret'>> "
                        "<String `Secret.'> <Unconditional>>>\n"
                        "<Para <Unique 5> <PgfTag `Body'> <ParaLine <TextRectID 7> "
                        "<Conditional <InCondition `Secret'>> <String `Hidden.'>>>>\n");
    };
    const char* const yes = "<Document <DShowAllConditions Yes>>\n";
    const char* const shown = "[<p>Public. Secret.</p><p>Hidden.</p>]";
    const char* const withheld = "[<p>Public. </p>]";
    fMake(mif(yes));
    vdtFile& doc = fixture.fDocument(1);
    const bFile givenAsMif = doc.FileInfo();
    const bFile frameMaker = mifmaketest::file(fixture.scratch.fWrite("d.fm", "<MakerFile 5.5>\n"));
    const struct {
        const char* settings;
        bool givenAsMif;
        const char* page;
    } cases[] = {
        {yes, true, shown},
        {"<Document <DShowAllConditions No>>\n", true, withheld},
        {"<Document <DShowAllConditions>>\n", true, withheld},
        {"", true, withheld},
        // FrameMaker writes the text of a document showing all conditions inline, as shown.
        {yes, false, shown},
        {"", false, withheld},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + (c.givenAsMif ? "given as MIF" : "FrameMaker"));
        std::ofstream(doc.TempFile().aAbsPath().str(), std::ios::binary | std::ios::trunc)
            << mif(c.settings);
        doc.FileInfo() = c.givenAsMif ? givenAsMif : frameMaker;
        frameConvertPass pass(project, 1);
        EXPECT_EQ(fConvert(pass), c.page);
    }
    // Settings that differ from what the MIF holds, which FrameMaker could not set: they decide,
    // as in the MIF FrameMaker would have written with them.
    std::ofstream(doc.TempFile().aAbsPath().str(), std::ios::binary | std::ios::trunc) << mif(yes);
    doc.FileInfo() = givenAsMif;
    doc.aScan().Conditions().fDelete(bString("Secret"));
    doc.aScan().Conditions().fInsert(bString("Secret"), bInt(1));
    doc.Conditions().fDeleteCondition(bString("Secret"));
    doc.Conditions().Hide().fInsertData(new bString("Secret"), new bInt(0));
    ASSERT_TRUE(doc.fNeedToSetConditions());
    frameConvertPass decided(project, 1);
    EXPECT_EQ(fConvert(decided), withheld);
}

}  // namespace
