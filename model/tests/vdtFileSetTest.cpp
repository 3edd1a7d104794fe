// The project: its defaults, the build of a stored project (style-set binding, the output-name
// registry, the loaded-project list), the upgrade of old options, incomplete projects, copies,
// the marks over every document and the link targets.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FileTestSupport.h"
#include "ModelDocumentFixtures.h"
#include "ModelTestSupport.h"
#include "project/vdtFileSet.h"
#include "styles/vdtStyleSet.h"

namespace fs = std::filesystem;

namespace {

using T = vdtFSToken;
using namespace modeltest;

// A default-constructed project has no contents and is not yet on the loaded list; fConstruct
// gives it the default rows, so tests that need a usable project start here.
vdtFileSet madeFileSet() {
    vdtFileSet project;
    project.fConstruct();
    return project;
}

// Compares addresses rather than names or paths, so projects that share one path are still told
// apart, and a result of 2 would reveal a double entry.
std::size_t timesLoaded(const vdtFileSet* project) {
    std::size_t times = 0;
    const vdtSlistvdtFileSet& loaded = vdtFileSet::FileSets();
    for (std::size_t at = 0; at < loaded.entries(); ++at) {
        times += loaded.at(at) == project ? 1 : 0;
    }
    return times;
}

// Hands out a raw pointer to a built set on the heap. Nothing here frees it; the callers pass it
// straight to fInsertData.
vdtStyleSet* newStyleSet(const char* name) {
    auto* set = new vdtStyleSet;
    set->fConstruct();
    set->Name() = name;
    return set;
}

TEST(vdtFileSetTest, ANewProjectHoldsItsDefaults) {
    const vdtFileSet project = madeFileSet();
    EXPECT_EQ(project.aConstructStatus(), vdtpObject::eConstructComplete);
    EXPECT_TRUE(project.aModified());
    const vdtGeometry place(5, 5, 420, 480);
    EXPECT_TRUE(project.Geometry().isEqual(&place));
    // This has to stop the test on failure, because the loop below indexes four rows and would
    // read past the end of a shorter list.
    ASSERT_EQ(project.Selection().Display().fEntries(), 4u);
    const char* items[] = {"Files", "Style Sets", "Character Mapping Sets", "Options"};
    for (std::size_t row = 0; row < 4; ++row) {
        EXPECT_EQ(project.Selection().Display().fAt(static_cast<int>(row)), items[row]);
    }
    EXPECT_EQ(project.Selection().aIndex(), 0);
    ASSERT_EQ(project.StyleSets().aRows(), 1);
    const vdtStyleSet& set = project.StyleSets().Data().fAt(0);
    EXPECT_EQ(set.Name(), "Empty Style Set");
    EXPECT_EQ(project.CharMapSets().aRows(), 0);
    ASSERT_EQ(project.Files().aRows(), 1);
    const vdtFile& defaults = project.Files().Data().fAt(0);
    // The address is compared, not the contents: a document must refer to the very set in the
    // project's table, so an equal copy would fail.
    EXPECT_EQ(&defaults.aStyleSet(), &set);
    EXPECT_EQ(defaults.FileInfo().aPath(), "Default");
    EXPECT_EQ(&project.DefaultsFirstFile().aStyleSet(), &set);
    EXPECT_EQ(&project.DefaultsLastFile().aStyleSet(), &set);
    EXPECT_EQ(project.DefaultsLastFile().FileInfo().aPath(), "Default");
    EXPECT_EQ(project.InHouseTemplateID(), "Meridel HTML v. 4.0");
    EXPECT_TRUE(project.TemplateID().isNull());
    EXPECT_EQ(project.AddedFiles().entries(), 0u);
}

TEST(vdtFileSetTest, EveryBuiltProjectIsLoadedOnceUntilItIsDestroyed) {
    // Without fConstruct the object is never entered, so its count is 0 although it exists.
    const vdtFileSet empty;
    EXPECT_EQ(timesLoaded(&empty), 0u);

    vdtFileSet project = madeFileSet();
    project.FileInfo() = bFile(bPathType::eNative, "/projects/manual.vdt", "");
    EXPECT_EQ(timesLoaded(&project), 1u);
    // Later builds (an assignment rebuilds the members) do not enter it again.
    project = madeFileSet();
    project.FileInfo() = bFile(bPathType::eNative, "/projects/manual.vdt", "");
    EXPECT_EQ(timesLoaded(&project), 1u);
    bFile named(bPathType::eNative, "/projects/manual.vdt", "");
    EXPECT_TRUE(vdtFileSet::fIsLoaded(named));

    const std::string bytes = objecttest::written(project);
    auto first = objecttest::readBack<vdtFileSet>(bytes);
    // Both objects come from the same bytes and so carry the same path as the project still alive
    // above. Three loaded projects now differ only by address.
    auto second = objecttest::readBack<vdtFileSet>(bytes);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->aName(), "manual");
    EXPECT_EQ(timesLoaded(first.get()), 1u);
    EXPECT_EQ(timesLoaded(second.get()), 1u);
    // Taken after both reads, so the drop measured below is exactly the one entry that leaves with
    // the first object.
    const std::size_t before = vdtFileSet::FileSets().entries();
    // Two other entries have the same path. Removal by path could take one of them, which the
    // address counts after this would show.
    first.reset();
    EXPECT_EQ(vdtFileSet::FileSets().entries(), before - 1);
    EXPECT_EQ(timesLoaded(second.get()), 1u);
    EXPECT_EQ(timesLoaded(&project), 1u);
}

