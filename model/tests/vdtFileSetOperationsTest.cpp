// The project's operations: documents added, removed, replaced and reordered; folders moved
// with what the documents keep in them; settings imported from another project; the tables of
// generated files and mappings; link targets across the loaded projects; the relocation of a
// project read from a new place; settings that ripple through every document.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "ModelDocumentFixtures.h"
#include "ModelTestSupport.h"
#include "charmaps/vdtCharMapSet.h"
#include "project/vdtFileSet.h"
#include "styles/vdtStyleSet.h"

namespace fs = std::filesystem;

namespace {

using T = vdtFSToken;
using namespace modeltest;

// The text is copied into a std::string, so the result stays valid after whatever aAbsPath()
// returns has gone.
std::string pathOf(const bFile& file) {
    return std::string(file.aAbsPath().view());
}

// Rows start at 1 because row 0 of the table holds the defaults document, which aRows() counts as
// well. A project with two documents thus has aRows() == 3 and yields two paths.
std::vector<std::string> documentPaths(const vdtFileSet& project) {
    std::vector<std::string> paths;
    for (int row = 1; row < project.Files().aRows(); ++row) {
        paths.push_back(pathOf(project.Files().Data().fAt(row).FileInfo()));
    }
    return paths;
}

// The cast is unchecked, so the list must hold bString entries. The texts are copied in list
// order, which lets a test compare parallel lists entry by entry.
std::vector<std::string> strings(const bSlistbString& list) {
    std::vector<std::string> found;
    for (std::size_t i = 0; i < list.entries(); ++i) {
        found.emplace_back(static_cast<const bString*>(list.at(i))->view());
    }
    return found;
}

// As with strings(), the cast is unchecked: the list has to hold bInt entries, such as the flags
// the table getters fill in.
std::vector<int> ints(const bSlistbInt& list) {
    std::vector<int> found;
    for (std::size_t i = 0; i < list.entries(); ++i) {
        found.push_back(static_cast<const bInt*>(list.at(i))->aValue());
    }
    return found;
}

// The order of the texts matters: the reconcile calls take one list of names and one of styles,
// and entry i of one belongs to entry i of the other.
bSlistbString listOf(const std::vector<std::string>& texts) {
    bSlistbString list;
    for (const std::string& text : texts) {
        list.fInsert(bString(text));
    }
    return list;
}

// The empty last argument makes this the counterpart for files of folder(), which passes
// bFile::directory there.
bFile fileAt(const std::string& path) {
    return bFile(bPathType::eNative, bString(path), "");
}

// A project in a temporary tree: root/proj holding the project file, Output (with images for
// the graphics) and Temp.
class vdtFileSetOperationsTest : public filetest::ScratchDir {
  protected:
    void SetUp() override {
        filetest::ScratchDir::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone. This check stops
        // here too, so no project is built on a root that was not made.
        ASSERT_FALSE(HasFatalFailure());
        project.fConstruct();
        vdtFileSet_Options& options = project.Options();
        options.fSetProjectDir(folder("/proj"));
        options.fSetOutputDir(folder("/proj/Output"));
        options.fSetGraphicsDir(folder("/proj/Output/images"));
        options.fSetTempDir(folder("/proj/Temp"));
        project.FileInfo() = fileAt(root + "/proj/manual.vdt");
        vdtStyleSet& set = project.StyleSets().Data().fAt(0);
        // Tests rely on these names: a page without a style of its own reports Page, an anchored
        // frame Photo and a paragraph Body. Changing the styles or their order can change those
        // expected defaults.
        addStyle(set, T::eNewFiles, "Page");
        addStyle(set, T::eAnchoredFrames, "Photo");
        addStyle(set, T::eAnchoredFrames, "Picture");
        // The lookup positions the hash on Picture, and fValue() on the next line refers to that
        // entry, so the two lines belong together. The extension lets a restyled f.gif become
        // f.jpeg.
        set.AnchoredFrames().Hash().fLookup("Picture");
        set.AnchoredFrames().Hash().fValue().Props().fSetProp("raz:extension", "jpeg");
        addStyle(set, T::eParagraphs, "Body");
        addStyle(set, T::eParagraphs, "Normal");
        project.fSetAliases();
    }

    bFile folder(const std::string& path) const {
        return bFile(bPathType::eNative, bString(root + path), bFile::directory);
    }
    // An ofstream creates no folders, so the parents are made first. The stream is a temporary
    // that closes at the end of its statement, so the file is complete on disk when the method
    // returns.
    void touch(const std::string& path) const {
        fs::create_directories(fs::path(root + path).parent_path());
        std::ofstream(root + path) << "x";
    }
    bool exists(const std::string& path) const { return fs::exists(root + path); }

    // Appends a document of the file with `pages` page records named after it in the output
    // folder, each registered.
    vdtFile& addDocument(const std::string& path, int pages = 0) {
        // The row count taken before the insertion is the row the new document gets. Tests keep
        // the returned reference while they add further documents, so the table must leave
        // existing documents where they are.
        const int row = project.Files().aRows();
        project.Files().fInsertData(bInt(row), newDocument(root + path));
        vdtFile& document = project.Files().Data().fAt(row);
        const std::string stem = fs::path(path).stem();
        // For "/docs/one.fm" with two pages this makes one0.html with one0.htm and one1.html with
        // one1.htm, under the object IDs "0" and "1". Both names lie in the project's current
        // output folder, so a test that wants another folder must set it before it calls
        // addDocument.
        for (int page = 0; page < pages; ++page) {
            const std::string name = stem + std::to_string(page);
            auto* record = newRecord("", "", "");
            record->RegFileInfo() =
                bFile(project.fOutputFolder(), bPathType::eNative, bString(name + ".html"), "");
            record->DOSFileInfo() =
                bFile(project.fOutputFolder(), bPathType::eNative, bString(name + ".htm"), "");
            // Registering the pair of names is what lets a test look up "one0" later and see
            // whether an operation dropped or kept it.
            project.SplitFilesInfo().fAdd(*record);
            addRecord(document, T::eNewFiles, std::to_string(page).c_str(), record);
        }
        document.fSetAliases(project.StyleSets(), project.fRemovalFolders());
        return document;
    }

