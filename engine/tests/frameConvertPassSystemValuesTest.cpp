// The values the conversion pass gives the macro processor: the value macros without
// parameters over the pass's state, style data by name, the element-attribute and override
// tests, the document's user macros and the styles in scope. The state the hooks would build is
// set directly, so that each value is seen apart from the hooks that fill it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "ConvertPassTestSupport.h"
#include "document/vdtExternFile_Data.h"
#include "document/vdtFile.h"
#include "document/vdtMacros.h"
#include "vdtMacroLevelStack.h"

// Reaches the state that the hooks and the reader's steps keep.
class frameSystemValuesProbe {
  public:
    explicit frameSystemValuesProbe(frameConvertPass& pass) : p(pass) {}

#define PROBE_MEMBER(member) \
    auto& member() {         \
        return p.member;     \
    }
    PROBE_MEMBER(mSystemValues)
    PROBE_MEMBER(mInFootnote)
    PROBE_MEMBER(mIterStyleName)
    PROBE_MEMBER(mIterStyleType)
    PROBE_MEMBER(mIterStyleNumber)
    PROBE_MEMBER(mTextRectID)
    PROBE_MEMBER(mTextRectFrames)
    PROBE_MEMBER(mScanInfo)
    PROBE_MEMBER(mInCharStyle)
    PROBE_MEMBER(mCharFormatName)
    PROBE_MEMBER(mCurFontFamily)
    PROBE_MEMBER(mInTable)
    PROBE_MEMBER(mTblTag)
    PROBE_MEMBER(mOverrideProps)
    PROBE_MEMBER(mPrevOverrideProps)
#undef PROBE_MEMBER
    // The table state lives with the pass's tables.
    bool& mInTableCell() {
        return p.mTables.mInTableCell;
    }
    bFloat& mRowWidthSoFar() {
        return p.mTables.mRowWidthSoFar;
    }
    // The list levels and the style data, which the pass keeps in collaborators of its own.
    auto& mLevels() {
        return p.mListLevels.mLevels;
    }
#define PROBE_STYLE_DATA(member)    \
    auto& member() {                \
        return p.mStyleData.member; \
    }
    PROBE_STYLE_DATA(mCommonPgfId)
    PROBE_STYLE_DATA(mCommonSourceTag)
    PROBE_STYLE_DATA(mCommonFontTag)
    PROBE_STYLE_DATA(mCommonNumString)
    PROBE_STYLE_DATA(mStyleData1Text)
    PROBE_STYLE_DATA(mStyleDataText)
    PROBE_STYLE_DATA(mStyleDataFiles)
#undef PROBE_STYLE_DATA
    // The paragraph's link items, which the pass's links keep.
    auto& mMarkerLinks() {
        return p.mLinks.mMarkerLinks;
    }
    auto& mMarkerLinkCount() {
        return p.mLinks.mMarkerLinkCount;
    }

    void fPushElement(const char* tag, const bHashbStringbString& attributes) {
        p.fPushElement(bString(tag), p.CurPgfTag(), attributes);
    }
    // The current paragraph's properties, and a paragraph format of the document's catalog.
    void fSetCurrentPgf(frameProperty::Id id, const char* value) {
        framePropertySet props(*p.mCurPgfProps);
        props.fSet(id, bString(value));
        p.mCurPgfProps = std::make_shared<const framePropertySet>(props);
    }
    void fSetCatalogPgf(const char* tag, frameProperty::Id id, const char* value) {
        auto format = std::make_shared<framePropertySet>();
        format->fSet(id, bString(value));
        p.mPgfCatalog[tag] = format;
    }

  private:
    frameConvertPass& p;
};

namespace {

const char* const kValuesTemplate = R"(charmap Western ISO-8859-1
charmap Greek ISO-8859-7
map font Symbol=Greek
style paragraph Body
style paragraph Note
style character Emphasis
style table Grid
style page Default
  Macro $DATA;
  prop raz:extension html
style graphic Picture
  prop raz:extension gif
user Greeting hello
user Quiet loud
block Footer footer text
map paragraph Body=Body
map character Strong=Emphasis
map table Format A=Grid
)";

// A body paragraph, partly in font Symbol, and an anchored frame holding a text rectangle at
// (0.5, 0.25), 1 x 0.5 inches.
const char* const kValuesDocument = R"(<MIFFile 7.00>
<AFrames <Frame <ID 6> <Unique 600> <TextRect <ID 20> <ShapeRect 0.5" 0.25" 1" 0.5">>>>
<Page <PageType BodyPage> <TextRect <ID 11>>>
<TextFlow <Para <Unique 1> <PgfTag `Body'> <ParaLine <TextRectID 11> <AFrame 6>
 <Font <FFamily `Symbol'>> <String `Hello'>>>>
