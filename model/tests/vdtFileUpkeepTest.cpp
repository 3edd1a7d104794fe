// A document's upkeep: where it splits into page files, whether its temporary MIF may be used
// again, what FrameMaker must apply first, and which files its removals reach.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <utime.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "ModelDocumentFixtures.h"
#include "ModelTestSupport.h"
#include "containers/vdtSelection_StyleSets.h"
#include "project/vdtFileSet.h"

namespace {

namespace fs = std::filesystem;
using T = vdtFSToken;
using namespace modeltest;

// Feeds the paragraphs to fDoesPageSplit() one after the other and returns the places that split,
// counted from 1. previousPlain starts false and is handed to each call again, as it carries what
// the paragraph before was like; it must not be reset inside the loop.
std::vector<int> splits(const std::vector<int>& options) {
    vdtStyle_Data style;
    style.fConstruct();
    std::vector<int> found;
    bool previousPlain = false;
    for (std::size_t i = 0; i < options.size(); ++i) {
        style.Options().aValue() = options[i];
        if (vdtFile::fDoesPageSplit(style, i > 0, previousPlain)) {
            found.push_back(static_cast<int>(i + 1));
        }
    }
    return found;
}

TEST(vdtFileUpkeepTest, PagesSplitAtTheirStylesParagraphs) {
    // In the first row, paragraph 1 cannot split, 2 follows another heading, 3 is plain, and 4 is
    // a heading after plain text, so only 4 splits. In the fourth row, 2 and 5 each follow a plain
    // paragraph, while 3 follows a heading.
    const struct {
        std::vector<int> options;
        std::vector<int> splits;
    } cases[] = {
        {{0x40, 0x40, 0, 0x40}, {4}},  // a run of headings splits once, after plain text
        {{0x08, 0x08}, {2}},           // every paragraph but the first
        {{0x08}, {}},                  // the first paragraph never splits
        {{0, 0x40, 0x40, 0, 0x48}, {2, 5}},
        {{0, 0x08, 0x40}, {2}},    // after a 0x08 paragraph, 0x40 does not split
        {{0, 0, 0x10, 0x20}, {}},  // other bits are not split bits
        {{}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splits(c.options), c.splits) << ::testing::PrintToString(c.options);
    }
}

TEST(vdtFileUpkeepTest, TheScanGetsOnePageFilePerSplit) {
    vdtSelection_StyleSets sets;
    sets.fConstruct();
    vdtStyleSet& set = sets.Data().fAt(0);
    addStyle(set, T::eParagraphs, "Body");
    addStyle(set, T::eParagraphs, "Chapter");
    // The lookup selects the entry that fValue() changes on the next line, so the two belong
    // together.
    set.Paragraphs().Hash().fLookup("Chapter");
    // With this bit a Chapter paragraph starts a page when it follows plain text, as in the test
    // above. Body keeps its options and does not split.
    set.Paragraphs().Hash().fValue().Options().aValue() = 0x40;
    std::unique_ptr<vdtFile> document(newDocument("/docs/a.fm"));
    document->fSetAliases(sets, vdtRemovalFolders());
    const auto names = [&document] {
        std::vector<std::string> found;
        const vdtList_NameTypeList& pages = document->aScan().Files().NewFiles();
        for (std::size_t i = 0; i < pages.entries(); ++i) {
            found.emplace_back(pages.fAt(static_cast<int>(i)).Name().view());
        }
        return found;
    };

    // Two Body paragraphs contain no split, which still gives one page file, named "0".
    for (const char* paragraph : {"Body", "Body"}) {
        document->aScan().ParaCounts().fInsert(bString(paragraph));
    }
    document->fInsertNewFile(7);  // the list is rebuilt, not added to
    document->fSyncNewFiles();
    EXPECT_EQ(names(), std::vector<std::string>{"0"});

    // These are added to the two Body paragraphs already counted. The sequence is Body, Body,
    // Chapter, Chapter, Body, Chapter, which splits at the third and the sixth paragraph and so
    // gives three pages.
    for (const char* paragraph : {"Chapter", "Chapter", "Body", "Chapter"}) {
        document->aScan().ParaCounts().fInsert(bString(paragraph));
    }
    document->fSyncNewFiles();
    EXPECT_EQ(names(), (std::vector<std::string>{"0", "1", "2"}));
}

// Both halves compare what the document wants with what the scan found. FrameMaker has work to do
// only where they differ, and an empty scan gives it none.
TEST(vdtFileUpkeepTest, FrameMakerAppliesConditionsAndFormatsThatDiffer) {
    std::unique_ptr<vdtFile> document(newDocument("/docs/a.fm"));
    vdtConditions& groups = document->Conditions();
    groups.Show().fInsertData(new bString("Draft"), new bInt(0));
    groups.Hide().fInsertData(new bString("Old"), new bInt(0));
    bHash& scanned = document->aScan().Conditions();
    // Replaces the state of one condition, where 1 is shown and 0 is hidden. The old entry is
    // removed first so that the new state is the one a lookup finds.
    const auto scan = [&scanned](const char* name, int state) {
        const bString key(name);
        scanned.removeAndDestroy(&key);
        scanned.insertKeyAndValue(new bString(name), new bInt(state));
    };
    EXPECT_FALSE(document->fNeedToSetConditions()) << "nothing scanned";
    scan("Draft", 1);
    scan("Old", 0);
    EXPECT_FALSE(document->fNeedToSetConditions());
    scan("Draft", 0);
    EXPECT_TRUE(document->fNeedToSetConditions()) << "shown, but hidden in the document";
    scan("Draft", 1);
    scan("Old", 1);
    EXPECT_TRUE(document->fNeedToSetConditions()) << "hidden, but shown in the document";
    // Old goes back to hidden, as the document wants it, so that New is the only reason left for
    // the next answer.
    scan("Old", 0);
    scan("New", 1);
    EXPECT_TRUE(document->fNeedToSetConditions()) << "in neither group";

    // The comparison is not symmetric. An empty wanted format accepts a single blank as found, but
    // a wanted blank does not accept an empty one.
    const struct {
        const char* wanted;
        const char* found;
        bool needed;
    } formats[] = {
        {"", " ", false},
        {"", "x", true},
        {"", "", false},
        {"<$paratext>", "<$paratext>", false},
        {"<$paratext>", "<$pagenum>", true},
        {" ", "", true},
    };
    for (const auto& c : formats) {
        SCOPED_TRACE(std::string("wanted '") + c.wanted + "' found '" + c.found + "'");
        std::unique_ptr<vdtFile> formatted(newDocument("/docs/b.fm"));
        formatted->aXRefFormats().fInsert("See", c.wanted);
        formatted->aScan().XRefFormats().insertKeyAndValue(new bString("See"),
                                                           new bString(c.found));
        // A format that the scan finds but the document does not define gives nothing to apply. It
        // is present in every case and must not count, not even as a name in the list below.
        formatted->aScan().XRefFormats().insertKeyAndValue(new bString("Unknown"),
                                                           new bString("?"));
        EXPECT_EQ(formatted->fNeedToSetXRefFormats(), c.needed);
        // The formats that make it hold are named, and only they.
        bSlistbString names;
        formatted->fDifferingXRefFormats(names);
        EXPECT_EQ(names.entries(), c.needed ? 1u : 0u);
        EXPECT_TRUE(!c.needed || names.fContains(bString("See")));
    }
}

class vdtFileTempTest : public filetest::ScratchDir {
  protected:
    void SetUp() override {
        filetest::ScratchDir::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        fs::create_directories(root + "/temp");
        fs::create_directories(root + "/out");
        write("/a.fm");
        write("/temp/a.mif");
        document.reset(newDocument(root + "/a.fm"));
        // This records the MIF before the times are set below, so a test that depends on the
        // recorded state has to record it again.
        document->TempFile() = file("/temp/a.mif");
        // The document is given the older time, 1000 against 2000, so the MIF starts out as newer
        // than its document.
        setTime("/a.fm", 1000);
        setTime("/temp/a.mif", 2000);
    }