// A project with two documents holding generated-file records, records on row 0 too, and two
// style sets.
vdtFileSet storedWithDocuments() {
    // Row 0 of the style sets ends up as "Alpha Set" although "Zulu Set" was inserted first, and
    // row 0 is the set that the tests expect every document to be bound to.
    vdtFileSet project = madeFileSet();
    project.StyleSets().fInsertData(newStyleSet("Zulu Set"));
    project.StyleSets().fInsertData(newStyleSet("Alpha Set"));
    // Every document is bound to "Alpha Set" before "Zulu Set" goes.
    project.fSetAliases();
    // With three sets this deletes row 2. The aliases have to be set before it, so that no
    // document still refers to the set being removed.
    project.StyleSets().fDeleteData(project.StyleSets().aRows() - 1);
    vdtSelection_Files& files = project.Files();
    // Row 0 holds the defaults, so real documents start at row 1. They arrive after fSetAliases
    // ran, so that call did not bind them; the tests look at their binding after a read or a copy.
    files.fInsertData(bInt(1), newDocument("/docs/one.fm"));
    files.fInsertData(bInt(2), newDocument("/docs/two.fm"));
    // The defaults are given a record on purpose: the read test expects it to be dropped and
    // "zero" to be absent from the registry.
    addRecord(files.Data().fAt(0), T::eNewFiles, "0",
              newRecord("/out/zero.html", "", "/out/zero.htm"));
    addRecord(files.Data().fAt(1), T::eNewFiles, "0",
              newRecord("/out/one.html", "", "/out/one.htm"));
    addRecord(files.Data().fAt(1), T::eAnchoredFrames, "7", newRecord("graphics/frame.gif"));
    addRecord(files.Data().fAt(2), T::eNewFiles, "0",
              newRecord("/out/two.html", "", "/out/two.htm"));
    return project;
}

TEST(vdtFileSetTest, AStoredProjectBindsItsDocumentsAndLoadsItsRegistry) {
    const auto read = modeltest::roundTrip(storedWithDocuments());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->aConstructStatus(), vdtpObject::eConstructComplete);
    // A newly built project counts as modified, but one that was just read must not.
    EXPECT_FALSE(read->aModified());
    ASSERT_EQ(read->StyleSets().aRows(), 2);
    const vdtStyleSet& first = read->StyleSets().Data().fAt(0);
    EXPECT_EQ(first.Name(), "Alpha Set");
    const vdtSelection_Files& files = read->Files();
    ASSERT_EQ(files.aRows(), 3);
    // The first and last defaults are separate objects from the rows, which makes five documents
    // in all. as_const is needed because the braced list must hold a single pointer type, and the
    // non-const accessors would give vdtFile* beside const vdtFile*.
    for (const vdtFile* document :
         {&std::as_const(*read).DefaultsFirstFile(), &files.Data().fAt(0),
          &std::as_const(*read).DefaultsLastFile(), &files.Data().fAt(1), &files.Data().fAt(2)}) {
        EXPECT_EQ(&document->aStyleSet(), &first);
    }
    EXPECT_EQ(files.Data().fAt(0).ExternFiles().NewFiles().aRows(), 0);
    const vdtSplitFilesInfo& registry = read->SplitFilesInfo();
    // The registry is asked for bare names: "graphics/frame.gif" is found as "frame", without
    // folder or extension.
    for (const char* name : {"one", "frame", "two"}) {
        EXPECT_TRUE(registry.fDOSToRegLookupIgnoreCase(name)) << name;
    }
    EXPECT_FALSE(registry.fDOSToRegLookupIgnoreCase("zero"));
    // One, frame and two make three, so the count also rules out any further name from row 0.
    EXPECT_EQ(registry.aRegToDOS().entries(), 3u);
}

