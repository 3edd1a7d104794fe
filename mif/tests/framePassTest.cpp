// The pass base: its construction, making a document's MIF through the installed engine, and the
// statement steps that keep the shared reading state, driven directly on a probe pass.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <sstream>
#include <vector>

#include "PassTestSupport.h"
#include "passes/framePassEngine.h"
#include "vdtApp.h"

namespace {

using passtest::attributes;
using passtest::PassProject;
using passtest::ProbePass;

// An engine that records what it is asked to make and answers as it is told.
class RecordingEngine : public framePassEngine {
  public:
    // Holds the paths as text, copied when the call comes in. The engine may change the MIF's name
    // afterwards, and the tests need the name it was given.
    struct Call {
        std::string source;
        std::string folder;
        std::string mif;
    };

    // The MIF is both input and output: a name that is given is used again, and a null one is
    // replaced by a name in the folder. The call is recorded before the outcome is decided, so
    // failed calls count too.
    bool fCreateMifFile(const bFile& source, const bFile& folder, bFile& mif,
                        bString& message) override {
        calls.push_back({std::string(source.aAbsPath().view()),
                         std::string(folder.aAbsPath().view()),
                         std::string(mif.aAbsPath().view())});
        if (!succeed) {
            message = "FrameMaker is not running.";
            return false;
        }
        // Only a missing name is filled in, so a document made a second time keeps its file.
        if (mif.aPath().isNull()) {
            mif = bFile(folder, bPathType::eNative, "made.mif", "");
        }
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before its status is read. The folder has to exist by now, as opening a stream
        // does not create it.
        std::ofstream(std::string(mif.aAbsPath().view())) << "<MIFFile 2019>\n";
        // Reads the status again after the write, so that the object handed back knows of the new
        // file.
        mif.QueryStat();
        return true;
    }
    bool fSetConditions(vdtFileSet&, const bInt&, bString&) override { return true; }
    bool fSetXRefFormats(vdtFileSet&, const bInt&, bString&) override { return true; }
    std::unique_ptr<framePass> fNewConvertPass(vdtFileSet&, int, bool) override { return {}; }

    // Set to false before the call to make the engine refuse and give its message.
    bool succeed = true;
    std::vector<Call> calls;
};

// Installs an engine for the life of the test and puts the previous one back.
class InstalledEngine {
  public:
    // sfInstall hands back the engine it replaces, which is kept for the destructor. Declare this
    // after the engine it installs: locals are destroyed in reverse order, so the engine is
    // uninstalled before it goes away.
    explicit InstalledEngine(framePassEngine& engine)
        : previous_(framePassEngine::sfInstall(&engine)) {}
    ~InstalledEngine() { framePassEngine::sfInstall(previous_); }
    // A copy would put the previous engine back a second time, possibly over one installed since.
    InstalledEngine(const InstalledEngine&) = delete;
    InstalledEngine& operator=(const InstalledEngine&) = delete;

  private:
    framePassEngine* previous_;
};

class framePassTest : public PassProject {
  protected:
    ProbePass pass() { return ProbePass(project, 1, none); }