<TextFlow <Para <Unique 5> <PgfTag `Body'> <ParaLine <TextRectID 20> <String `x'>>>>
)";

using convertpasstest::readAll;

// A project of one document, `name` holding `mif`, whose template is the description.
class frameConvertPassSystemValuesPageTest : public convertpasstest::PassTest {
  protected:
    void fMakeProject(const char* description, const char* name, const char* mif) {
        fixture.scratch.fWrite(name, mif);
        frameTemplateDescription reader;
        bString error;
        ASSERT_TRUE(reader.fRead(description, "t.desc", project, error)) << error.str();
        reader.fApply(project);
        project.fAddNormalDocumentToEnd(mifmaketest::file(fixture.scratch.root + "/" + name));
    }
};

// The document of kValuesDocument, scanned, and a pass over it.
class frameConvertPassSystemValuesTest : public frameConvertPassSystemValuesPageTest {
  protected:
    void SetUp() override {
        fMakeProject(kValuesTemplate, "doc.mif", kValuesDocument);
        bString error;
        ASSERT_TRUE(frameUpdateAllScan(project, error)) << error.str();
        fNewPass();
    }
    void fNewPass() {
        probe.reset();
        pass.reset();
        pass = std::make_unique<frameConvertPass>(project, 1);
        probe = std::make_unique<frameSystemValuesProbe>(*pass);
    }

    // The macro text expanded while style "Body" is expanded over the content "Hello".
    std::string fExpand(const char* text, const char* style = "Body") {
        bString out;
        pass->fAppendStyleData(style, bString("Hello"), true, text, out);
        return out.str();
    }
    // Whether operation 9 has a value for the name.
    bool fHasValue(const char* name) {
        RWCollectable* value = nullptr;
        return pass->fMPDGetSystemMacro(
            bString(name), vdtMacroInfo::sfMacroInfo().fGetMacroID(bString(name)), value);
    }

    std::unique_ptr<frameConvertPass> pass;
    std::unique_ptr<frameSystemValuesProbe> probe;
};