class vdtFileSetFolderTest : public filetest::ScratchDir {
  protected:
    void SetUp() override {
        filetest::ScratchDir::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so its outcome has to be
        // asked for here before a derived step may rely on the scratch folder.
        ASSERT_FALSE(HasFatalFailure());
    }

    // The path is appended to root as it stands, so it must begin with a slash: "/proj" becomes
    // root + "/proj".
    bFile folder(const std::string& path) const {
        return bFile(bPathType::eNative, bString(root + path), bFile::directory);
    }
};

TEST_F(vdtFileSetFolderTest, OldOptionsMoveToTheirFoldersWhenAProjectIsRead) {
    // An old graphics path is taken relative to the output folder: "images" gives Output/images,
    // and an empty one gives the output folder itself.
    const struct {
        const char* graphicsPath;
        const char* graphicsDir;
    } cases[] = {{"images", "/proj/Output/images"}, {"", "/proj/Output"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.graphicsPath);
        vdtFileSet project = madeFileSet();
        vdtFileSet_Options& options = project.Options();
        options.fSetProjectDir(folder("/proj"));
        options.KeepRelative().aValue() = 1;
        // Output and temp folders are blanked so that the read has to supply them; the checks
        // expect "Output" and "Temp" below the project folder.
        options.OutputDir() = bFile();
        options.TempDir() = bFile();
        // The old entries are put in by their raw tokens. Two belong to the options and
        // eSupportFiles to the project itself, so the read has to clear both tables.
        options.insertKeyAndValue(new vdtFSToken(T::eGraphicsPath), new bString(c.graphicsPath));
        options.insertKeyAndValue(new vdtFSToken(T::eSupportPath), new bString("support"));
        project.insertKeyAndValue(new vdtFSToken(T::eSupportFiles), new bString("old"));
        project.AddedFiles().fInsert(
            bFile(bPathType::eNative, bString(root + "/proj/extra.css"), ""), "style sheet");

        const auto read = modeltest::roundTrip(project);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->aConstructStatus(), vdtpObject::eConstructComplete);
        const vdtFileSet_Options& migrated = read->Options();
        EXPECT_EQ(migrated.OutputDir().aPath(), "Output");
        EXPECT_EQ(migrated.OutputDir().aAbsPath(), root + "/proj/Output");
        EXPECT_EQ(migrated.TempDir().aPath(), "Temp");
        EXPECT_EQ(migrated.TempDir().aAbsPath(), root + "/proj/Temp");
        EXPECT_EQ(migrated.GraphicsDir().aAbsPath(), root + c.graphicsDir);
        EXPECT_EQ(migrated.SupportDir().aAbsPath(), root + "/proj/Output/support");
        EXPECT_FALSE(holds(migrated, T::eGraphicsPath));
        EXPECT_FALSE(holds(migrated, T::eSupportPath));
        EXPECT_FALSE(holds(*read, T::eSupportFiles));
        ASSERT_EQ(read->AddedFiles().entries(), 1u);
        // One step of the iterator is enough, since the entry count was just asserted to be 1. It
        // yields the key, which must be a bFile; otherwise the cast gives null and the test stops.
        bHashIterator walk(read->AddedFiles());
        const auto* added = dynamic_cast<const bFile*>(walk());
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->aPath(), "extra.css");
    }
}