    bFile file(const std::string& path) const {
        return bFile(bPathType::eNative, bString(root + path), "");
    }
    // Writing also gives the file the current time, so a test that compares times has to call
    // setTime() afterwards.
    void write(const std::string& path, const char* text = "x") {
        std::ofstream(root + path) << text;
    }
    void setTime(const std::string& path, time_t when) {
        const struct utimbuf times { when, when };
        ASSERT_EQ(utime((root + path).c_str(), &times), 0);
    }
    // Only the temp folder is listed, which leaves out the document beside it and the output
    // folder.
    vdtRemovalFolders folders() const {
        return vdtRemovalFolders(
            {bFile(bPathType::eNative, bString(root + "/temp"), bFile::directory)});
    }

    std::unique_ptr<vdtFile> document;
};

TEST_F(vdtFileTempTest, ATemporaryMifIsReusedOnlyWhileItIsNewerThanItsDocument) {
    // Records the MIF with the time SetUp() gave it. Without this, the first validation would see
    // a file that changed after it was recorded and would ask for a scan.
    document->TempFile() = file("/temp/a.mif");
    document->fSetNeedsScan(false);
    EXPECT_TRUE(document->fValidateTempFile());
    EXPECT_FALSE(document->aNeedsScan());

    write("/temp/a.mif", "changed");
    // At 3000 the MIF is still newer than the document at 1000, so it may be used again. It
    // differs from what was recorded, though, so its contents have to be scanned afresh.
    setTime("/temp/a.mif", 3000);
    EXPECT_TRUE(document->fValidateTempFile());
    EXPECT_TRUE(document->aNeedsScan()) << "changed on disk since it was recorded";

    setTime("/a.fm", 4000);
    EXPECT_FALSE(document->fValidateTempFile()) << "the document is newer";
    // The document goes back to 1000, so the next refusal can come only from the missing MIF and
    // not from the times.
    setTime("/a.fm", 1000);
    fs::remove(root + "/temp/a.mif");
    EXPECT_FALSE(document->fValidateTempFile()) << "no MIF";

    write("/temp/a.mif");
    document->TempFile() = file("/temp/a.mif");
    // The MIF is present, newer and freshly recorded here. What makes it unusable is that Draft
    // should be shown while the scan found it hidden.
    document->Conditions().Show().fInsertData(new bString("Draft"), new bInt(0));
    document->aScan().Conditions().insertKeyAndValue(new bString("Draft"), new bInt(0));
    EXPECT_FALSE(document->fValidateTempFile()) << "FrameMaker must apply the conditions first";
}

TEST_F(vdtFileTempTest, DeletingTheTemporaryMifSparesTheDocumentAndOtherFolders) {
    document->fDeleteTempFile(folders());
    EXPECT_FALSE(fs::exists(root + "/temp/a.mif"));
    // Only the file goes; the document still knows the path.
    EXPECT_EQ(document->TempFile().aAbsPath().view(), root + "/temp/a.mif");

    write("/temp/b.mif");
    // This document lies inside the folder given, so the folder check would let it be deleted.
    // What spares it is that its temporary file and the document are the same file.
    std::unique_ptr<vdtFile> mif(newDocument(root + "/temp/b.mif"));
    mif->TempFile() = file("/temp/b.mif");
    mif->fDeleteTempFile(folders());
    EXPECT_TRUE(fs::exists(root + "/temp/b.mif")) << "the document is its own MIF";

    document->TempFile() = file("/a.fm");
    // The document is renamed so that a.fm is no longer its own file. The check for that case does
    // not apply now, and only the folder list can keep a.fm.
    document->FileInfo() = file("/other.fm");
    document->fDeleteTempFile(folders());
    EXPECT_TRUE(fs::exists(root + "/a.fm")) << "outside the folders given";
}

TEST_F(vdtFileTempTest, GeneratedFilesAreRemovedByTable) {
    for (const char* name : {"/out/page.html", "/out/pic.gif", "/a.gif"}) {
        write(name);
    }
    addRecord(*document, T::eNewFiles, "0", newRecord(root + "/out/page.html"));
    // Image paths are resolved against the output folder: pic.gif is out/pic.gif, while ../a.gif
    // leads to root/a.gif, which is outside the folders given.
    addRecord(*document, T::eAnchoredFrames, "1", newRecord("pic.gif"));
    addRecord(*document, T::eAnchoredFrames, "2", newRecord("../a.gif"));
    const bFile out(bPathType::eNative, bString(root + "/out"), bFile::directory);
    // The output folder appears twice on purpose. In the list it permits removal, and as the
    // second argument it is the base for relative paths.
    const vdtRemovalFolders given({out}, out);
    document->fRemoveGeneratedAnchoredFrames(given);
    EXPECT_TRUE(fs::exists(root + "/out/page.html"));
    EXPECT_FALSE(fs::exists(root + "/out/pic.gif"));
    EXPECT_TRUE(fs::exists(root + "/a.gif")) << "outside the folders given";
    // Written again so that the next call has an image it could wrongly remove.
    write("/out/pic.gif");
    document->fRemoveGeneratedNewFiles(given);
    EXPECT_FALSE(fs::exists(root + "/out/page.html"));
    EXPECT_TRUE(fs::exists(root + "/out/pic.gif"));
    // The page file is put back, so both kinds exist once more and one call has to remove them
    // both.
    write("/out/page.html");
    document->fRemoveGeneratedFiles(given);
    EXPECT_FALSE(fs::exists(root + "/out/page.html"));
    EXPECT_FALSE(fs::exists(root + "/out/pic.gif"));
}

}  // namespace

