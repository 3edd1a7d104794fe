// The iterators the pass serves the macro processor (LINKDATA, SGML_ATTRITER, STYLEITER,
// SOURCESTYLEITER) and the renaming of the output file being written (SET_FILENAME). The state
// the hooks would build (marker link items, open elements, the format catalogs, the reader in a
// frame's text) is set directly; the renaming runs on the project's folders with the files
// present.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ConvertPassTestSupport.h"
#include "document/vdtExternFile_Data.h"
#include "naming/vdtSplitFilesInfo.h"
#include "passes/framePassInfo.h"

namespace {

const char* const kIteratorsTemplate = R"(style paragraph Body
style page Default
  Macro $DATA;
  prop raz:extension htm
style graphic Picture
  prop raz:extension gif
user Numbered [$LINKNUMBER;:$LINKTAG;]
user Linked ($LINKCONTEXT;>$LINKFILE;)
user Broken [$LINKTAG;$IF_EQ(a);]
user Attribute [$SGML_ATTRITERNUMBER;/$SGML_ATTRITERTOTAL;:$SGML_ATTRITERNAME;=$SGML_ATTRITERVALUE;]
user Outer {$SGML_ATTRITERNAME;|$SGML_ATTRITER(Inner);|$SGML_ATTRITERNAME;}
user Inner -
user Format [$SOURCESTYLEITERNUMBER;:$SOURCESTYLEITERTYPE;:$SOURCESTYLEITERNAME;]
user Style [$STYLENUMBER;:$STYLETYPE;:$STYLECLASS;]
)";

// A body paragraph that anchors frame 6 (Unique 600), whose text rectangle is 20.
const char* const kDocument = R"(<MIFFile 7.00>
<AFrames <Frame <ID 6> <Unique 600> <TextRect <ID 20> <ShapeRect 0.5" 0.25" 1" 0.5">>>>
<Page <PageType BodyPage> <TextRect <ID 11>>>
<TextFlow <Para <Unique 1> <PgfTag `Body'> <ParaLine <TextRectID 11> <AFrame 6>
 <String `Hello'>>>>
)";

using Probe = frameConvertPassProbe;
using convertpasstest::readAll;

// The pieces of an iteration's output "[a][b][c]": "a", "b", "c".
std::vector<std::string> items(const std::string& output) {
    std::vector<std::string> found;
    std::size_t at = 0;
    while ((at = output.find('[', at)) != std::string::npos) {
        const std::size_t end = output.find(']', at);
        found.push_back(output.substr(at + 1, end - at - 1));
        at = end;
    }
    return found;
}

class frameConvertPassIteratorsTest : public convertpasstest::PassTest {
  protected:
    void SetUp() override {
        project.Options().fSetGraphicsDir(
            mifmaketest::folder(fixture.scratch.fFolder("project/out/images")));
        fMake(kIteratorsTemplate, kDocument);
        pass = std::make_unique<frameConvertPass>(project, 1);
        app.logged.clear();
    }

    // The macro text expanded while style "Body" is expanded over the content "Hello".
    std::string fExpand(const char* text) {
        bString out;
        pass->fAppendStyleData("Body", bString("Hello"), true, text, out);
        return out.str();
    }
    std::string fValue(const char* name) {
        bHashbStringbString& values = Probe::systemValues(*pass);
        return values.fLookup(bString(name)) ? values.aValue().str() : "-";
    }
    std::string fFileMacro(const char* name) {
        bHashbStringbFile& files = Probe::fileMacros(*pass);
        return files.fLookup(bString(name)) ? files.aValue().basename().str() : "-";
    }
    std::string fPath(const std::string& name) const {
        return fixture.scratch.root + "/project/" + name;
    }
    // The page record of the document's first page, and the image record of frame 6.
    vdtExternFile_Data& fPage() {
        vdtExternFile_Data* record = nullptr;
        EXPECT_TRUE(project.fGetNewFileData(1, 0, record));
        return *record;
    }
    vdtExternFile_Data& fImage() {
        vdtExternFile_Data* record = nullptr;
        EXPECT_TRUE(project.fGetAnchoredFrameDataFromObjectID(1, 600, record));
        return *record;
    }
    // Gives a record a name, as a template or the user would have, and writes its file.
    void fName(vdtExternFile_Data& record, const std::string& path) {
        project.SplitFilesInfo().fReplaceRegAndDOSPath(path, project.fOutputFolder(), record);
        fixture.scratch.fWrite("project/out/" + path, "old");
    }
    static std::string fAbs(const vdtExternFile_Data& record) {
        return record.aOutputFile().aAbsPath().str();
    }