    // GoogleTest builds a new fixture object for each test, so changes to the project do not carry
    // over from one test to the next.
    vdtFileSet project;
};

TEST_F(vdtFileSetOperationsTest, DocumentsAreAddedAtTheirRowsOrNotAtAll) {
    // The first document starts as a copy of these defaults. The record put here must therefore
    // turn up with it, and the lookup of "f" below shows that the copy's names were registered
    // too.
    addRecord(project.DefaultsFirstFile(), T::eNewFiles, "0",
              newRecord(root + "/proj/Output/f.html"));
    // Traced by row: a; then first, a; then first, a, last; and the insertion at row 2 gives
    // first, b, a, last. Adding a first or last document shifts the others and does not replace
    // them.
    project.fAddNormalDocumentToEnd(fileAt(root + "/docs/a.fm"));
    project.fAddFirstDocument(fileAt(root + "/docs/first.fm"));
    project.fAddLastDocument(fileAt(root + "/docs/last.fm"));
    project.fAddNormalDocument(bInt(2), fileAt(root + "/docs/b.fm"));
    EXPECT_EQ(documentPaths(project),
              (std::vector<std::string>{root + "/docs/first.fm", root + "/docs/b.fm",
                                        root + "/docs/a.fm", root + "/docs/last.fm"}));
    EXPECT_TRUE(project.SplitFilesInfo().fDOSToRegLookupIgnoreCase("f"))
        << "the copy's names registered";
    EXPECT_EQ(pathOf(project.aLastDocumentFolder()), root + "/docs");
    EXPECT_TRUE(project.Files().Data().fAt(1).aIsFirst());
    EXPECT_TRUE(project.Files().Data().fAt(4).aIsLast());

    // The flag is cleared and the number of names noted, so the refused calls below can be shown
    // to leave no trace.
    project.fSetModified(false);
    const auto names = project.SplitFilesInfo().aRegToDOS().fEntries();
    // With four documents the table has five rows, so rows 1 to 5 can take a document. Row 0
    // belongs to the defaults, 6 would leave a gap and -1 lies before the table.
    for (const int row : {0, 6, -1}) {
        project.fAddNormalDocument(bInt(row), fileAt(root + "/docs/c.fm"));
        // No pointer to the copy is kept here, so freeing it is left to fInsertNewDoc, also when
        // it refuses the row.
        project.fInsertNewDoc(fileAt(root + "/docs/c.fm"), bInt(row),
                              new vdtFile(project.DefaultsFirstFile()));
    }
    EXPECT_EQ(project.Files().aRows(), 5);
    EXPECT_EQ(project.SplitFilesInfo().aRegToDOS().fEntries(), names);
    EXPECT_FALSE(project.aModified());
    // Row 5 equals aRows() and is the upper limit: the document is appended after the one marked
    // as last.
    project.fAddNormalDocument(bInt(5), fileAt(root + "/docs/c.fm"));
    EXPECT_EQ(documentPaths(project).back(), root + "/docs/c.fm") << "the row after the last";
    EXPECT_TRUE(project.aModified());
}

TEST_F(vdtFileSetOperationsTest, ARemovedDocumentTakesItsFilesNamesAndTargetsAlong) {
    touch("/proj/Output/one0.html");
    touch("/proj/Temp/one.mif");
    touch("/docs/one.mif");
    vdtFile& one = addDocument("/docs/one.fm", 1);
    one.TempFile() = fileAt(root + "/proj/Temp/one.mif");
    // This temporary file lies beside the documents, outside Output and Temp, to set it against
    // the one of the first document, which removal does delete.
    addDocument("/docs/two.fm", 1).TempFile() = fileAt(root + "/docs/one.mif");
    project.fLinkInfoInsert(one.FileInfo(), "intro", "1", bInt(0));

    bFile removed;
    // Row 0 is the defaults document and row 3 equals aRows(), one past the last document. Both
    // are refused and leave the table as it is.
    EXPECT_FALSE(project.fRemoveDocument(bInt(0), removed));
    EXPECT_FALSE(project.fRemoveDocument(bInt(3), removed));
    EXPECT_EQ(project.Files().aRows(), 3) << "the defaults document stays";

    // The caller learns through the second argument which file the removed document had. The
    // reference `one` must not be used from here on.
    ASSERT_TRUE(project.fRemoveDocument(bInt(1), removed));
    EXPECT_EQ(pathOf(removed), root + "/docs/one.fm");
    EXPECT_FALSE(exists("/proj/Output/one0.html"));
    EXPECT_FALSE(exists("/proj/Temp/one.mif"));
    // The names of the removed document are released while those of the other stay registered,
    // although that document moves up from row 2 to row 1.
    EXPECT_FALSE(project.SplitFilesInfo().fDOSToRegLookupIgnoreCase("one0"));
    EXPECT_TRUE(project.SplitFilesInfo().fDOSToRegLookupIgnoreCase("two0"));
    EXPECT_EQ(project.aLinkInfo().entries(), 0u);

    // A temporary MIF outside the project's folders is not the project's to remove.
    EXPECT_FALSE(project.fRemoveDocument(fileAt(root + "/docs/none.fm")));
    // This overload finds the document by its file instead of its row. The path that matches no
    // document, tried just before, returns false.
    EXPECT_TRUE(project.fRemoveDocument(fileAt(root + "/docs/two.fm")));
    EXPECT_TRUE(exists("/docs/one.mif"));
    EXPECT_EQ(project.Files().aRows(), 1);
}

TEST_F(vdtFileSetOperationsTest, AReplacedDocumentKeepsItsSettingsAndTakesTheFile) {
    touch("/proj/Temp/one.mif");
    vdtFile& one = addDocument("/docs/one.fm", 2);
    one.TempFile() = fileAt(root + "/proj/Temp/one.mif");
    map(one.Mappings().Paragraphs(), "Heading", "Normal");
    project.fLinkInfoInsert(one.FileInfo(), "intro", "1", bInt(0));

    EXPECT_FALSE(project.fReplaceDocument(bInt(0), fileAt(root + "/new/x.fm")));
    // What was derived from the old file goes: its temporary MIF and its link targets. What was
    // set up for the document stays: one mapping and two page records.
    ASSERT_TRUE(project.fReplaceDocument(bInt(1), fileAt(root + "/new/one.fm")));
    EXPECT_EQ(documentPaths(project), std::vector<std::string>{root + "/new/one.fm"});
    EXPECT_FALSE(exists("/proj/Temp/one.mif"));
    EXPECT_EQ(project.aLinkInfo().entries(), 0u);
    // The reference taken before the replacement is still used, so fReplaceDocument has to change
    // the document in place and not put a new one in its row.
    EXPECT_EQ(one.Mappings().Paragraphs().aRows(), 1);
    EXPECT_EQ(one.ExternFiles().NewFiles().aRows(), 2);
    EXPECT_EQ(pathOf(project.aLastDocumentFolder()), root + "/new");
}

TEST_F(vdtFileSetOperationsTest, RearrangingFollowsTheListAndRemovesWhatItOmits) {
    touch("/proj/Output/b0.html");
    addDocument("/docs/a.fm", 1);
    addDocument("/docs/b.fm", 1);
    addDocument("/docs/c.fm", 1);
    project.fSetModified(false);
    bSlistbFile order;
    // The list names c, a file that is no document of the project, and a. The unknown entry is
    // skipped without leaving an empty row, and b, which is not listed, is removed.
    for (const char* path : {"/docs/c.fm", "/docs/none.fm", "/docs/a.fm"}) {
        order.fInsert(fileAt(root + path));
    }
    project.fRearrangeDocuments(order);
    EXPECT_EQ(documentPaths(project),
              (std::vector<std::string>{root + "/docs/c.fm", root + "/docs/a.fm"}));
    // A document dropped through the list loses its output file and its registered names, just as
    // one removed through fRemoveDocument does.
    EXPECT_FALSE(exists("/proj/Output/b0.html"));
    EXPECT_FALSE(project.SplitFilesInfo().fDOSToRegLookupIgnoreCase("b0"));
    EXPECT_TRUE(project.SplitFilesInfo().fDOSToRegLookupIgnoreCase("a0"));
    // Before the call a was the first document and c the last. The marks must follow the new rows,
    // since they are not a fixed property of a document.
    EXPECT_TRUE(project.Files().Data().fAt(1).aIsFirst());
    EXPECT_TRUE(project.Files().Data().fAt(2).aIsLast());
    EXPECT_TRUE(project.aModified());
}

TEST_F(vdtFileSetOperationsTest, PositionsCountAcrossTheDocuments) {
    addDocument("/docs/a.fm", 3);
    addDocument("/docs/b.fm", 2);
    // The ID 7 is not the record's position, which is the first. That lets the lookup by object ID
    // be told apart from the lookup by position below.
    addRecord(project.Files().Data().fAt(2), T::eAnchoredFrames, "7", newRecord("images/f.gif"));

    bInt total;
    project.fGetTotalNewFiles(total);
    EXPECT_EQ(total.aValue(), 5);
    bInt count;
    project.fGetTotalNewFilesInDoc(bInt(2), count);
    EXPECT_EQ(count.aValue(), 2);
    // Row 3 is past the last document. The call sets the count to 0, so the 2 left from the
    // previous call does not survive.
    project.fGetTotalNewFilesInDoc(bInt(3), count);
    EXPECT_EQ(count.aValue(), 0);

    // The number is the count of pages in the documents before the row, plus the position, plus
    // one. Row 2, position 1 gives 3 + 1 + 1 = 5. Row 0 has nothing before it: 0 + 2 + 1 = 3. Rows
    // outside the table count all five pages: row 3 gives 5 + 0 + 1 = 6 and row -1 gives 5 + 1 + 1
    // = 7.
    const struct {
        int row;
        int position;
        int number;
    } numbers[] = {{2, 1, 5}, {1, 0, 1}, {0, 2, 3}, {3, 0, 6}, {-1, 1, 7}};
    for (const auto& c : numbers) {
        bInt number;
        project.fGetNewFileNumber(bInt(c.row), bInt(c.position), number);
        EXPECT_EQ(number.aValue(), c.number) << c.row << "," << c.position;
    }

    // Positions count from 1 here, in the project as in the document. Page 4 is past the three of
    // document 1, so it is page 4 - 3 = 1 of document 2. Page 6 exceeds the five there are. The
    // single anchored frame is found in row 2 because document 1 contributes none.
    const struct {
        T::Tokens category;
        int projectPos;
        bool found;
        int row;
        int docPos;
    } positions[] = {
        {T::eNewFiles, 5, true, 2, 2},       {T::eNewFiles, 1, true, 1, 1},
        {T::eNewFiles, 3, true, 1, 3},       {T::eNewFiles, 4, true, 2, 1},
        {T::eNewFiles, 6, false, 0, 0},      {T::eNewFiles, -1, false, 0, 0},
        {T::eAnchoredFrames, 1, true, 2, 1}, {T::eMarkers, 1, false, 0, 0},
    };
    for (const auto& c : positions) {
        bInt row;
        bInt docPos;
        EXPECT_EQ(
            project.fConvertProjectPosToDocPos(T(c.category), bInt(c.projectPos), row, docPos),
            c.found)
            << c.category << " " << c.projectPos;
        // Row and position are compared just for the cases that are found; for the others the
        // zeros in the table are fillers and not expected results.
        if (c.found) {
            EXPECT_EQ(row.aValue(), c.row) << c.projectPos;
            EXPECT_EQ(docPos.aValue(), c.docPos) << c.projectPos;
        }
    }

    vdtExternFile_Data* data = nullptr;
    // Unlike the conversion above, this position counts from 0: position 2 is the third page,
    // a2.html, and position 3 is already out of range.
    ASSERT_TRUE(project.fGetNewFileData(bInt(1), bInt(2), data));
    EXPECT_EQ(data->RegFileInfo().basename(), "a2.html");
    EXPECT_FALSE(project.fGetNewFileData(bInt(1), bInt(3), data));
    EXPECT_FALSE(project.fGetNewFileData(bInt(3), bInt(0), data));
    EXPECT_FALSE(project.fGetAnchoredFrameData(bInt(1), bInt(0), data));
    // The second argument is the object ID given to the record, 7, and not a position, so the sole
    // frame is found by 7 and not by 8.
    ASSERT_TRUE(project.fGetAnchoredFrameDataFromObjectID(bInt(2), bInt(7), data));
    EXPECT_EQ(data->RegFileInfo().basename(), "f.gif");
    EXPECT_FALSE(project.fGetAnchoredFrameDataFromObjectID(bInt(2), bInt(8), data));

    bString style;
    const vdtStyle_Data* styleData = nullptr;
    // The position runs over the whole project and counts from 0: with five pages 4 is the last
    // valid one and 5 fails.
    EXPECT_TRUE(project.fGetDefaultFileStyleOfType(T(T::eNewFiles), bInt(4), style, styleData));
    EXPECT_EQ(style, "Page");
    EXPECT_FALSE(project.fGetDefaultFileStyleOfType(T(T::eNewFiles), bInt(5), style, styleData));
}

TEST_F(vdtFileSetOperationsTest, EditedFileTablesRenameAndRestyleTheRecords) {
    touch("/proj/Output/images/f.gif");
    touch("/proj/Output/images/g.gif");
    vdtFile& document = addDocument("/docs/a.fm");
    // The first record has no style of its own and the second names Photo outright. Both are drawn
    // as Photo, so the default flag is the one thing that tells them apart in the lists.
    auto* framed = newRecord("images/f.gif");
    auto* styled = newRecord("images/g.gif", "Photo");
    project.SplitFilesInfo().fAdd(*framed);
    project.SplitFilesInfo().fAdd(*styled);
    addRecord(document, T::eAnchoredFrames, "1", framed);
    addRecord(document, T::eAnchoredFrames, "2", styled);
    bSlistbString files;
    bSlistbString styles;
    bSlistbInt isDefault;
    project.fGetFilesOfType(bInt(1), T(T::eAnchoredFrames), files, styles, isDefault);
    EXPECT_EQ(strings(files), (std::vector<std::string>{"f.gif", "g.gif"}));
    EXPECT_EQ(strings(styles), (std::vector<std::string>{"Photo", "Photo"}));
    EXPECT_EQ(ints(isDefault), (std::vector<int>{1, 0}));

    project.fSetModified(false);
    // Starting from true shows that the call writes false itself when nothing differs, instead of
    // leaving the variable alone.
    bool changed = true;
    // A default style travels back as none.
    project.fReconcileFilesOfType(bInt(1), T(T::eAnchoredFrames), files, listOf({"", "Photo"}),
                                  changed);
    EXPECT_FALSE(changed) << "the lists as they were";
    EXPECT_FALSE(project.aModified());

    // The first record takes a style with its own extension, the second a new name.
    project.fReconcileFilesOfType(bInt(1), T(T::eAnchoredFrames), listOf({"f.gif", "new.gif"}),
                                  listOf({"Picture", "Photo"}), changed);
    // In the first row the name f.gif came back unchanged, so the extension of Picture decides:
    // f.gif becomes f.jpeg, and the DOS name takes the three letters jpe. In the second row the
    // style is the same and the name alone changes.
    EXPECT_TRUE(changed);
    EXPECT_TRUE(project.aModified());
    EXPECT_EQ(framed->MapTo(), "Picture");
    EXPECT_EQ(std::string(framed->RegFileInfo().aPath().view()), "images/f.jpeg");
    EXPECT_EQ(std::string(framed->DOSFileInfo().aPath().view()), "images/f.jpe");
    EXPECT_EQ(std::string(styled->RegFileInfo().aPath().view()), "images/new.gif");
    // Both old output files go, one because of the restyling and one because of the renaming, as
    // nothing would refer to them under their old names.
    EXPECT_FALSE(exists("/proj/Output/images/f.gif"));
    EXPECT_FALSE(exists("/proj/Output/images/g.gif"));
    // The table of names must follow the record: the new name is registered and the old one
    // released, or "g" would still be found though no record bears it.
    EXPECT_TRUE(project.SplitFilesInfo().fDOSToRegLookupIgnoreCase("new"));
    EXPECT_FALSE(project.SplitFilesInfo().fDOSToRegLookupIgnoreCase("g"));

    // Across every document the lists run on; lists that end early stop the walk.
    addDocument("/docs/b.fm", 1);
    // The first document has no pages, so the list across the project holds just the page of the
    // second. The output lists are reused, and the old entries must not remain in them.
    project.fGetAllFilesOfType(T(T::eNewFiles), files, styles, isDefault);
    EXPECT_EQ(strings(files), std::vector<std::string>{"b0.html"});
    project.fReconcileAllFilesOfType(T(T::eNewFiles), bSlistbString(), bSlistbString(), changed);
    EXPECT_FALSE(changed);
}

// An empty name names no file, and the name the new style's extension gives is no rename: in
// both the record keeps its name (with that extension), and only the restyled one loses its
// old output file.
TEST_F(vdtFileSetOperationsTest, EditedFileTablesKeepANameLeftEmptyOrGivenTheNewExtension) {
    touch("/proj/Output/images/f.gif");
    touch("/proj/Output/images/g.gif");
    vdtFile& document = addDocument("/docs/a.fm");
    auto* framed = newRecord("images/f.gif");
    auto* plain = newRecord("images/g.gif", "Photo");
    project.SplitFilesInfo().fAdd(*framed);
    project.SplitFilesInfo().fAdd(*plain);
    addRecord(document, T::eAnchoredFrames, "1", framed);
    addRecord(document, T::eAnchoredFrames, "2", plain);
    project.fSetModified(false);
    bool changed = true;
    // Row 1 names the file as the new style would, so it is a change of style alone. Row 2 leaves
    // the name empty and the style as it was, so nothing about that record changes and its file
    // stays.
    project.fReconcileFilesOfType(bInt(1), T(T::eAnchoredFrames), listOf({"f.jpeg", ""}),
                                  listOf({"Picture", "Photo"}), changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(std::string(framed->RegFileInfo().aPath().view()), "images/f.jpeg");
    EXPECT_EQ(std::string(plain->RegFileInfo().aPath().view()), "images/g.gif");
    EXPECT_FALSE(exists("/proj/Output/images/f.gif"));
    EXPECT_TRUE(exists("/proj/Output/images/g.gif"));

    project.fSetModified(false);
    // The first record has taken Picture by now, so the same styles with empty names leave nothing
    // to do, and neither flag may be set.
    project.fReconcileFilesOfType(bInt(1), T(T::eAnchoredFrames), listOf({"", ""}),
                                  listOf({"Picture", "Photo"}), changed);
    EXPECT_FALSE(changed);
    EXPECT_FALSE(project.aModified());
}

TEST_F(vdtFileSetOperationsTest, EditedMappingsOfTheDefaultsReachEveryDocument) {
    vdtFile& defaults = project.Files().Data().fAt(0);
    map(defaults.Mappings().Paragraphs(), "Body", "Normal");
    vdtFile& one = addDocument("/docs/one.fm");
    vdtFile& two = addDocument("/docs/two.fm");
    map(one.Mappings().Paragraphs(), "Body", "Normal");
    // An empty style stands for the default. Title is therefore listed with Body and flagged 1,
    // while the stored mapping stays empty.
    map(one.Mappings().Paragraphs(), "Title", "");
    map(two.Mappings().Paragraphs(), "Note", "Normal");

    bSlistbString names;
    bSlistbString styles;
    bSlistbInt isDefault;
    project.fGetMappingsOfType(bInt(1), T(T::eParagraphs), names, styles, isDefault);
    EXPECT_EQ(strings(names), (std::vector<std::string>{"Body", "Title"}));
    EXPECT_EQ(strings(styles), (std::vector<std::string>{"Normal", "Body"}));
    EXPECT_EQ(ints(isDefault), (std::vector<int>{0, 1}));
    bString styleName;
    project.fGetDefaultStyleNameOfType(bInt(1), T(T::eParagraphs), "Normal", styleName);
    EXPECT_EQ(styleName, "Normal");

    bool changed = false;
    // Row 0 edits the defaults, which pass the edit on. The defaults take all three names, while a
    // document changes the names it already has: the first has Body but not New, the second has
    // Note but not Body.
    project.fReconcileMappingsOfType(bInt(0), T(T::eParagraphs), listOf({"Body", "Note", "New"}),
                                     listOf({"Body", "Body", "Normal"}), changed);
    EXPECT_TRUE(changed);
    // A missing name gives "-", so it cannot be confused with a name mapped to the empty style.
    // The conditional operator evaluates its condition first, so fValue() reads the entry the
    // lookup has just found.
    const auto mapped = [](const vdtFile& document, const char* name) {
        const vdtMappings_Entry& table = document.Mappings().Paragraphs();
        return table.Hash().fLookup(name) ? std::string(table.Hash().fValue().view())
                                          : std::string("-");
    };
    EXPECT_EQ(mapped(defaults, "Body"), "Body");
    EXPECT_EQ(mapped(defaults, "New"), "Normal") << "the defaults learn the new name";
    EXPECT_EQ(mapped(defaults, "Note"), "Body");
    EXPECT_EQ(mapped(one, "Body"), "Body");
    EXPECT_EQ(mapped(one, "New"), "-");
    EXPECT_EQ(mapped(two, "Note"), "Body");
    EXPECT_EQ(mapped(two, "Body"), "-");

    changed = false;
    // For an ordinary document the edit stays local. Body is unknown to it and is passed over, and
    // the defaults keep Body mapped to Body although the list says Normal.
    project.fReconcileMappingsOfType(bInt(2), T(T::eParagraphs), listOf({"Body", "Note"}),
                                     listOf({"Normal", "Body"}), changed);
    EXPECT_FALSE(changed) << "a document learns no name and Note maps so already";
    EXPECT_EQ(mapped(defaults, "Body"), "Body");
}

TEST_F(vdtFileSetOperationsTest, ImportsTakeTheOtherProjectsSettingsByRow) {
    vdtFileSet other;
    other.fConstruct();
    other.InHouseTemplateID() = "Other Template";
    // Each source row gets a name of its own, First, Body or Last, so the assertions can tell
    // which row of the other project a mapping came from.
    map(other.DefaultsFirstFile().Mappings().Paragraphs(), "First", "Normal");
    map(other.Files().Data().fAt(0).Mappings().Paragraphs(), "Body", "Normal");
    map(other.DefaultsLastFile().Mappings().Paragraphs(), "Last", "Normal");
    other.DefaultsFirstFile().aXRefFormats().fInsert("See", "first");
    other.Files().Data().fAt(0).aXRefFormats().fInsert("See", "normal");
    other.Files().Data().fAt(0).aXRefFormats().fInsert("Page", "p");
    vdtFile& one = addDocument("/docs/one.fm");
    map(one.Mappings().Paragraphs(), "Body", "Body");
    one.aXRefFormats().fInsert("See", "mine");

    project.fSetModified(false);
    // Source and target are the same object here. The import has to leave it untouched and
    // unmodified, even with replacing switched on.
    project.fImportXRefFormats(project, true);
    project.fImportMappings(project, true);
    EXPECT_FALSE(project.aModified()) << "an import from the project itself";

    project.fImportXRefFormats(other, true);
    EXPECT_EQ(project.DefaultsLastFile().aXRefFormats().fEntries(), 0u);
    EXPECT_TRUE(project.DefaultsFirstFile().aXRefFormats().fLookup("See"));
    EXPECT_EQ(project.DefaultsFirstFile().aXRefFormats().fValue(), "first");
    // A sole document takes its settings from row 0 of the other project, so "mine" becomes
    // "normal" and not the "first" that DefaultsFirstFile holds.
    ASSERT_TRUE(one.aXRefFormats().fLookup("See"));
    EXPECT_EQ(one.aXRefFormats().fValue(), "normal");
    EXPECT_FALSE(one.aXRefFormats().fContains("Page")) << "documents take no new names";
    EXPECT_TRUE(project.aModified());

    one.fSetNeedsSync(false);
    // With false, names the target lacks are still added to the defaults, but an existing mapping
    // keeps its style. The document is marked for a sync even though its own mapping of Body did
    // not change.
    project.fImportMappings(other, false);
    EXPECT_TRUE(project.DefaultsLastFile().Mappings().Paragraphs().Hash().fContains("Last"));
    EXPECT_TRUE(project.DefaultsFirstFile().Mappings().Paragraphs().Hash().fContains("First"));
    ASSERT_TRUE(one.Mappings().Paragraphs().Hash().fLookup("Body"));
    EXPECT_EQ(one.Mappings().Paragraphs().Hash().fValue(), "Body") << "not replaced";
    EXPECT_TRUE(one.aNeedsSync());
    project.fImportMappings(other, true);
    ASSERT_TRUE(one.Mappings().Paragraphs().Hash().fLookup("Body"));
    EXPECT_EQ(one.Mappings().Paragraphs().Hash().fValue(), "Normal");

    // Several documents: the first from DefaultsFirstFile, the last from DefaultsLastFile.
    vdtFile& two = addDocument("/docs/two.fm");
    // Each document gets the name that one special row defines, mapped to Body. If the import
    // chose the wrong row, the mapping would stay Body instead of turning into Normal.
    map(two.Mappings().Paragraphs(), "Last", "Body");
    map(one.Mappings().Paragraphs(), "First", "Body");
    project.fImportMappings(other, true);
    // This lookup also positions the hash for the fValue() on the next line, so the two must stay
    // in this order.
    EXPECT_EQ(one.Mappings().Paragraphs().Hash().fLookup("First") ? 1 : 0, 1);
    EXPECT_EQ(one.Mappings().Paragraphs().Hash().fValue(), "Normal");
    ASSERT_TRUE(two.Mappings().Paragraphs().Hash().fLookup("Last"));
    EXPECT_EQ(two.Mappings().Paragraphs().Hash().fValue(), "Normal");

    // Styles: the template identification comes along only with a change.
    addStyle(other.StyleSets().Data().fAt(0), T::eParagraphs, "Body");
    // The project already has a paragraph style Body, so this import adds nothing and the
    // identification stays. Quote, imported next, is new and brings it along.
    project.fImportStyles(other, false, -1, true);
    EXPECT_EQ(project.InHouseTemplateID(), bString("Meridel HTML v. 4.0"));
    addStyle(other.StyleSets().Data().fAt(0), T::eParagraphs, "Quote");
    project.fImportStyles(other, false, -1, true);
    EXPECT_EQ(project.InHouseTemplateID(), "Other Template");
    EXPECT_TRUE(project.StyleSets().Data().fAt(0).Paragraphs().Hash().fContains("Quote"));
    EXPECT_FALSE(project.StyleSets().Data().fAt(0).aChanges().aChanged());
}

TEST_F(vdtFileSetOperationsTest, CharacterMapSetsMergeByNameOrAreAppended) {
    const auto newSet = [](const char* name, const char* key) {
        auto* set = new vdtCharMapSet;
        set->fConstruct();
        set->Name() = name;
        auto* from = new bString(key);
        auto* to = new bString("x");
        // A result of 0 means the pair was not taken in, so both strings still belong to this
        // function and are freed here. Otherwise the table owns them and they must not be deleted.
        if (set->Normal().fInsertData(from, to, nullptr) == 0) {
            delete from;
            delete to;
        }
        return set;
    };
    project.CharMapSets().fInsertData(newSet("Latin", "a"));
    vdtFileSet other;
    other.fConstruct();
    other.CharMapSets().fInsertData(newSet("Greek", "b"));
    other.CharMapSets().fInsertData(newSet("Latin", "c"));

    project.fImportCharMapSets(other, false);
    const vdtSelection_CharMapSets& sets = project.CharMapSets();
    // Latin was the last set before the import. Greek is unknown to the project and goes behind
    // it, which puts Latin at aRows() - 2. Latin itself is merged: it ends up with the key "a" it
    // had and the imported "c".
    ASSERT_EQ(sets.index("Latin"), sets.aRows() - 2);
    EXPECT_EQ(sets.index("Greek"), sets.aRows() - 1);
    EXPECT_TRUE(sets.Data().fAt(sets.index("Latin")).Normal().Hash().fContains("c"));
    EXPECT_TRUE(sets.Data().fAt(sets.index("Latin")).Normal().Hash().fContains("a"));

    project.fSetModified(false);
    // Row 0 is the default set. Asking for the set already there succeeds without marking the
    // project as modified.
    EXPECT_TRUE(project.fSetDefaultCharset(bString(sets.Data().fAt(0).Name())));
    EXPECT_FALSE(project.aModified()) << "already the default";
    EXPECT_FALSE(project.fSetDefaultCharset(bString("Cyrillic")));
    project.Files().Data().fAt(0).fSetNeedsConvertScan(false);
    // Making a set the default moves it to row 0. The documents then need another conversion scan,
    // which is why that flag was cleared just before.
    EXPECT_TRUE(project.fSetDefaultCharset(bString("Greek")));
    EXPECT_EQ(sets.index("Greek"), 0);
    EXPECT_TRUE(project.aModified());
    EXPECT_TRUE(project.Files().Data().fAt(0).aNeedsConvertScan());
    // The overload with a number takes a row, and aRows() is the first one past the end.
    EXPECT_FALSE(project.fSetDefaultCharset(bInt(sets.aRows())));
}

TEST_F(vdtFileSetOperationsTest, TheTemporaryFolderTakesTheTemporaryFilesAlong) {
    touch("/proj/Temp/one.mif");
    touch("/keep/three.mif");
    // Four cases follow: a file present in the old folder, a name there with no file behind it, a
    // file outside that folder, and a document whose temporary file is the document itself.
    addDocument("/docs/one.fm").TempFile() = fileAt(root + "/proj/Temp/one.mif");
    addDocument("/docs/two.fm").TempFile() = fileAt(root + "/proj/Temp/two.mif");
    addDocument("/docs/three.fm").TempFile() = fileAt(root + "/keep/three.mif");
    touch("/docs/four.mif");
    addDocument("/docs/four.mif").TempFile() = fileAt(root + "/docs/four.mif");

    project.fChangeTempDir(folder("/work/Temp"));
    const auto temp = [this](int row) {
        return pathOf(project.Files().Data().fAt(row).TempFile());
    };
    EXPECT_EQ(temp(1), root + "/work/Temp/one.mif");
    EXPECT_TRUE(exists("/work/Temp/one.mif"));
    EXPECT_FALSE(exists("/proj/Temp/one.mif"));
    EXPECT_EQ(temp(2), root + "/work/Temp/two.mif") << "only the name changes";
    EXPECT_FALSE(exists("/work/Temp/two.mif"));
    EXPECT_TRUE(exists("/work/Temp/three.mif"));
    EXPECT_TRUE(exists("/keep/three.mif")) << "outside the old folder: copied, left in place";
    EXPECT_EQ(temp(4), root + "/docs/four.mif") << "a document that is its own MIF keeps it";

    // The same folder under another name: the file stays.
    fs::create_symlink(root + "/work/Temp", root + "/linked");
    // Through the link, the old and the new path lead to the same file. A move that copied the
    // file and then deleted its source would lose it, so the folders must be recognised as one.
    project.fChangeTempDir(folder("/linked"));
    EXPECT_EQ(fs::path(temp(1)).filename(), "one.mif");
    EXPECT_TRUE(exists("/work/Temp/one.mif"));
    EXPECT_TRUE(exists("/work/Temp/three.mif"));
}

TEST_F(vdtFileSetOperationsTest, FoldersMoveTheGeneratedNamesAlong) {
    vdtFile& document = addDocument("/docs/a.fm", 1);
    addRecord(document, T::eAnchoredFrames, "1", newRecord("images/f.gif"));
    // The references are taken once and read after each change of folder, so the records have to
    // be updated in place.
    const vdtExternFile_Data& page = *document.ExternFiles().NewFiles().fRecordAt(0);
    const vdtExternFile_Data& image = *document.ExternFiles().AnchoredFrames().fRecordAt(0);

    // Kept relative, the folders follow the project folder.
    project.fChangeKeepRelative(true);
    // Keeping folders relative must be switched on before the project folder changes. Output and
    // its images subfolder then move to /moved, and the page's full name moves with them.
    project.fChangeProjectDir(folder("/moved"));
    EXPECT_EQ(pathOf(project.Options().ProjectDir()), root + "/moved");
    EXPECT_EQ(pathOf(project.fOutputFolder()), root + "/moved/Output");
    EXPECT_EQ(pathOf(project.fGraphicsFolder()), root + "/moved/Output/images");
    EXPECT_EQ(pathOf(page.RegFileInfo()), root + "/moved/Output/a0.html");

    project.fChangeKeepRelative(false);
    // With relative folders off, output and graphics are set one by one. The page follows the
    // output folder, while the image's path is stored relative to it: /site/pictures/f.gif is kept
    // as pictures/f.gif.
    project.fChangeOutputDir(folder("/site"));
    project.fChangeGraphicsDir(folder("/site/pictures"));
    EXPECT_EQ(pathOf(page.RegFileInfo()), root + "/site/a0.html");
    EXPECT_EQ(std::string(image.RegFileInfo().aPath().view()), "pictures/f.gif");

    touch("/site/a0.html");
    touch("/site/a0.htm");
    project.fSetModified(false);
    // Switching the naming passes the choice on to the page record and removes the output under
    // both of its names, the long and the DOS one.
    project.fChangeFileNamingConvention(true);
    EXPECT_EQ(project.Options().UseDOSFileInfo().aValue(), 1);
    EXPECT_EQ(page.UseDOSFileInfo().aValue(), 1);
    EXPECT_FALSE(exists("/site/a0.html"));
    EXPECT_FALSE(exists("/site/a0.htm"));
    EXPECT_TRUE(project.aModified());
}

TEST_F(vdtFileSetOperationsTest, GeneratedAndAddedFilesAreRemovedOnlyInTheirFolders) {
    touch("/proj/Output/a0.html");
    touch("/proj/Output/extra.css");
    touch("/proj/Output/images/extra.gif");
    touch("/proj/notes.txt");
    touch("/proj/Temp/a.mif");
    addDocument("/docs/a.fm", 1).TempFile() = fileAt(root + "/proj/Temp/a.mif");
    // One added file lies in the output folder, one in the graphics folder inside it, and one in
    // neither.
    for (const char* added : {"Output/extra.css", "Output/images/extra.gif", "notes.txt"}) {
        project.AddedFiles().fInsert(bFile(folder("/proj"), bPathType::eNative, added, ""),
                                     bString("kept"));
    }
    // The frames are removed first on purpose: the graphics folder lies inside the output folder,
    // and this order shows that a file directly in Output survives the narrower call.
    project.fRemoveGeneratedAnchoredFrames();
    EXPECT_FALSE(exists("/proj/Output/images/extra.gif"));
    EXPECT_TRUE(exists("/proj/Output/extra.css"));
    project.fRemoveGeneratedNewFiles();
    EXPECT_FALSE(exists("/proj/Output/a0.html"));
    EXPECT_FALSE(exists("/proj/Output/extra.css"));
    EXPECT_TRUE(exists("/proj/notes.txt"));
    project.fRemoveTempFiles();
    EXPECT_FALSE(exists("/proj/Temp/a.mif"));
}

TEST_F(vdtFileSetOperationsTest, ARelocatedProjectFindsItsDocumentsWhereTheyMoved) {
    // Stored in root/old/deep; now in root/moved with a.fm; lib/b.fm stayed where it was.
    project.FileInfo() = fileAt(root + "/old/deep/manual.vdt");
    // The folders are set before the documents are added, since addDocument places the page in the
    // output folder of that moment. That page must later be found under /moved/Output.
    project.Options().fSetProjectDir(folder("/old/deep"));
    project.Options().fSetOutputDir(folder("/old/deep/Output"));
    project.fChangeKeepRelative(true);
    addDocument("/old/deep/a.fm", 1);
    addDocument("/lib/b.fm");
    addDocument("/old/deep/c.fm");
    touch("/moved/a.fm");
    touch("/lib/b.fm");

    // From /old/deep, a.fm is beside the project and is found beside it again in /moved. Seen from
    // there, ../../lib/b.fm leads to no file, so b keeps its stored path. c.fm exists in neither
    // place and goes along to the new folder.
    project.fLocateFiles(fileAt(root + "/moved/manual.vdt"));
    const std::vector<std::string> located{root + "/moved/a.fm", root + "/lib/b.fm",
                                           root + "/moved/c.fm"};
    EXPECT_EQ(documentPaths(project), located);
    EXPECT_EQ(pathOf(project.fOutputFolder()), root + "/moved/Output");
    EXPECT_EQ(
        pathOf(project.Files().Data().fAt(1).ExternFiles().NewFiles().fRecordAt(0)->RegFileInfo()),
        root + "/moved/Output/a0.html");
    EXPECT_EQ(pathOf(project.FileInfo()), root + "/moved/manual.vdt");
    EXPECT_EQ(project.aName(), "manual");

    // Found nowhere relative to the new place: every document keeps its stored file.
    project.fLocateFiles(fileAt(root + "/far/away/manual.vdt"));
    EXPECT_EQ(documentPaths(project), located);
}

TEST_F(vdtFileSetOperationsTest, UsingElementsForParagraphsRescansEveryDocument) {
    vdtFile& document = addDocument("/docs/a.fm");
    map(document.Mappings().Paragraphs(), "Loose", "");
    map(document.Mappings().Paragraphs(), "Body", "Normal");
    document.fSetNeedsScan(false);
    project.fSetModified(false);
    // The option is set to the value it already has, so no document is rescanned and no mapping
    // dropped.
    project.fSetUsesElementsForParagraphs(project.Options().UsesElementsForParagraphs().aValue() !=
                                          0);
    EXPECT_FALSE(document.aNeedsScan());
    EXPECT_EQ(document.Mappings().Paragraphs().aRows(), 2);
    EXPECT_FALSE(project.aModified());

    const bool other = project.Options().UsesElementsForParagraphs().aValue() == 0;
    project.fSetUsesElementsForParagraphs(other);
    // Turning the option over asks for a new scan and drops the mapping with the empty style,
    // Loose. Body, which was given a style, stays, so one row is left.
    EXPECT_TRUE(document.aNeedsScan());
    EXPECT_EQ(document.Mappings().Paragraphs().aRows(), 1);
    EXPECT_EQ(project.Options().UsesElementsForParagraphs().aValue(), other ? 1 : 0);
    EXPECT_TRUE(project.aModified());

    // Setting a macro under a name that exists replaces its text, so Footer ends up as "again".
    project.fSetUserMacro("Footer", "text");
    project.fSetUserMacro("Footer", "again");
    vdtStyleSet_Entry& user = project.StyleSets().Data().fAt(0).User();
    ASSERT_TRUE(user.Hash().fLookup("Footer"));
    EXPECT_EQ(user.Hash().fValue().Macro(), "again");
}

// These tests need no folder on disk, as the paths serve as names to compare and no file is opened
// here.
class vdtFileSetLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Both projects are constructed and alive at once, and nothing here hands one to the
        // other. The lookup made through the first must find the second among the loaded projects
        // by itself.
        for (vdtFileSet* project : {&a, &b}) {
            project->fConstruct();
        }
        b.aName() = "My Project";
        b.Files().fInsertData(bInt(1), newDocument("/docs/b.fm"));
        vdtFile& document = b.Files().Data().fAt(1);
        addRecord(document, T::eNewFiles, "0", newRecord("/out/b.html"));
        addRecord(document, T::eNewFiles, "1", newRecord("/out/b2.html", "", "/out/b2.htm"));
        // The second page is switched to its DOS name, so a link to it must end in b2.htm and not
        // b2.html.
        document.ExternFiles().NewFiles().fRecordAt(1)->UseDOSFileInfo().aValue() = 1;
        // The last argument is the page's position counted from 0. Position 1 is the second page,
        // while 5 has no record, since the document has two pages.
        b.fLinkInfoInsert(document.FileInfo(), "target", "17", bInt(1));
        b.fLinkInfoInsert(document.FileInfo(), "nowhere", "3", bInt(5));
    }