namespace {

// Gives each row as name=flag in the order of the rows. A flag that could not be looked up would
// show as -1.
std::vector<std::string> groupRows(const vdtConditions_Entry& group) {
    std::vector<std::string> rows;
    for (int row = 0; row < group.aRows(); ++row) {
        int value = -1;
        group.fValueOf(group.fNameAt(row), value);
        rows.push_back(std::string(group.fNameAt(row).view()) + "=" + std::to_string(value));
    }
    return rows;
}

TEST(vdtConditionsSyncTest, TheDocumentsSettingsStandForTheConditionsTheScanStillFinds) {
    vdtFileSet project;
    project.fConstruct();
    ASSERT_GT(project.Files().aRows(), 0);
    // The first document in the project's table holds the defaults, and a sync writes to it as
    // well as to the document.
    vdtConditions& defaults = project.Files().Data().fAt(0).Conditions();
    defaults.Hide().fInsertData(new bString("Print"), new bInt(1));
    std::unique_ptr<vdtFile> document(newDocument("/docs/a.fm"));
    vdtConditions& groups = document->Conditions();
    groups.Show().fInsertData(new bString("Draft"), new bInt(0));
    groups.Show().fInsertData(new bString("Print"), new bInt(1));
    groups.Hide().fInsertData(new bString("Old"), new bInt(0));
    groups.Hide().fInsertData(new bString("Print"), new bInt(0));  // damaged: in both groups
    bHash& scanned = document->aScan().Conditions();
    // Old is missing from the scan, so it has to disappear from the groups. New is in neither
    // group and is shown by the scan, so it joins Show with the flag 0.
    for (const auto& [name, state] : {std::pair{"Draft", 0}, {"Print", 1}, {"New", 1}}) {
        scanned.insertKeyAndValue(new bString(name), new bInt(state));
    }

    groups.fSyncScan(document->aScan().Conditions(), project);
    // Draft stays in Show although the scan finds it hidden, because the document's own setting
    // counts for more. Print was in both groups; the shown entry with its flag 1 stays and the
    // hidden one goes.
    EXPECT_EQ(groupRows(groups.Show()), (std::vector<std::string>{"Draft=0", "New=0", "Print=1"}));
    EXPECT_TRUE(groupRows(groups.Hide()).empty());
    EXPECT_EQ(groupRows(defaults.Show()), (std::vector<std::string>{"Draft=0", "New=0"}));
    EXPECT_EQ(groupRows(defaults.Hide()), std::vector<std::string>{"Print=1"})
        << "the defaults keep their own entries";
    EXPECT_TRUE(document->fNeedToSetConditions()) << "Draft is shown while the document hides it";

    // The old state is removed before the new one goes in. Draft, New and Print are then both
    // wanted and found as shown, so FrameMaker has nothing left to apply.
    const bString draft("Draft");
    scanned.removeAndDestroy(&draft);
    scanned.insertKeyAndValue(new bString("Draft"), new bInt(1));
    groups.fSyncScan(document->aScan().Conditions(), project);
    EXPECT_FALSE(document->fNeedToSetConditions());
}

}  // namespace