    // Takes the mark off every document, so that marks seen later must come from the step under
    // test.
    void clearMarks() {
        for (int row = 0; row < project.Files().aRows(); ++row) {
            document(row).fSetNeedsConvertScan(false);
        }
    }
    // True for an empty file list as well, so it says something only for a project that has
    // documents.
    bool allMarked() {
        for (int row = 0; row < project.Files().aRows(); ++row) {
            if (!document(row).aNeedsConvertScan()) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(framePassTest, MakingAPassCreatesTheTemporaryFolderAndSurvivesAFileInItsPlace) {
    ASSERT_FALSE(std::filesystem::exists(path("Temp")));
    {
        // The scope ends this pass before the folder is checked, so the folder has to outlast the
        // pass that made it.
        ProbePass made(project, 1, none);
        EXPECT_TRUE(made.aMifReady());
        EXPECT_TRUE(made.mFirstBodyParaPending);
    }
    EXPECT_TRUE(std::filesystem::is_directory(path("Temp")));
    struct stat st {};
    ASSERT_EQ(stat(path("Temp").c_str(), &st), 0);
    // The permissions asked for are 0775 less what the process masks out; a mask of 022, for
    // example, leaves 0755.
    EXPECT_EQ(
        st.st_mode & 0777, 0775 & ~[] {
            // The mask can be read only by setting it, so it is set to 0 for a moment and put
            // straight back.
            const mode_t mask = umask(0);
            umask(mask);
            return mask;
        }());

    std::filesystem::remove(path("Temp"));
    // A plain file now takes the name, so the folder cannot be made. The pass must still be usable
    // and must leave the file as it is.
    writeFile("Temp", "not a folder");
    ProbePass made(project, 1, none);
    EXPECT_TRUE(made.aMifReady());
    EXPECT_EQ(readFile("Temp"), "not a folder");

    // A project without a folder of its own makes no folder where the program runs.
    std::filesystem::remove(path("Temp"));
    const std::filesystem::path start = std::filesystem::current_path();
    // With the project's root as the current folder, a relative "Temp" would land just where the
    // last check looks.
    std::filesystem::current_path(root);
    {
        vdtFileSet homeless;
        homeless.fConstruct();
        ProbePass nowhere(homeless, 0, none);
    }
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow.
    std::filesystem::current_path(start);
    EXPECT_FALSE(std::filesystem::exists(path("Temp")));

    // A row outside the file list binds no document; making its MIF fails with a message.
    ProbePass outside(project, 7, none);
    // Row 7 is beyond the project's files. The constructor accepts it and only the request for a
    // MIF fails.
    EXPECT_FALSE(outside.CreateMif(7));
    EXPECT_FALSE(outside.aError().isNull());
}

TEST_F(framePassTest, AnExistingTemporaryMifIsReadyWithoutTheEngine) {
    RecordingEngine engine;
    InstalledEngine installed(engine);
    writeFile("one.mif", "<MIFFile 2019>\n");
    // Both the name and the file behind it are needed; the next test shows that a name whose file
    // is gone is made again.
    document(1).TempFile() = file("one.mif");
    clearMarks();

    ProbePass made = pass();
    EXPECT_TRUE(made.CreateMif(1));
    EXPECT_TRUE(made.aMifReady());
    EXPECT_TRUE(engine.calls.empty());
    // Making a MIF marks all documents, so a different row than the one asked for shows that
    // nothing was made.
    EXPECT_FALSE(document(2).aNeedsConvertScan());
    EXPECT_FALSE(project.aModified());
}

TEST_F(framePassTest, AMissingMifIsMadeByTheEngineInTheTemporaryFolder) {
    RecordingEngine engine;
    InstalledEngine installed(engine);
    clearMarks();

    ProbePass made = pass();
    EXPECT_TRUE(made.CreateMif(1));
    ASSERT_EQ(engine.calls.size(), 1u);
    EXPECT_EQ(engine.calls[0].source, path("one.fm"));
    EXPECT_EQ(engine.calls[0].folder, path("Temp"));
    // The document has no temporary name yet, so the engine gets an empty one and chooses for
    // itself.
    EXPECT_EQ(engine.calls[0].mif, "");
    EXPECT_EQ(std::string(document(1).TempFile().aAbsPath().view()), path("Temp/made.mif"));
    // Every document is marked for another scan, not just the one whose MIF was made.
    EXPECT_TRUE(allMarked());
    // The document has a new name to keep.
    EXPECT_TRUE(project.aModified());

    // A name that was already there but whose file is gone: made again, nothing new to keep.
    std::filesystem::remove(path("Temp/made.mif"));
    // The first call left the project modified, so the flag is cleared to see whether the second
    // call sets it again.
    project.fSetModified(false);
    clearMarks();
    EXPECT_TRUE(made.CreateMif(1));
    ASSERT_EQ(engine.calls.size(), 2u);
    // The old name is handed to the engine, which is why the document ends up with the same one
    // and the project stays unmodified.
    EXPECT_EQ(engine.calls[1].mif, path("Temp/made.mif"));
    EXPECT_TRUE(allMarked());
    EXPECT_FALSE(project.aModified());
}

TEST_F(framePassTest, AFailureToMakeTheMifKeepsTheEnginesMessage) {
    RecordingEngine engine;
    engine.succeed = false;
    InstalledEngine installed(engine);
    clearMarks();

    ProbePass made = pass();
    EXPECT_FALSE(made.CreateMif(1));
    EXPECT_FALSE(made.aMifReady());
    EXPECT_EQ(made.aError(), "FrameMaker is not running.");
    // The marks are set even when the engine fails, but no name is stored, so the project has
    // nothing to save.
    EXPECT_TRUE(allMarked());
    EXPECT_FALSE(project.aModified());
}

TEST_F(framePassTest, WithoutAnEngineOrInAnotherProgramNothingIsMade) {
    ProbePass made = pass();
    clearMarks();
    EXPECT_FALSE(made.CreateMif(1));
    EXPECT_FALSE(made.aMifReady());
    EXPECT_EQ(made.aError(), "No conversion engine is installed.");
    EXPECT_TRUE(allMarked());

    RecordingEngine engine;
    InstalledEngine installed(engine);
    // The object is not passed to anything; that it exists is what makes the pass see another
    // program. The engine installed above is then not even asked, as its empty list of calls
    // shows.
    vdtApp other(vdtApp::eOtherProgram);
    bFile mif;
    EXPECT_FALSE(made.CreateMifFile(document(1).FileInfo(), mif));
    EXPECT_FALSE(made.aMifReady());
    EXPECT_FALSE(made.aError().isNull());
    EXPECT_TRUE(engine.calls.empty());

    // The stand-in refuses the engine's other requests too.
    framePassEngine::sfInstall(nullptr);
    bString message;
    EXPECT_FALSE(framePassEngine::sfInstalled().fSetConditions(project, bInt(1), message));
    EXPECT_EQ(message, "No conversion engine is installed.");
    EXPECT_FALSE(framePassEngine::sfInstalled().fSetXRefFormats(project, bInt(1), message));
    EXPECT_EQ(framePassEngine::sfInstalled().fNewConvertPass(project, 1, true), nullptr);
    // Puts back the engine that the guard above installed, so the guard finds things as it left
    // them.
    framePassEngine::sfInstall(&engine);
}

TEST_F(framePassTest, ALineKnowsWhetherItsTextRectangleIsOnABodyPageOrInAFrame) {
    ProbePass probe = pass();
    // The context decides what a rectangle's ID is recorded under: the last frame ID inside the
    // frames, the last page type on a page. Each of those therefore has to be given before its
    // rectangles.
    probe.fSetContext(framePass::stAFrames);
    probe.Frame_ID(6);
    probe.TextRect_ID(20);
    probe.fSetContext(framePass::stPage);
    probe.Page_PageType(framePass::kwBodyPage);
    probe.TextRect_ID(11);
    // Rectangle 10 is on a master page, so text in it counts neither as body text nor as frame
    // text.
    probe.Page_PageType(framePass::kwLeftMasterPage);
    probe.TextRect_ID(10);
    probe.fSetContext(framePass::stTextFlow);
    // Another frame ID comes last, so the 6 in the first case has to come from rectangle 20
    // itself.
    probe.Frame_ID(9);

    struct Case {
        int id;
        bool body;
        bool frame;
        int frameId;
    };
    // Each line starts from the flags the one before it left.
    const Case cases[] = {{20, false, true, 6},  {11, true, false, 6}, {10, false, false, 6},
                          {30, false, false, 6}, {20, false, true, 6}, {30, false, false, 6}};
    // One probe runs through all the cases, so each line must set both flags anew. The frame ID is
    // not cleared: lines in rectangles 11, 10 and 30 still show 6, and it means something only
    // while mInFrameText is true.
    for (const Case& c : cases) {
        probe.ParaLine_TextRectID(c.id);
        EXPECT_EQ(probe.mInBodyText, c.body) << c.id;
        EXPECT_EQ(probe.mInFrameText, c.frame) << c.id;
        EXPECT_EQ(probe.mFrameID.aValue(), c.frameId) << c.id;
    }

    // The first frame placed for a rectangle stays; a rectangle on a page in no context counts
    // nowhere.
    probe.fSetContext(framePass::stAFrames);
    // Rectangle 20 is given a second time, now under frame 8, and has to stay with frame 6.
    probe.Frame_ID(8);
    probe.TextRect_ID(20);
    probe.fSetContext(framePass::stTextFlow);
    probe.TextRect_ID(40);
    probe.ParaLine_TextRectID(20);
    EXPECT_EQ(probe.mFrameID.aValue(), 6);
    probe.ParaLine_TextRectID(40);
    EXPECT_FALSE(probe.mInBodyText || probe.mInFrameText);
}

TEST_F(framePassTest, TheFirstBodyParagraphEndsOnlyInBodyText) {
    ProbePass probe = pass();
    probe.fSetContext(framePass::stPage);
    probe.Page_PageType(framePass::kwBodyPage);
    probe.TextRect_ID(11);
    // The rectangle is known to be on a body page, but no line has been placed in it yet, so this
    // paragraph does not count.
    probe.Para_End3();
    EXPECT_TRUE(probe.mFirstBodyParaPending);
    // This sets mInBodyText, which the end of the paragraph goes by.
    probe.ParaLine_TextRectID(11);
    probe.Para_End3();
    EXPECT_FALSE(probe.mFirstBodyParaPending);
}

TEST_F(framePassTest, TheMifVersionDecidesWhetherTextIsUTF8) {
    ProbePass probe = pass();
    EXPECT_EQ(probe.mMIFVersion.aValue(), 0.0);
    EXPECT_FALSE(probe.mMIFTextUTF8);
    const std::pair<double, bool> cases[] = {
        {9.0, true}, {7.0, false}, {8.0, true}, {2019.0, true}, {7.99, false}};
    // The versions go up and down on one probe, so the flag must be turned off again as well as
    // on. The limit is 8.0 itself: 7.99 is still below it.
    for (const auto& [version, utf8] : cases) {
        probe.MIFVersion(version);
        EXPECT_EQ(probe.mMIFVersion.aValue(), version);
        EXPECT_EQ(probe.mMIFTextUTF8, utf8) << version;
    }
}

// The open elements as "tag/scope/counter/attribute names" per element, outermost first.
std::vector<std::string> openElements(const ProbePass& probe) {
    std::vector<std::string> out;
    // The four lists run in parallel and one index names the same element in each. The tags give
    // the length, so the other lists must be at least as long.
    for (std::size_t i = 0; i < probe.mElementTags.entries(); ++i) {
        // The lists hand out untyped entries, and the cast is right only because each list holds a
        // single type: strings for tags and scopes, numbers for counters, maps for attributes.
        std::string entry =
            std::string(static_cast<const bString*>(probe.mElementTags.at(i))->view());
        entry += "/";
        entry += static_cast<const bString*>(probe.mElementScopes.at(i))->view();
        entry +=
            "/" + std::to_string(static_cast<const bInt*>(probe.mElementCounters.at(i))->aValue());
        const auto* map = static_cast<const bHashbStringbString*>(probe.mElementAttributes.at(i));
        // The iterator wants a map it may change, hence the cast; the walk only reads. It gives a
        // null pointer after the last name.
        bHashbStringbStringIter walk(const_cast<bHashbStringbString&>(*map));
        while (const auto* name = static_cast<const bString*>(walk())) {
            entry += "/";
            entry += name->view();
        }
        out.push_back(entry);
    }
    return out;
}

TEST_F(framePassTest, ElementsCloseAtTheirInnermostPositionInEveryList) {
    using Elements = std::vector<std::string>;
    struct Case {
        const char* name;
        std::vector<const char*> pops;
        Elements open;
        const char* innermost;
    };
    // The elements are pushed as A, B, A. Closing A takes the later one, with scope sa2, and
    // closing B takes the middle one and leaves both A's. The scope and attribute names differ per
    // push, so a list that dropped another position than the rest would show. A tag that is not
    // open changes nothing: in the last case the third A is ignored and B still closes.
    const Case cases[] = {
        {"innermost A", {"A"}, {"A/sa/0/a1", "B/sb/0/b1"}, "B"},
        {"not open", {"C"}, {"A/sa/0/a1", "B/sb/0/b1", "A/sa2/0/a2"}, "A"},
        {"out of order", {"B"}, {"A/sa/0/a1", "A/sa2/0/a2"}, "A"},
        {"all", {"A", "B", "A"}, {}, ""},
        {"twice too many", {"A", "A", "A", "B"}, {}, ""},
    };
    for (const Case& c : cases) {
        // A new pass for each case, since the elements left open would otherwise add up.
        ProbePass probe = pass();
        probe.fPushElement("A", "sa", attributes({{"a1", "1"}}));
        probe.fPushElement("B", "sb", attributes({{"b1", "1"}}));
        probe.fPushElement("A", "sa2", attributes({{"a2", "2"}}));
        for (const char* tag : c.pops) {
            probe.fPopElement(tag);
        }
        EXPECT_EQ(openElements(probe), c.open) << c.name;
        EXPECT_EQ(probe.mInnermostElementTag, c.innermost) << c.name;
    }
}

TEST_F(framePassTest, AnElementTakesTheParagraphTagAsItsScopeAndFollowsIt) {
    ProbePass probe = pass();
    probe.Para_PgfTag("Body");
    // The scope is "Body" when the element opens. The tag in the Pgf then replaces the paragraph's
    // tag, and the open element has to change along with it.
    probe.ElementBegin_ETag("Section", attributes({{"id", "s1"}}));
    probe.Pgf_PgfTag("Heading");
    EXPECT_EQ(openElements(probe), std::vector<std::string>{"Section/Heading/0/id"});
    EXPECT_EQ(probe.CurPgfTag(), "Heading");

    // The first line content marks the innermost element as holding content, once.
    probe.Para_Unique1(5);
    // The counter goes from 0 to 1, while the paragraph's unique ID stays as it was.
    probe.ParaLine_SetElementScope();
    EXPECT_EQ(openElements(probe), std::vector<std::string>{"Section/Heading/1/id"});
    EXPECT_EQ(probe.mParaUnique.aValue(), 5);
    probe.ElementEnd_End("Section");
    EXPECT_TRUE(openElements(probe).empty());
}

TEST_F(framePassTest, ElementAttributesMergeUntilTheNextParagraph) {
    ProbePass probe = pass();
    probe.Element_Attrs(attributes({{"id", "1"}, {"lang", "en"}}));
    // The same name again replaces its value and leaves the others, so two entries remain: id with
    // 2 and lang.
    probe.Element_Attrs(attributes({{"id", "2"}}));
    ASSERT_TRUE(probe.mCurElementAttributes.fLookup("id"));
    EXPECT_EQ(probe.mCurElementAttributes.aValue(), "2");
    EXPECT_EQ(probe.mCurElementAttributes.entries(), 2u);
    probe.Para_Unique1(1);
    EXPECT_EQ(probe.mCurElementAttributes.entries(), 0u);

    // A frame's element replaces what the frame had.
    probe.Frame_ID(4);
    // The element is stored under the frame ID given just before. Unlike a paragraph's attributes
    // these are not merged, so a is gone after the second call.
    probe.Frame_Element("Figure", attributes({{"a", "1"}}));
    probe.Frame_Element("Graphic", attributes({{"b", "2"}}));
    ASSERT_TRUE(probe.mFrameElementTags.fLookup(4));
    EXPECT_EQ(probe.mFrameElementTags.aValue(), "Graphic");
    ASSERT_TRUE(probe.mFrameElementAttributes.fLookup(4));
    EXPECT_TRUE(probe.mFrameElementAttributes.aValue().fContains("b"));
    EXPECT_FALSE(probe.mFrameElementAttributes.aValue().fContains("a"));
}

TEST_F(framePassTest, AParagraphsScopeIsItsOpenElementsFromItsFirstLineContent) {
    // Set before the pass is made, as it is for each pass in this test.
    project.Options().UsesElementsForParagraphs() = 1;
    {
        ProbePass probe = pass();
        probe.fPushElement("A", "", bHashbStringbString());
        probe.fPushElement("B", "", bHashbStringbString());
        probe.Para_Unique1(1);
        probe.Para_PgfTag("Body");
        EXPECT_EQ(probe.CurParaScopeTag(), "Body");
        probe.ParaLine_SetElementScope();
        // The tags are joined from the outermost in, with a colon between them. Until the first
        // content arrived, the scope was the paragraph tag.
        EXPECT_EQ(probe.CurParaScopeTag(), "A:B");
        // Later content of the paragraph leaves it; the next paragraph keeps it until its own
        // first content.
        probe.fPopElement("B");
        // B is closed by now, but this is the same paragraph, so the scope is not worked out
        // again.
        probe.ParaLine_SetElementScope();
        EXPECT_EQ(probe.CurParaScopeTag(), "A:B");
        probe.Para_Unique1(2);
        EXPECT_EQ(probe.CurParaScopeTag(), "A:B");
        probe.ParaLine_SetElementScope();
        EXPECT_EQ(probe.CurParaScopeTag(), "A");
        // No element open at the first content: the paragraph tag.
        probe.fPopElement("A");
        probe.Para_Unique1(3);
        probe.ParaLine_SetElementScope();
        EXPECT_EQ(probe.CurParaScopeTag(), "Body");
    }

    // A template that maps elements itself, or a project that does not use them, keeps the
    // paragraph tag.
    passtest::addBuildingBlock(project, "BZElement");
    // The block added above stays in the project, so it has to come after the first half, which
    // needs scopes made from elements.
    for (const int uses : {1, 0}) {
        project.Options().UsesElementsForParagraphs() = uses;
        ProbePass probe = pass();
        probe.fPushElement("A", "", bHashbStringbString());
        probe.fPushElement("B", "", bHashbStringbString());
        probe.Para_Unique1(1);
        probe.Para_PgfTag("Body");
        probe.ParaLine_SetElementScope();
        EXPECT_EQ(probe.CurParaScopeTag(), "Body") << uses;
    }
}

TEST_F(framePassTest, TablesKeepTheirFirstTagAndUniqueForTheirAnchors) {
    ProbePass probe = pass();
    probe.Para_Unique1(9);
    probe.Tbl_TblID(3);
    // Starting a table clears the unique ID of the paragraph before it, so table content is not
    // taken for part of that paragraph.
    EXPECT_EQ(probe.mParaUnique.aValue(), 0);
    probe.Tbl_TblTag1("T1");
    probe.Tbl_Unique0(77);
    EXPECT_TRUE(probe.mInTable);
    probe.Tbl_End2();
    probe.Tbl_TblID(3);
    probe.Tbl_TblTag1("T2");
    probe.Tbl_Unique0(78);
    // The second table with ID 3 is current under its own tag, but the maps that anchors read keep
    // what came first: T1 and 77.
    EXPECT_EQ(probe.mTblTag, "T2");
    ASSERT_TRUE(probe.mTblTags.fLookup(3));
    EXPECT_EQ(probe.mTblTags.aValue(), "T1");
    ASSERT_TRUE(probe.mTblUniques.fLookup(3));
    EXPECT_EQ(probe.mTblUniques.aValue().aValue(), 77);
    probe.Tbl_End2();
    EXPECT_FALSE(probe.mInTable);

    // An anchor has only the ID, so the tag and the unique ID come from the maps. The table must
    // have been read before its anchor.
    probe.ParaLine_ATbl0(3);
    EXPECT_EQ(probe.mTblID.aValue(), 3);
    EXPECT_EQ(probe.mTblTag, "T1");
    EXPECT_EQ(probe.mTblUnique.aValue(), 77);
    // Outside a table there is nothing to come back to.
    probe.ParaLine_ATbl2();
    EXPECT_EQ(probe.mTblID.aValue(), 3);
    EXPECT_EQ(probe.mEnclosingTblID.aValue(), 0);
}

TEST_F(framePassTest, ATableAnchoredInACellIsCurrentOnlyForItsAnchor) {
    ProbePass probe = pass();
    probe.Tbl_TblID(3);
    probe.Tbl_TblTag1("T1");
    probe.Tbl_Unique0(77);
    probe.Tbl_End2();

    // Table 4 gets no Tbl_End2, so it is still being read when the anchor for table 3 arrives in
    // one of its cells.
    probe.Tbl_TblID(4);
    probe.Tbl_TblTag1("T4");
    probe.Tbl_Unique0(88);
    probe.ParaLine_ATbl0(3);
    EXPECT_EQ(probe.mTblID.aValue(), 3);
    EXPECT_EQ(probe.mTblTag, "T1");
    EXPECT_EQ(probe.mTblUnique.aValue(), 77);
    // The table being read is remembered here for the time of the anchor; 0 means there is none to
    // go back to.
    EXPECT_EQ(probe.mEnclosingTblID.aValue(), 4);
    probe.ParaLine_ATbl1(3);
    probe.ParaLine_ATbl2();
    // All three values return together, and table 4 goes on as if the anchor had not been there.
    EXPECT_EQ(probe.mTblID.aValue(), 4);
    EXPECT_EQ(probe.mTblTag, "T4");
    EXPECT_EQ(probe.mTblUnique.aValue(), 88);
    EXPECT_EQ(probe.mEnclosingTblID.aValue(), 0);
    EXPECT_TRUE(probe.mInTable);

    // An anchor to a table not read yet changes only the id; a second anchor before the first
    // one's end still comes back to the table being read.
    probe.ParaLine_ATbl0(5);
    // Table 5 is current at this point. Saving it as the enclosing table would lose table 4, so an
    // ID that is already saved is left alone.
    probe.ParaLine_ATbl0(3);
    EXPECT_EQ(probe.mEnclosingTblID.aValue(), 4);
    probe.ParaLine_ATbl2();
    EXPECT_EQ(probe.mTblID.aValue(), 4);
    EXPECT_EQ(probe.mTblTag, "T4");
}

using frameTracePassTest = PassProject;

TEST_F(frameTracePassTest, LinesNameTheOperationAndWriteEachArgumentAfterATab) {
    const bFile file(bPathType::eNative, "/tmp/a b.mif", "");
    frameTracePass trace(project, 0, file);
    // A bool is written as 0 or 1 and an enumerator as its number, so a change in the order of the
    // enumerators changes the expected lines.
    trace.Frame_End(5, false, framePass::kwBelow, framePass::kwLeft);
    // Tabs separate the arguments, so one inside a string is escaped; the backslash is doubled to
    // keep the escapes readable back.
    trace.ParaLine_String(bString("a\tb\\"));
    // Bytes outside printable ASCII are written one by one in hex, so a UTF-8 letter of two bytes
    // gives two escapes.
    trace.ParaLine_String(bString("\x01\x7f\xc3\xa9\r\n"));
    // Coordinates are written with six decimals even when given as whole numbers: 10 becomes
    // 10.000000.
    trace.TextRect_ShapeRect(2, 1.5, -0.25, 0, 10);
    // Sets are written in byte order, capitals first, whatever the order of insertion. The bar
    // joins the members, so a bar or an equals sign inside one is escaped.
    bSetbString tags;
    for (const char* tag : {"b", "a|=", "B"}) {
        tags.fInsert(bString(tag));
    }
    trace.Conditional_End(tags);
    // A map is written sorted by name, as name=value pairs. The same escapes keep an equals sign
    // in a name from being read as the separator.
    trace.ElementDef_End("Sec", attributes({{"z", "1"}, {"a=b", "x|y"}}), "Body");
    // An empty set still counts as an argument, so the line keeps its tab with nothing after it.
    trace.Conditional_End(bSetbString());
    trace.ElementEnd_Begin(framePass::stParaLine);
    EXPECT_TRUE(trace.fSetup());
    // Both calls give the same object, and each adds a line. With the call below, that makes the
    // three FileToScan lines at the end of the list.
    EXPECT_EQ(&trace.FileToScan(), &trace.FileToScan());
    EXPECT_EQ(trace.FileToScan().aAbsPath(), "/tmp/a b.mif");

    const std::vector<std::string> expected = {
        "Frame_End\t5\t0\t25\t6",
        "ParaLine_String\ta\\tb\\\\",
        "ParaLine_String\t\\x01\\x7f\\xc3\\xa9\\r\\n",
        "TextRect_ShapeRect\t2\t1.500000\t-0.250000\t0.000000\t10.000000",
        "Conditional_End\tB|a\\x7c\\x3d|b",
        "ElementDef_End\tSec\ta\\x3db=x\\x7cy|z=1\tBody",
        "Conditional_End\t",
        "ElementEnd_Begin\t39",
        "fSetup",
        "FileToScan",
        "FileToScan",
        "FileToScan",
    };
    EXPECT_EQ(trace.aLines(), expected);
}

TEST_F(frameTracePassTest, LinesGoToTheStreamWhenOneIsGiven) {
    std::ostringstream out;
    // With a stream given, each line goes there with a newline after it, and aLines stays empty.
    frameTracePass trace(project, 0, bFile(), &out);
    trace.Para_Unique2(12);
    // Without arguments the line is the bare name, with no tab. Results are not written either, as
    // the line for fCleanup shows.
    trace.Tbl_End();
    EXPECT_TRUE(trace.fCleanup());
    EXPECT_EQ(out.str(), "Para_Unique2\t12\nTbl_End\nfCleanup\n");
    EXPECT_TRUE(trace.aLines().empty());
}

}  // namespace