    bool lookup(const char* tag, bString& context, bFile& target, bString& text) const {
        // The flag starts as true, so the check after the call shows that the lookup cleared it.
        bool missing = true;
        const bool found =
            a.fLinkInfoLookup(false, fileAt("/docs/b.fm"), tag, missing, context, target, text);
        EXPECT_FALSE(missing) << "another loaded project has targets of the file";
        return found;
    }

    vdtFileSet a;
    vdtFileSet b;
};

TEST_F(vdtFileSetLinkTest, TargetsResolveInTheProjectThatHoldsThem) {
    bString context;
    bFile target;
    bString text;
    ASSERT_TRUE(lookup("target", context, target, text));
    EXPECT_EQ(pathOf(target), "/out/b2.htm");
    // No context is set in the options yet, so the project's name serves, with its blank turned
    // into an underscore. Once the option is set, as below, it takes precedence.
    EXPECT_EQ(context, "My_Project");
    EXPECT_EQ(text, "17");

    b.Options().Context() = "ctx";
    EXPECT_TRUE(lookup("target", context, target, text));
    EXPECT_EQ(context, "ctx");

    // Found, but with no page record at its number: false, the context given all the same.
    EXPECT_FALSE(lookup("nowhere", context, target, text));
    EXPECT_EQ(context, "ctx");
    // An unknown tag differs from a tag without a page: the context is emptied here, so the "ctx"
    // of the previous call does not remain. The file itself still counts as known, as lookup()
    // checks.
    EXPECT_FALSE(lookup("unknown", context, target, text));
    EXPECT_TRUE(context.isNull());

    bool missing = false;
    EXPECT_FALSE(a.fLinkInfoLookup(false, fileAt("/docs/none.fm"), "target", missing, context,
                                   target, text));
    EXPECT_TRUE(missing) << "no loaded project has targets of the file";
}

}  // namespace