namespace {

class vdtFileSyncScanTest : public filetest::ScratchDir {
  protected:
    void SetUp() override {
        filetest::ScratchDir::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        fs::create_directories(root + "/out");
        project.fConstruct();
        // Folders are kept absolute here, so the output folder can be assigned directly without a
        // project folder to be relative to.
        project.Options().KeepRelative().aValue() = 0;
        project.Options().OutputDir() =
            bFile(bPathType::eNative, bString(root + "/out"), bFile::directory);
        project.Options().GraphicsDir() = project.Options().OutputDir();
        // defaults() reads row 0 without checking, so the tests rest on this assertion.
        ASSERT_GT(project.Files().aRows(), 0);
        document.reset(newDocument(root + "/a.fm"));
    }
    vdtFile& defaults() { return project.Files().Data().fAt(0); }

    vdtFileSet project;
    // Declared after the project and therefore destroyed before it.
    std::unique_ptr<vdtFile> document;
};

TEST_F(vdtFileSyncScanTest, NewlyScannedNamesAreMappedAsTheDefaultsMapThem) {
    map(defaults().Mappings().Paragraphs(), "Body", "Normal");
    map(document->Mappings().Paragraphs(), "Heading1", "H1");
    // A copy of the display text, taken while Heading1 is the only row. The sync puts Body before
    // it, so the same text is looked for at row 1 afterwards.
    const bString before = document->Mappings().Paragraphs().Display().fAt(0);
    document->aScan().Styles().Paragraphs().fInsert(bString("Body"));
    document->aScan().Styles().Paragraphs().fInsert(bString("Heading1"));
    document->aScan().Styles().Characters().fInsert(bString("Emphasis"));

    // Three outcomes are expected. Body is new and takes Normal from the defaults, Heading1 keeps
    // the document's own H1, and Emphasis is known to neither and gets a row without a style.
    document->Mappings().fSyncScan(project, *document);
    const vdtMappings_Entry& paragraphs = document->Mappings().Paragraphs();
    ASSERT_EQ(paragraphs.aRows(), 2);
    EXPECT_EQ(paragraphs.fNameAt(0), "Body");
    ASSERT_TRUE(paragraphs.Hash().fLookup("Body"));
    EXPECT_EQ(paragraphs.Hash().fValue(), "Normal");
    EXPECT_EQ(paragraphs.Display().fAt(0).view().substr(0, 6), "  Body");
    ASSERT_TRUE(paragraphs.Hash().fLookup("Heading1"));
    EXPECT_EQ(paragraphs.Hash().fValue(), "H1");
    EXPECT_EQ(paragraphs.Display().fAt(1), before) << "an existing row is not rebuilt";
    ASSERT_TRUE(document->Mappings().Characters().Hash().fLookup("Emphasis"));
    EXPECT_TRUE(document->Mappings().Characters().Hash().fValue().isNull());

    // A scan pass's end drops what the scan did not find, and unmapped rows on request.
    map(document->Mappings().Markers(), "Index", "");
    // Index was scanned but has no style, while Old has a style but was not scanned. The first
    // removal therefore takes Old and the second takes Index, together with the unmapped Emphasis.
    map(document->Mappings().Markers(), "Old", "Gone");
    document->aScan().Styles().Markers().fInsert(bString("Index"));
    document->fRemoveExtraMappings();
    EXPECT_EQ(document->Mappings().Markers().aRows(), 1);
    EXPECT_EQ(document->Mappings().Paragraphs().aRows(), 2);
    document->fRemoveUnmappedMappings();
    EXPECT_EQ(document->Mappings().Markers().aRows(), 0);
    EXPECT_EQ(document->Mappings().Characters().aRows(), 0);
    EXPECT_EQ(document->Mappings().Paragraphs().aRows(), 2);
}

// One call has to bring page files, conditions and cross-reference formats up to date and then
// clear the flag that asked for it.
TEST_F(vdtFileSyncScanTest, ASyncBringsEveryTableInLine) {
    document->aScan().ParaCounts().fInsert(bString("Body"));
    document->aScan().ParaCounts().fInsert(bString("Body"));
    // Draft is scanned as hidden and is known nowhere, so it enters Hide both in the document and
    // in the defaults.
    document->aScan().Conditions().insertKeyAndValue(new bString("Draft"), new bInt(0));
    defaults().aXRefFormats().fInsert("See", "<$paratext>");
    document->aXRefFormats().fInsert("Zed", "z");
    // See exists in the defaults with another definition, while Also is new everywhere. Together
    // with the document's own Zed this gives three formats in alphabetical order, and Zed stays
    // although the scan did not find it.
    document->aScan().XRefFormats().insertKeyAndValue(new bString("See"), new bString("scanned"));
    document->aScan().XRefFormats().insertKeyAndValue(new bString("Also"), new bString("also"));
    ASSERT_TRUE(document->aNeedsSync());

    document->fSyncScan(project);
    EXPECT_FALSE(document->aNeedsSync());
    const vdtExternFiles_Entry& pages = document->ExternFiles().NewFiles();
    ASSERT_EQ(pages.aRows(), 1);
    EXPECT_EQ(pages.fNameAt(0), "0");
    EXPECT_NE(pages.fRecordAt(0), nullptr);
    EXPECT_EQ(document->Conditions().Hide().fRowOf("Draft"), 0);
    EXPECT_EQ(defaults().Conditions().Hide().fRowOf("Draft"), 0);

    const vdtOrderedHash& formats = document->aXRefFormats();
    ASSERT_EQ(formats.fEntries(), 3u);
    EXPECT_EQ(formats.fKeyAt(0), "Also");
    EXPECT_EQ(formats.fKeyAt(2), "Zed");
    ASSERT_TRUE(formats.fLookup("See"));
    EXPECT_EQ(formats.fValue(), "<$paratext>") << "the defaults' definition wins";
    // The defaults and the two files for the first and last document all learn the new format, so
    // documents handled later can find it there.
    for (vdtFile* learner :
         {&defaults(), &project.DefaultsFirstFile(), &project.DefaultsLastFile()}) {
        EXPECT_TRUE(learner->aXRefFormats().fContains("Also"));
    }
    ASSERT_TRUE(defaults().aXRefFormats().fLookup("See"));
    EXPECT_EQ(defaults().aXRefFormats().fValue(), "<$paratext>") << "the defaults keep theirs";
}

}  // namespace