    std::unique_ptr<frameConvertPass> pass;
};

TEST_F(frameConvertPassIteratorsTest, LinkDataExpandsEachMarkerLinkAndPutsTheValuesBack) {
    ASSERT_TRUE(pass->fSetup());
    // Without link items nothing is expanded.
    EXPECT_EQ(fExpand("$LINKDATA(Numbered);"), "");

    Probe::systemValues(*pass).fLookup(bString("LINKTAG"));
    Probe::systemValues(*pass).aValue() = "old-tag";
    Probe::systemValues(*pass).fLookup(bString("LINKCONTEXT"));
    Probe::systemValues(*pass).aValue() = "old-context";
    Probe::fileMacros(*pass).fLookup(bString("LINKFILE"));
    Probe::fileMacros(*pass).aValue() = bFile(bPathType::eNative, fPath("out/old.htm"), "");
    for (const char* target : {"a", "b", "c"}) {
        Probe::markerLinks(*pass).fInsert(frameMarker(
            bString(std::string("text ") + target),
            bFile(bPathType::eNative, fPath(std::string("out/") + target + ".htm"), ""), target));
    }
    Probe::markerLinkCount(*pass) = 3;

    EXPECT_EQ(fExpand("$LINKDATA(Numbered);"), "[1:a][2:b][3:c]");
    const std::string linked = fExpand("$LINKDATA(Linked);");
    EXPECT_NE(linked.find("(text a>"), std::string::npos) << linked;
    EXPECT_LT(linked.find("a.htm)"), linked.find("b.htm)")) << linked;
    EXPECT_LT(linked.find("b.htm)"), linked.find("c.htm)")) << linked;
    // An item's text that reports an error is expanded for every item all the same, and the
    // values come back just as well.
    app.logged.clear();
    EXPECT_EQ(fExpand("$LINKDATA(Broken);"), "[a][b][c]");
    EXPECT_EQ(fLog(), (std::vector<std::string>{"2 Invalid macro 'IF_EQ' encountered.  Incorrect "
                                                "number of parameters encountered."}));
    EXPECT_EQ(fExpand("$LINKNUMBER;|$LINKTAG;|$LINKCONTEXT;|$LINKTOTAL;"),
              "3|old-tag|old-context|3");
    EXPECT_EQ(fFileMacro("LINKFILE"), "old.htm");
}

TEST_F(frameConvertPassIteratorsTest, LinkDataSetsOnlyTheValuesTheDocumentHas) {
    // Before the document's values exist, an item sets none of them and leaves none behind.
    Probe::markerLinks(*pass).fInsert(frameMarker("t", bFile(), "a"));
    EXPECT_EQ(fExpand("$LINKDATA(Numbered);"), "[1:]");
    EXPECT_EQ(fValue("LINKTAG"), "-");
    EXPECT_EQ(fFileMacro("LINKFILE"), "-");
}