TEST(vdtFileSetTest, AProjectLackingAMemberOfItsOwnIsRebuiltWhileNestedObjectsKeepTheirs) {
    vdtFileSet project = storedWithDocuments();
    project.Options().Context() = "kept";
    // The whole options object goes here, a member of the project's own. The result is a default
    // project with one file and one style set, so the stored documents are not kept.
    removeToken(project, T::eOptions);
    modeltest::LogApp app;
    const auto noOptions = modeltest::roundTrip(project);
    ASSERT_NE(noOptions, nullptr);
    EXPECT_EQ(noOptions->aConstructStatus(), vdtpObject::eConstructDefaulted);
    EXPECT_EQ(noOptions->Files().aRows(), 1);
    EXPECT_EQ(noOptions->StyleSets().aRows(), 1);
    EXPECT_TRUE(app.logged.empty());

    vdtFileSet withOptions = storedWithDocuments();
    withOptions.Options().Context() = "kept";
    // Here only one value inside the options is missing. The options alone count as defaulted: the
    // project stays complete, its three file rows survive and so does the Context text.
    removeToken(withOptions.Options(), T::eLineEndings);
    const auto noLineEndings = modeltest::roundTrip(withOptions);
    ASSERT_NE(noLineEndings, nullptr);
    EXPECT_EQ(noLineEndings->aConstructStatus(), vdtpObject::eConstructComplete);
    EXPECT_EQ(noLineEndings->Options().aConstructStatus(), vdtpObject::eConstructDefaulted);
    EXPECT_EQ(noLineEndings->Options().Context(), "kept");
    EXPECT_EQ(noLineEndings->Files().aRows(), 3);
    // The same log was empty after the first read, so this single message belongs to the second
    // one.
    ASSERT_EQ(app.logged.size(), 1u);
    EXPECT_EQ(app.logged[0],
              "1 A stored vdtFileSet_Options was incomplete: LineEndings received default "
              "values.");
}

TEST(vdtFileSetTest, ACopyBindsItsOwnDocumentsAndKeepsTheUsersState) {
    vdtFileSet original = storedWithDocuments();
    original.fSetModified(true);
    original.aLastDocumentFolder() = bFile(bPathType::eNative, "/docs", bFile::directory);
    // Run-time entries are the part that must not travel: the copy is expected to start with none,
    // while the modified mark and the last folder are carried over.
    original.aRunTime().insertKeyAndValue(new bString("Catalog"), new bString("x"));

    const vdtFileSet copy(original);
    EXPECT_TRUE(copy.aModified());
    EXPECT_EQ(copy.aLastDocumentFolder().aAbsPath(), "/docs");
    EXPECT_EQ(const_cast<vdtFileSet&>(copy).aRunTime().entries(), 0u);
    EXPECT_EQ(timesLoaded(&copy), 1u);
    // This is the copy's own set. A document still bound to the original's set would have another
    // address and fail, and would dangle once the original is destroyed.
    const vdtStyleSet& own = copy.StyleSets().Data().fAt(0);
    for (int row = 0; row < copy.Files().aRows(); ++row) {
        EXPECT_EQ(&copy.Files().Data().fAt(row).aStyleSet(), &own) << row;
    }
    EXPECT_EQ(&copy.DefaultsFirstFile().aStyleSet(), &own);
    EXPECT_EQ(copy.SplitFilesInfo().aRegToDOS().entries(), 3u);
}

TEST(vdtFileSetTest, MarksReachEveryDocumentTheDefaultsIncluded) {
    vdtFileSet project = storedWithDocuments();
    // Five pointers: the two defaults and three rows. They are held across the calls below, so no
    // row may be inserted or deleted in between.
    std::vector<vdtFile*> documents{&project.DefaultsFirstFile(), &project.DefaultsLastFile()};
    for (int row = 0; row < project.Files().aRows(); ++row) {
        documents.push_back(&project.Files().Data().fAt(row));
    }
    for (vdtFile* document : documents) {
        // Both marks are cleared first, so that a mark seen later can only come from the call
        // under test.
        document->fSetNeedsSync(false);
        document->fSetNeedsConvertScan(false);
    }
    project.aCounters().fInsert("chapter", bInt(3));
    project.aGlobals().fInsert("title", "Manual");

    project.fMarkAllNeedSync();
    for (const vdtFile* document : documents) {
        EXPECT_TRUE(document->aNeedsSync());
        EXPECT_FALSE(document->aNeedsConvertScan());
    }
    project.fMarkAllNeedConvertScan();
    for (const vdtFile* document : documents) {
        EXPECT_TRUE(document->aNeedsConvertScan());
    }
    // Marking for a convert scan also empties the project's counters and globals, which were each
    // given one entry above.
    EXPECT_EQ(project.aCounters().entries(), 0u);
    EXPECT_EQ(project.aGlobals().entries(), 0u);
}