namespace {

// An edit is given as a state before and a state after, and only the difference between them is
// written. This lets one edit apply to several documents without levelling the ways in which they
// already differ.
TEST(vdtFileEditsTest, EditsForSeveralDocumentsWriteOnlyWhatChanged) {
    vdtMappings before;
    before.fConstruct();
    map(before.Paragraphs(), "Body", "Normal");
    map(before.Paragraphs(), "Title", "H1");
    vdtMappings after(before);
    // Title goes from H1 to H2 and a font mapping is added, while Body stays Normal on both sides.
    // The document's different mapping for Body must therefore survive.
    after.Paragraphs().Hash().fLookup("Title");
    after.Paragraphs().Hash().fValue() = "H2";
    map(after.Fonts(), "Symbol", "Greek");
    std::unique_ptr<vdtFile> document(newDocument("/docs/a.fm"));
    map(document->Mappings().Paragraphs(), "Body", "Mine");
    map(document->Mappings().Paragraphs(), "Title", "H1");

    document->fUpdateMappings(before, after, false);
    const vdtMappings_Entry& paragraphs = document->Mappings().Paragraphs();
    ASSERT_TRUE(paragraphs.Hash().fLookup("Body"));
    EXPECT_EQ(paragraphs.Hash().fValue(), "Mine") << "unchanged by the edit, so kept";
    ASSERT_TRUE(paragraphs.Hash().fLookup("Title"));
    EXPECT_EQ(paragraphs.Hash().fValue(), "H2");
    EXPECT_EQ(document->Mappings().Fonts().aRows(), 0) << "only existing mappings without addNew";
    document->fUpdateMappings(before, after, true);
    EXPECT_EQ(document->Mappings().Fonts().aRows(), 1);

    vdtConditions was;
    was.fConstruct();
    was.Show().fInsertData(new bString("Draft"), new bInt(0));
    vdtConditions now;
    now.fConstruct();
    // Draft moves from Show to Hide and its flag goes from 0 to 1, and New appears in Show.
    // Without addNew the move is carried out, since the document has Draft, but New waits for the
    // second call.
    now.Hide().fInsertData(new bString("Draft"), new bInt(1));
    now.Show().fInsertData(new bString("New"), new bInt(0));
    vdtConditions& groups = document->Conditions();
    groups.Show().fInsertData(new bString("Draft"), new bInt(0));
    document->fUpdateConditions(was, now, false);
    int flag = -1;
    EXPECT_TRUE(groups.Hide().fValueOf("Draft", flag));
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(groups.Show().aRows(), 0);
    document->fUpdateConditions(was, now, true);
    EXPECT_EQ(groups.Show().fRowOf("New"), 0);
}

}  // namespace