TEST_F(frameConvertPassIteratorsTest, AttributeIterationMergesTheElementOverItsDefinition) {
    // No element is open: nothing is expanded and no value is set.
    EXPECT_EQ(fExpand("$SGML_ATTRITER(Attribute);"), "");
    EXPECT_EQ(fValue("SGML_ATTRITERTOTAL"), "-");

    bHashbStringbHbSbS& definitions = Probe::scanInfo(*pass)->ElementDefs();
    bHashbStringbString defaults;
    defaults.fInsert("id", "default-id");
    defaults.fInsert("kind", "chapter");
    definitions.fInsert("Section", defaults);
    bHashbStringbString own;
    own.fInsert("id", "s1");
    own.fInsert("lang", "en");
    pass->fPushElement("Section", "Body", own);

    const std::vector<std::string> found = items(fExpand("$SGML_ATTRITER(Attribute);"));
    ASSERT_EQ(found.size(), 3u);
    std::set<std::string> attributes;
    for (std::size_t at = 0; at < found.size(); ++at) {
        const std::string head = std::to_string(at + 1) + "/3:";
        ASSERT_EQ(found[at].rfind(head, 0), 0u) << found[at];
        attributes.insert(found[at].substr(head.size()));
    }
    EXPECT_EQ(attributes, (std::set<std::string>{"id=s1", "kind=chapter", "lang=en"}));
    // An iteration nested in another gives the outer one its values back.
    const std::string nested = fExpand("$SGML_ATTRITER(Outer);");
    for (const char* attribute : {"id", "kind", "lang"}) {
        EXPECT_NE(nested.find(std::string("{") + attribute + "|---|" + attribute + "}"),
                  std::string::npos)
            << nested;
    }
    for (const char* name :
         {"SGML_ATTRITERTOTAL", "SGML_ATTRITERNUMBER", "SGML_ATTRITERNAME", "SGML_ATTRITERVALUE"}) {
        EXPECT_EQ(fValue(name), "-") << name;
    }
}

TEST_F(frameConvertPassIteratorsTest, FormatIterationVisitsParagraphsThenOtherCharacterFormats) {
    // Without formats nothing is expanded.
    EXPECT_EQ(fExpand("$SOURCESTYLEITER(Format);"), "");
    bHashbStringbString size;
    size.fInsert("font-size", "12pt");
    for (const char* format : {"Body", "Heading"}) {
        framePassInfo::fAddPgfFormat(project, format, size);
    }
    for (const char* format : {"Emphasis", "Body"}) {
        framePassInfo::fAddFontFormat(project, format, size);
    }
    for (const char* text : {"$SOURCESTYLEITER(Format);", "$STYLEITER(Style);"}) {
        SCOPED_TRACE(text);
        const std::vector<std::string> found = items(fExpand(text));
        ASSERT_EQ(found.size(), 3u);
        // The paragraph formats come in their catalog's order, numbered as they come.
        const std::string head = "1:paragraph:";
        ASSERT_EQ(found[0].rfind(head, 0), 0u) << found[0];
        ASSERT_EQ(found[1].rfind("2:paragraph:", 0), 0u) << found[1];
        EXPECT_EQ(
            (std::set<std::string>{found[0].substr(head.size()), found[1].substr(head.size())}),
            (std::set<std::string>{"Body", "Heading"}));
        EXPECT_EQ(found[2], "3:character:Emphasis");
        // Afterwards the name is empty, the type stays and the number keeps its last value.
        EXPECT_EQ(fExpand("$STYLETYPE;|$STYLECLASS;|$SOURCESTYLEITERNUMBER;"), "character||3");
        EXPECT_EQ(Probe::iterStyleProps(*pass), nullptr);
    }
}

TEST_F(frameConvertPassIteratorsTest, SetFilenameRenamesTheCurrentPage) {
    ASSERT_TRUE(pass->fSetup());
    fName(fPage(), "page12.htm");
    fExpand("@SET_FILENAME(chapter.intro);");
    EXPECT_EQ(fAbs(fPage()), fPath("out/chapter.intro.htm"));
    EXPECT_FALSE(std::filesystem::exists(fPath("out/page12.htm")));
    for (const char* name : {"FILE", "PAGE", "NEWFILE"}) {
        EXPECT_EQ(fFileMacro(name), "chapter.intro.htm") << name;
    }

    // The name already in use changes nothing: the file stays.
    fixture.scratch.fWrite("project/out/chapter.intro.htm", "written");
    fExpand("@SET_FILENAME(chapter.intro);");
    EXPECT_EQ(fAbs(fPage()), fPath("out/chapter.intro.htm"));
    EXPECT_EQ(readAll(fPath("out/chapter.intro.htm")), "written");
    // An empty name names no file.
    fExpand("@SET_FILENAME();");
    EXPECT_EQ(fAbs(fPage()), fPath("out/chapter.intro.htm"));
}