TEST_F(vdtFileSetFolderTest, ChangedStylesRemoveImagesOnlyInsideTheProjectsFolders) {
    for (const char* dir : {"/proj/Output/images", "/elsewhere"}) {
        fs::create_directories(root + dir);
    }
    for (const char* file : {"/proj/one.fm", "/proj/Output/images/a.gif", "/elsewhere/b.gif"}) {
        std::ofstream(root + file) << "x";
    }
    vdtFileSet project = madeFileSet();
    vdtFileSet_Options& options = project.Options();
    options.fSetProjectDir(folder("/proj"));
    options.fSetOutputDir(folder("/proj/Output"));
    options.fSetGraphicsDir(folder("/proj/Output/images"));
    options.fSetTempDir(folder("/proj/Temp"));
    vdtStyleSet& set = project.StyleSets().Data().fAt(0);
    // The records below name "Photo", which ties them to this style; a change to it is what makes
    // their image files candidates for removal.
    addStyle(set, T::eAnchoredFrames, "Photo");
    addStyle(set, T::eParagraphs, "Body");
    project.Files().fInsertData(bInt(1), newDocument(root + "/proj/one.fm"));
    vdtFile& document = project.Files().Data().fAt(1);
    project.fSetAliases();
    // Record paths are relative to the output folder. "images/a.gif" therefore lies in
    // Output/images, while "../../elsewhere/b.gif" climbs from /proj/Output to the root and ends
    // in /elsewhere, outside the project.
    addRecord(document, T::eAnchoredFrames, "a", newRecord("images/a.gif", "Photo"));
    addRecord(document, T::eAnchoredFrames, "b", newRecord("../../elsewhere/b.gif", "Photo"));
    map(document.Mappings().Paragraphs(), "Heading", "Gone");

    // Without changes nothing happens.
    project.fMarkAllFilesToGenerateAndSyncMacros();
    EXPECT_TRUE(fs::exists(root + "/proj/Output/images/a.gif"));

    vdtStyleSet changed(set);
    // The lookup comes first because fValue then refers to the entry it found. The edit is made on
    // a copy, and merging that into the set is what records a change.
    changed.AnchoredFrames().Hash().fLookup("Photo");
    changed.AnchoredFrames().Hash().fValue().Macro() = "changed";
    set.fAddAndOrReplaceEntries(false, true, -1, changed);
    // The earlier call showed that an unchanged set has no effect, so without a recorded change
    // the checks below would test nothing.
    ASSERT_TRUE(set.aChanges().aChanged());
    document.fSetNeedsSync(false);
    project.fMarkAllFilesToGenerateAndSyncMacros();
    EXPECT_FALSE(fs::exists(root + "/proj/Output/images/a.gif"));
    EXPECT_TRUE(fs::exists(root + "/elsewhere/b.gif"));
    // The mapping to a style the set lacks was cleared by the validation.
    const vdtMappings_Entry& paragraphs = document.Mappings().Paragraphs();
    // The key stays in the table and only its value becomes null. The lookup also positions the
    // table for the fValue call that follows.
    ASSERT_TRUE(paragraphs.Hash().fLookup("Heading"));
    EXPECT_TRUE(paragraphs.Hash().fValue().isNull());
    EXPECT_TRUE(document.aNeedsSync());
}

TEST(vdtFileSetTest, LinkTargetsKeepTheFirstRecordAndLeaveWithTheirDocuments) {
    vdtFileSet project = storedWithDocuments();
    const bFile one = project.Files().Data().fAt(1).FileInfo();
    const bFile other(bPathType::eNative, "/elsewhere/other.fm", "");
    project.fLinkInfoInsert(one, "intro", "12", bInt(1));
    // The same file and tag again with other values; the lookup below must still give "12" and 1,
    // not "99" and 5.
    project.fLinkInfoInsert(one, "intro", "99", bInt(5));
    project.fLinkInfoInsert(other, "end", "3", bInt(2));
    bool missing = true;
    bString text;
    std::uint32_t number = 0;
    ASSERT_TRUE(project.aLinkInfo().fLookupTagInfo(one, "intro", missing, text, number));
    EXPECT_EQ(text, "12");
    EXPECT_EQ(number, 1u);

    // Only targets of files that are documents of this project leave. other.fm is not among the
    // rows, so its target stays until it is deleted by name.
    project.fLinkInfoDeleteAll();
    EXPECT_FALSE(project.aLinkInfo().fLookupTagInfo(one, "intro", missing, text, number));
    EXPECT_TRUE(missing);
    EXPECT_TRUE(project.aLinkInfo().fLookupTagInfo(other, "end", missing, text, number));
    project.fLinkInfoDelete(other);
    EXPECT_EQ(project.aLinkInfo().entries(), 0u);
}

}  // namespace