TEST_F(frameConvertPassSystemValuesTest, ValueMacrosFollowThePassState) {
    using Probe = frameSystemValuesProbe;
    const struct {
        const char* text;
        std::function<void(Probe&)> set;
        std::string expected;
    } cases[] = {
        {"$STYLENAME;|$LEVEL;|$LINKNUMBER;|$LINKTOTAL;|$STYLETYPE;|$STYLECLASS;", [](Probe&) {},
         "Body|0|0|0||"},
        {"$INTABLECELL;", [](Probe& s) { s.mInTableCell() = true; }, "1"},
        // A footnote in a table cell is not in the cell.
        {"$INTABLECELL;",
         [](Probe& s) {
             s.mInTableCell() = true;
             s.mInFootnote() = true;
         },
         "0"},
        // Cells of 1.5 and 2.0 inches so far.
        {"$TABLECELLX;", [](Probe& s) { s.mRowWidthSoFar() = bFloat(1.5 + 2.0); }, "5040"},
        // Widths no integer holds saturate; a width that is not a number gives 0.
        {"$TABLECELLX;", [](Probe& s) { s.mRowWidthSoFar() = bFloat(1e300); },
         "9223372036854775807"},
        {"$TABLECELLX;", [](Probe& s) { s.mRowWidthSoFar() = bFloat(-1e300); },
         "-9223372036854775808"},
        {"$TABLECELLX;", [](Probe& s) { s.mRowWidthSoFar() = bFloat(std::nan("")); }, "0"},
        {"$LEVEL;",
         [](Probe& s) {
             s.mLevels()->fPush("Outer", false, false);
             s.mLevels()->fPush("Inner", false, false);
         },
         "2"},
        {"$LINKNUMBER;|$LINKTOTAL;",
         [](Probe& s) {
             for (const char* text : {"a", "b", "c"}) {
                 s.mMarkerLinks().fInsert(frameMarker(text, bFile(), bString()));
             }
             s.mMarkerLinkCount() = 2;
         },
         "2|3"},
        {"$STYLECLASS;|$SOURCESTYLEITERNAME;|$STYLETYPE;|$SOURCESTYLEITERTYPE;|$STYLENUMBER;",
         [](Probe& s) {
             s.mIterStyleName() = "Heading";
             s.mIterStyleType() = "character";
             s.mIterStyleNumber() = "4";
         },
         "Heading|Heading|character|character|4"},
        {"$AUTOTAG;|$PGFNUMBER;|$FRAMESTYLENAME;|$SOURCESTYLENAME;",
         [](Probe& s) {
             s.mCommonPgfId().fInsert("Body", "100001");
             s.mCommonNumString().fInsert("Body", "1.2");
             s.mCommonSourceTag().fInsert("Body", "Heading1");
             s.mCommonFontTag().fInsert("Body", "Strong");
         },
         "100001|1.2|Heading1|Heading1"},
        // While a character style is expanded, its character format is the source.
        {"$FRAMESTYLENAME;",
         [](Probe& s) {
             s.mInCharStyle() = true;
             s.mCommonSourceTag().fInsert("Body", "Heading1");
             s.mCommonFontTag().fInsert("Body", "Strong");
         },
         "Strong"},
        {"$PGFNUMFORMAT;|$PGFTEXT;",
         [](Probe& s) {
             s.fSetCurrentPgf(frameProperty::ePgfNumFormat, "S:<n+>");
             s.mStyleData1Text().fInsert("Body", "Chapter 1");
         },
         "S:<n+>|Chapter 1"},
        {"$SHAPETAG;", [](Probe& s) { s.mTextRectID() = 20; }, "20"},
        {"$CHARSET;|$CHARSETNAME;", [](Probe&) {}, "ISO-8859-1|Western"},
        {"$CHARSET;|$CHARSETNAME;", [](Probe& s) { s.mCurFontFamily() = "Symbol"; },
         "ISO-8859-7|Greek"},
        {"$ELEMENTNAME;", [](Probe& s) { s.fPushElement("Section", bHashbStringbString()); },
         "Section"},
        // SGML_ATTR names its attribute through the attribute iteration.
        {"[$SGML_ATTR;]",
         [](Probe& s) {
             bHashbStringbString attributes;
             attributes.fInsert("id", "s1");
             s.fPushElement("Section", attributes);
             s.mSystemValues().fInsert("SGML_ATTRITERNAME", "id");
         },
         "[s1]"},
        {"[$SGML_ATTR;]",
         [](Probe& s) {
             s.fPushElement("Section", bHashbStringbString());
             s.mSystemValues().fInsert("SGML_ATTRITERNAME", "missing");
         },
         "[]"},
        {"[$CHARUNICODE;|$CHAR;|$PAGENUMBER;]", [](Probe&) {}, "[||]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        fNewPass();
        c.set(*probe);
        EXPECT_EQ(fExpand(c.text), c.expected);
    }
}

TEST_F(frameConvertPassSystemValuesTest, WhatThePassDoesNotKnowHasNoValue) {
    // Before fSetup stores the page numbers, PAGENUMBER has no value at all, not "0".
    EXPECT_FALSE(fHasValue("PAGENUMBER"));
    EXPECT_FALSE(fHasValue("CHARUNICODE"));
    EXPECT_FALSE(fHasValue("CHAR"));
    EXPECT_FALSE(fHasValue("GET_GLOBAL"));
    // The common style data exist only while their style is expanded.
    probe->mCommonPgfId().fInsert("Body", "100001");
    EXPECT_FALSE(fHasValue("AUTOTAG"));
    // The iterated format's type is empty before any iteration.
    EXPECT_TRUE(fHasValue("STYLETYPE"));
    EXPECT_EQ(fExpand("[$STYLETYPE;]"), "[]");
    ASSERT_TRUE(pass->fSetup());
    EXPECT_TRUE(fHasValue("PAGENUMBER"));
}

TEST_F(frameConvertPassSystemValuesTest, ShapeCoordinatesUseTheFramesResolution) {
    probe->mTextRectID() = 20;
    probe->mSystemValues().fInsert("BESTDPI", "96");
    // Without the reader's record of the rectangle's frame there is no value.
    EXPECT_EQ(fExpand("[$SHAPECOORDS;]"), "[]");
    probe->mTextRectFrames().fInsert(bInt(20), bInt(6));
    EXPECT_EQ(fExpand("$SHAPECOORDS;"), "48,24,144,72");

    // A "dpi" attribute on the frame's output file replaces the best resolution.
    vdtExternFile_Data* record = nullptr;
    ASSERT_TRUE(project.fGetAnchoredFrameDataFromObjectID(1, 600, record));
    ASSERT_TRUE(project.SplitFilesInfo().fSetVolatileAttribute(
        record->aOutputFile(), record->UseDOSFileInfo().aValue() != 0, "dpi", "72"));
    EXPECT_EQ(fExpand("$SHAPECOORDS;"), "36,18,108,54");

    // A rectangle no integer holds saturates instead of overflowing.
    probe->mScanInfo()->TextRectGeometry().fDelete(bInt(20));
    probe->mScanInfo()->TextRectGeometry().fInsert(
        bInt(20), frameTextRectInfo(bFloat(-1e300), bFloat(0.5), bFloat(0.0), bFloat(1e300)));
    EXPECT_EQ(fExpand("$SHAPECOORDS;"),
              "-9223372036854775808,36,-9223372036854775808,9223372036854775807");
}

TEST_F(frameConvertPassSystemValuesTest, ANameOfNoMacroGivesItsStyleData) {
    // Style data beyond 1024 bytes is kept in a file.
    const std::string big(2000, 'b');
    pass->fSaveStyleData("Long", bString(big), bString(big));
    pass->fSaveStyleData("Note", bString("saved note"), bString("saved note"));
    // The style being expanded is its content; a user macro or building block comes first.
    probe->mStyleDataText().fInsert("Greeting", "style data");
    EXPECT_EQ(fExpand("$Body;|$Note;|$Nothing;|$Greeting;|$Footer;"),
              "Hello|saved note||hello|footer text");
    EXPECT_EQ(fExpand("$Long;"), big);
    EXPECT_FALSE(fHasValue("Nothing"));
    // The names of ids 101 to 104 are asked for their style data too.
    probe->mStyleDataText().fInsert("TABLEROW", "row data");
    EXPECT_EQ(fExpand("$TABLEROW;"), "row data");
}

TEST_F(frameConvertPassSystemValuesTest, AttributeTestLooksAtTheOpenElementThenTheDefinitions) {
    bHashbStringbString attributes;
    attributes.fInsert("id", "s1");
    probe->fPushElement("Section", attributes);
    bHashbStringbString definition;
    definition.fInsert("alt", "none");
    probe->mScanInfo()->ElementDefs().fInsert("Figure", definition);
    EXPECT_TRUE(pass->fMPDGetIfSGMLAttrExists("Section", "id"));
    EXPECT_TRUE(pass->fMPDGetIfSGMLAttrExists("Figure", "alt"));
    EXPECT_FALSE(pass->fMPDGetIfSGMLAttrExists("Figure", "title"));
    EXPECT_FALSE(pass->fMPDGetIfSGMLAttrExists("Section", "alt"));
    // The default of the current element's definition, through SGML_ATTR.
    probe->fPushElement("Figure", bHashbStringbString());
    probe->mSystemValues().fInsert("SGML_ATTRITERNAME", "alt");
    EXPECT_EQ(fExpand("$SGML_ATTR;"), "none");
    EXPECT_EQ(fExpand("$IF_SGML_ATTR_EXISTS(Figure,alt,yes,no);"), "yes");
}

TEST_F(frameConvertPassSystemValuesTest, OverrideTestComparesWithTheSourceFormat) {
    // In a character style: the open run's or the current Font's own properties.
    probe->mInCharStyle() = true;
    EXPECT_FALSE(pass->fMPDGetIfOverride("font-size"));
    probe->mOverrideProps().fSet(frameProperty::eFontSize, "14pt");
    EXPECT_TRUE(pass->fMPDGetIfOverride("font-size"));
    EXPECT_FALSE(pass->fMPDGetIfOverride("color"));
    probe->mOverrideProps().fClear();
    probe->mPrevOverrideProps().fSet(frameProperty::eColor, "red");
    EXPECT_TRUE(pass->fMPDGetIfOverride("color"));
    EXPECT_FALSE(pass->fMPDGetIfOverride("no-such-property"));

    // In a paragraph style: the paragraph's value against its source format's.
    probe->mInCharStyle() = false;
    probe->mCommonSourceTag().fInsert("Body", "Heading1");
    probe->fSetCatalogPgf("Heading1", frameProperty::eFontSize, "12pt");
    const char* const test = "$IF_OVERRIDE(font-size,yes,no);";
    probe->fSetCurrentPgf(frameProperty::eFontSize, "12pt");
    EXPECT_EQ(fExpand(test), "no");
    probe->fSetCurrentPgf(frameProperty::eFontSize, "14pt");
    EXPECT_EQ(fExpand(test), "yes");
    // A property the source format does not hold is no override; nor is any outside a style.
    EXPECT_EQ(fExpand("$IF_OVERRIDE(color,yes,no);"), "no");
    EXPECT_FALSE(pass->fMPDGetIfOverride("font-size"));
}

TEST_F(frameConvertPassSystemValuesTest, UserMacrosAndStylesInScope) {
    // The document's override of a user macro wins, the empty override included.
    bHashbStringbString overrides;
    overrides.fInsert("Quiet", "");
    vdtFile& document = project.Files().Data().fAt(1);
    document.Macros().fUpdateUserEntries(overrides);
    bString text;
    pass->fMPDGetUserMacro("Greeting", text);
    EXPECT_EQ(text.str(), "hello");
    pass->fMPDGetUserMacro("Quiet", text);
    EXPECT_EQ(text.str(), "");
    EXPECT_EQ(fExpand("[$Quiet;]"), "[]");
    pass->fMPDGetBuildingBlock("Footer", text);
    EXPECT_EQ(text.str(), "footer text");
    pass->fMPDGetBuildingBlock("None", text);
    EXPECT_EQ(text.str(), "");

    bString paragraph("x");
    bString character("x");
    bString table("x");
    pass->fMPDGetCurrentStylesInScope(paragraph, character, table);
    EXPECT_EQ(paragraph.str(), "Body");
    EXPECT_EQ(character.str(), "");
    EXPECT_EQ(table.str(), "");
    probe->mCharFormatName() = "Strong";
    probe->mInTable() = true;
    probe->mTblTag() = "Format A";
    pass->fMPDGetCurrentStylesInScope(paragraph, character, table);
    EXPECT_EQ(character.str(), "Emphasis");
    EXPECT_EQ(table.str(), "Grid");
}

// A file name is the file system's bytes, read as UTF-8 when they are UTF-8 whatever the
// display encoding; a name the charset cannot hold whole is refused, and the macro keeps it.
TEST_F(frameConvertPassSystemValuesTest, FileNamesConvertIntoTheNamedCharset) {
    const struct {
        const char* name;
        const char* charset;
        bool converted;
        const char* expected;
    } cases[] = {
        {"a b.html", "ISO-8859-1", true, "a b.html"},
        {"\xc3\x9c"
         "bersicht.html",
         "UTF-8", true,
         "\xc3\x9c"
         "bersicht.html"},
        {"\xc3\x9c"
         "bersicht.html",
         "ISO-8859-1", true,
         "\xdc"
         "bersicht.html"},
        {"\xe6\xa6\x82\xe8\xa6\x81.html", "SHIFT_JIS", true, "\x8a\x54\x97\x76.html"},
        {"\xe6\xa6\x82\xe8\xa6\x81.html", "ISO-8859-1", false, ""},
    };
    for (const auto& c : cases) {
        bString out;
        EXPECT_EQ(pass->fMPDEncodingConversionFromVDT(c.name, c.charset, out), c.converted)
            << c.name << " " << c.charset;
        EXPECT_EQ(out.str(), c.expected) << c.name << " " << c.charset;
    }
}

TEST_F(frameConvertPassSystemValuesPageTest, AParagraphStyleExpandsItsValues) {
    const char* const hello =
        "<MIFFile 2015>\n<Page <PageType BodyPage> <TextRect <ID 7>>>\n"
        "<TextFlow <Para <Unique 100001> <PgfTag `Body'> <ParaLine <TextRectID 7> "
        "<String `Hello'>>>>\n";
    const char* const description = R"(charmap Western ISO-8859-1
style paragraph Body
  Options 2
  Macro <p>[$STYLENAME;|$Body;|$AUTOTAG;|$FRAMESTYLENAME;|$INTABLECELL;|$LEVEL;|$CHARSET;|$CHARSETNAME;|$Nothing;]</p>
style page Default
  Macro $DATA;
  prop raz:extension html
)";
    fMakeProject(description, "hello.mif", hello);
    bString error;
    ASSERT_TRUE(frameConvertAll(project, error)) << error.str();
    EXPECT_EQ(readAll(fixture.scratch.root + "/project/out/hello.html"),
              "<p>[Body|Hello|100001|Body|0|0|ISO-8859-1|Western|]</p>");
}

}  // namespace