TEST_F(frameConvertPassIteratorsTest, SetFilenameBeforeTheFirstPageChangesNothing) {
    fName(fPage(), "page12.htm");
    fExpand("@SET_FILENAME(chapter.intro);");
    EXPECT_EQ(fAbs(fPage()), fPath("out/page12.htm"));
    EXPECT_EQ(readAll(fPath("out/page12.htm")), "old");
}

TEST_F(frameConvertPassIteratorsTest, SetFilenameInAFramesTextRenamesItsImage) {
    ASSERT_TRUE(pass->fSetup());
    fName(fPage(), "page12.htm");
    fName(fImage(), "images/frame.gif");
    Probe::setFrameText(*pass, 6);
    fExpand("@SET_FILENAME(figure.one);");
    EXPECT_EQ(fAbs(fImage()), fPath("out/images/figure.one.gif"));
    EXPECT_EQ(fImage().aOutputFile().aPath().str(), "images/figure.one.gif");
    EXPECT_FALSE(std::filesystem::exists(fPath("out/images/frame.gif")));
    EXPECT_EQ(fFileMacro("FILE"), "figure.one.gif");
    EXPECT_EQ(fAbs(fPage()), fPath("out/page12.htm"));

    // A frame the scan knows without an image record in the project renames nothing, not even
    // the page.
    Probe::scanInfo(*pass)->FrameUniques().fInsert(bInt(7), bInt(700));
    Probe::setFrameText(*pass, 7);
    fExpand("@SET_FILENAME(other);");
    EXPECT_EQ(fAbs(fImage()), fPath("out/images/figure.one.gif"));
    EXPECT_EQ(fAbs(fPage()), fPath("out/page12.htm"));
    EXPECT_EQ(readAll(fPath("out/page12.htm")), "old");

    // In a text frame the scan does not know, the page is renamed.
    Probe::setFrameText(*pass, 8);
    fExpand("@SET_FILENAME(other);");
    EXPECT_EQ(fAbs(fPage()), fPath("out/other.htm"));
}

TEST_F(frameConvertPassIteratorsTest, SetFilenameRemovesOnlyInsideTheProjectsFolders) {
    ASSERT_TRUE(pass->fSetup());
    // The page in use is a link to a file outside the project's folders: the link goes, the
    // file stays.
    fName(fPage(), "page12.htm");
    const std::string outside = fixture.scratch.fWrite("elsewhere.htm", "keep");
    std::filesystem::remove(fPath("out/page12.htm"));
    ASSERT_EQ(::symlink(outside.c_str(), fPath("out/page12.htm").c_str()), 0);
    fExpand("@SET_FILENAME(chapter.intro);");
    EXPECT_FALSE(std::filesystem::is_symlink(fPath("out/page12.htm")));
    EXPECT_EQ(readAll(outside), "keep");

    // A name that leads out of the output folder is refused with a message: the page keeps
    // its name.
    app.logged.clear();
    fExpand("@SET_FILENAME(../loose);");
    EXPECT_EQ(fAbs(fPage()), fPath("out/chapter.intro.htm"));
    EXPECT_EQ(fLog(), std::vector<std::string>{
                          "2 The file name ../loose leads out of its folder and was refused."});

    // A page a record names outside (a damaged project) is left there by the next rename.
    fName(fPage(), "page12.htm");
    project.SplitFilesInfo().fReplaceRegAndDOSPath("../loose.htm", project.fOutputFolder(),
                                                   fPage());
    fixture.scratch.fWrite("project/loose.htm", "written there");
    fExpand("@SET_FILENAME(back);");
    EXPECT_EQ(fAbs(fPage()), fPath("out/back.htm"));
    EXPECT_EQ(readAll(fPath("loose.htm")), "written there");
}

}  // namespace