namespace {

TEST(vdtMacrosRevertTest, AnOverrideGoesBackToTheFirstStyleSetsText) {
    vdtFileSet project;
    project.fConstruct();
    addStyle(project.StyleSets().Data().fAt(0), T::eUser, "Footer", "template text");
    vdtMacros macros;
    macros.fConstruct();
    for (const char* name : {"Footer", "Mine"}) {
        auto* key = new bString(name);
        auto* text = new bString("override");
        // A result of 0 means the table did not take the pair, so both strings still belong to the
        // caller and are deleted here.
        if (macros.User().fInsertData(key, text) == 0) {
            delete key;
            delete text;
        }
    }
    macros.fRevertMacro("Footer", project);
    macros.fRevertMacro("Mine", project);
    // A name that is in neither the macros nor the style set must not add a row; the count at the
    // end checks this.
    macros.fRevertMacro("Absent", project);
    ASSERT_TRUE(macros.User().Hash().fLookup("Footer"));
    // The restored text counts its terminating null as part of its length: 13 characters and the
    // null make 14. The length is passed because a plain literal would stop before the null.
    EXPECT_EQ(macros.User().Hash().fValue(), bString("template text\0", 14));
    ASSERT_TRUE(macros.User().Hash().fLookup("Mine"));
    EXPECT_EQ(macros.User().Hash().fValue(), "override") << "the style set does not define it";
    EXPECT_EQ(macros.User().aRows(), 2);
}

// The stored views of a document's formats: the name list and the definitions.
std::string storedFormats(const vdtFile& document) {
    std::string text;
    for (unsigned i = 0; i < document.XRefFormatsList().fEntries(); ++i) {
        const bString& name = document.XRefFormatsList().fAt(static_cast<int>(i));
        // A name in the list without a definition shows as "?", and the number after the slash
        // counts the definitions, so a definition missing from the list shows too. Two formats
        // that agree give, for example, "Page=p. <$pagenum> See=new see /2".
        const bool defined = document.XRefFormats().fLookup(name);
        text += std::string(name.view()) + "=" +
                (defined ? std::string(document.XRefFormats().aValue().view()) : "?") + " ";
    }
    return text + "/" + std::to_string(document.XRefFormats().fEntries());
}

TEST(vdtFileUpkeepTest, FormatsAreReplacedOrMergedInTheStoredTables) {
    vdtOrderedHash given;
    given.fInsert("Page", "p. <$pagenum>");
    given.fInsert("See", "new see");

    std::unique_ptr<vdtFile> replaced(newDocument("/docs/a.fm"));
    replaced->aXRefFormats().fInsert("Old", "gone");
    replaced->aXRefFormats().fInsert("See", "old see");
    // The whole set is exchanged: Old is not among the given formats and goes, and See takes the
    // new text.
    replaced->fUpdateXREFs(given);
    EXPECT_EQ(storedFormats(*replaced), "Page=p. <$pagenum> See=new see /2");
    const auto read = roundTrip(*replaced);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(storedFormats(*read), "Page=p. <$pagenum> See=new see /2") << "what is saved";

    // Replacing touches a format the document already has, adding brings in one it lacks, and
    // neither removes Old. An added format goes to the end, so Page follows See here and is not
    // sorted in.
    const struct {
        bool add;
        bool replace;
        const char* stored;
    } cases[] = {
        {false, false, "Old=gone See=old see /2"},
        {true, false, "Old=gone See=old see Page=p. <$pagenum> /3"},
        {false, true, "Old=gone See=new see /2"},
        {true, true, "Old=gone See=new see Page=p. <$pagenum> /3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("add ") + (c.add ? "1" : "0") + " replace " +
                     (c.replace ? "1" : "0"));
        std::unique_ptr<vdtFile> merged(newDocument("/docs/b.fm"));
        merged->aXRefFormats().fInsert("Old", "gone");
        merged->aXRefFormats().fInsert("See", "old see");
        merged->fAddAndOrReplaceXREFs(c.add, c.replace, given);
        EXPECT_EQ(storedFormats(*merged), c.stored);
    }
}

}  // namespace
