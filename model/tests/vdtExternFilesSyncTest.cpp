// Generated-file records made from a scan: how frames are classified and named, how the tables
// follow the scan, extensions, naming conventions and validation, and which output files go.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "ModelDocumentFixtures.h"
#include "ModelTestSupport.h"
#include "containers/vdtSelection_StyleSets.h"
#include "naming/vdtSplitFilesInfo.h"
#include "project/vdtFileSet.h"

namespace {

namespace fs = std::filesystem;
using T = vdtFSToken;
using namespace modeltest;

// Gives each test a scratch folder tree, a project whose output folders lie in it and one
// document. Tests fill the scan, call sync, and compare the document's tables and the files on
// disk.
class vdtExternFilesSyncTest : public filetest::ScratchDir {
  protected:
    void SetUp() override {
        filetest::ScratchDir::SetUp();
        // A failed assertion in the base SetUp returns from that function alone. Without this
        // check the setup would go on and build paths from a root that may not be there.
        ASSERT_FALSE(HasFatalFailure());
        for (const char* dir : {"/out/images", "/src", "/elsewhere"}) {
            fs::create_directories(root + dir);
        }
        for (const char* file : {"/src/chapter.fm", "/src/fig.eps", "/src/other.eps"}) {
            std::ofstream(root + file) << "x";
        }
        project.fConstruct();
        // The tests compare full paths below the scratch root, so this option and the folders are
        // set before the document is made.
        project.Options().KeepRelative().aValue() = 0;
        project.Options().OutputDir() = folder("/out");
        project.Options().GraphicsDir() = folder("/out/images");
        project.Options().TempDir() = folder("/tmpdir");
        document.reset(newDocument(root + "/src/chapter.fm"));
    }

    // Paths in the tests begin with a slash and are meant below the scratch root. The third
    // argument marks the path as a folder, where file() gives an empty one.
    bFile folder(const std::string& path) const {
        return bFile(bPathType::eNative, bString(root + path), bFile::directory);
    }
    bFile file(const std::string& path) const {
        return bFile(bPathType::eNative, bString(root + path), "");
    }
    // Appends a scanned item of the category.
    void scan(T::Tokens category, const char* name, std::vector<const char*> imports = {},
              bool callOuts = false) {
        // Stands in for a real scan: it fills in the name, the imported files and the call-outs
        // flag, the parts of an item the tests vary. The tables do not change until sync.
        vdtNameTypeList item;
        item.Name() = name;
        for (const char* import : imports) {
            item.ImportedFiles().fInsert(file(import));
        }
        item.HasCallOuts().aValue() = callOuts ? 1 : 0;
        document->aScan().Files().fEntry(T(category))->fInsert(item);
    }
    void clearScan(T::Tokens category) {
        // Empties the scanned items of one category and leaves the document's table alone, so the
        // next sync sees the missing items as gone.
        document->aScan().Files().fEntry(T(category))->clearAndDestroy();
    }
    void sync() { document->ExternFiles().fSyncScan(project, *document); }
    vdtExternFiles_Entry& table(T::Tokens category) {
        // The entry is dereferenced without a test, so a category passed here must be one the
        // document has a table for.
        return *document->ExternFiles().fEntry(T(category));
    }
    std::vector<std::string> rows(T::Tokens category) {
        std::vector<std::string> names;
        for (int row = 0; row < table(category).aRows(); ++row) {
            names.emplace_back(table(category).fNameAt(row).view());
        }
        return names;
    }
    // The absolute path of a record's output file in force.
    std::string outputOf(const vdtExternFile_Data& record) const {
        // A record's path may be relative, as in "images/a.html". The project's folders complete
        // it, which gives a path that can be looked for on disk.
        return std::string(
            project.fRemovalFolders().fRecordFile(record.aOutputFile()).aAbsPath().view());
    }
    // Creates the file or cuts an existing one down to one byte. The folder must exist already,
    // since a failed open goes unnoticed here.
    void touch(const std::string& path) { std::ofstream(path) << "x"; }

    vdtFileSet project;
    std::unique_ptr<vdtFile> document;
};

TEST_F(vdtExternFilesSyncTest, FramesAreClassifiedAndNamedByWhatTheyImport) {
    // The fields up to mapTo are the input, apart from the label, and the rest is what the record
    // must say about it: whether it can use the import, whether it does, whether it keeps the
    // file, and its base name.
    const struct {
        const char* what;
        std::vector<const char*> imports;
        bool callOuts;
        int facets;
        const char* mapTo;
        int can;
        int uses;
        bool optFile;
        const char* base;
    } cases[] = {
        {"one import", {"/src/fig.eps"}, false, 0, "", 1, 1, true, "fig"},
        {"call-outs", {"/src/fig.eps"}, true, 0, "", 0, 0, false, "fig"},
        {"assigned style", {"/src/fig.eps"}, false, 0, "Photo", 1, 0, true, "fig"},
        {"one facet", {}, false, 1, "", 1, 0, false, "chapter"},
        {"two facets", {}, false, 2, "", 0, 0, false, "chapter"},
        {"two imports", {"/src/fig.eps", "/src/other.eps"}, false, 0, "", 0, 0, false, "chapter"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bSlistbFile imports;
        for (const char* import : c.imports) {
            imports.fInsert(file(import));
        }
        vdtList_bString facets;
        for (int i = 0; i < c.facets; ++i) {
            // The facet kept in the record is the first of the list, so with two facets "EPSI" is
            // expected and "TIFF" is not.
            facets.fInsert(bString(i == 0 ? "EPSI" : "TIFF"));
        }
        vdtExternFile_Data record;
        record.fConstruct(project, *document, T(T::eAnchoredFrames), 0, 1, c.callOuts, imports,
                          facets, c.mapTo);
        // Using the source directly is possible with exactly one import or one facet and no
        // call-outs. It is done when the source is an import and no style is assigned: "Photo"
        // leaves the possibility at 1 but the use at 0.
        EXPECT_EQ(record.CanUseImportOnly().aValue(), c.can);
        EXPECT_EQ(record.UsesImportOnly().aValue(), c.uses);
        EXPECT_EQ(record.OptFileInfo().aAbsPath().view(),
                  c.optFile ? root + "/src/fig.eps" : std::string());
        EXPECT_EQ(record.OptFacet().view(), c.facets > 0 ? "EPSI" : "");
        EXPECT_EQ(record.MapTo().view(), c.mapTo);
        // Images are kept relative to the output folder, inside the graphics folder.
        EXPECT_EQ(record.RegFileInfo().aPath().view(), std::string("images/") + c.base + ".html");
        EXPECT_EQ(record.RegFileInfo().aAbsPath().view(), root + "/out/images/" + c.base + ".html");
        EXPECT_EQ(record.DOSFileInfo().aPath().view(), std::string("images/") + c.base + ".htm");
    }

    // Pages lie in the output folder, numbered when the document has more than one.
    project.Options().UseDOSFileInfo().aValue() = 1;
    vdtExternFile_Data page;
    // Position 1 of 2 counts from zero, so the second page is "chapter2". With a count of 1, as in
    // the cases above, no number is added.
    page.fConstruct(project, *document, T(T::eNewFiles), 1, 2, false, bSlistbFile(),
                    vdtList_bString(), "");
    EXPECT_EQ(page.RegFileInfo().aPath(), "chapter2.html");
    EXPECT_EQ(page.RegFileInfo().aAbsPath().view(), root + "/out/chapter2.html");
    // The choice between regular and DOS names is taken over from the project's options when the
    // record is constructed.
    EXPECT_EQ(page.UseDOSFileInfo().aValue(), 1);
}

TEST_F(vdtExternFilesSyncTest, AnImportUsedByReferenceIsRebuiltInPlaceOnceItGetsAStyle) {
    scan(T::eAnchoredFrames, "1", {"/src/fig.eps"});
    bString expectedReg;
    bString expectedDos;
    // Asked before the sync, while the names are still free. These are the names the sync must
    // then arrive at by itself.
    project.SplitFilesInfo().fGenerateUniquePathsForImport(
        file("/src/fig.eps"), ".html", T(T::eAnchoredFrames), expectedReg, expectedDos);
    sync();
    vdtExternFile_Data* record = table(T::eAnchoredFrames).fRecordAt(0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->CanUseImportOnly().aValue(), 1);
    EXPECT_EQ(record->UsesImportOnly().aValue(), 1);
    // No style gives an extension, so the import's names lose theirs.
    EXPECT_EQ(record->RegFileInfo().basename(), vdtSplitFilesInfo::sfWithoutExtension(expectedReg));
    EXPECT_EQ(record->DOSFileInfo().basename(), vdtSplitFilesInfo::sfWithoutExtension(expectedDos));
    EXPECT_TRUE(project.SplitFilesInfo().fRegToDOSLookup(record->RegFileInfo().basename()));

    // The path is taken while the old names are in force, since the rebuild may give the record
    // other ones.
    const std::string oldOutput = outputOf(*record);
    touch(oldOutput);
    // An assigned style rules out use by reference, so the record no longer agrees with the
    // scanned item. That disagreement is what makes the next sync rebuild it.
    record->MapTo() = "Photo";
    EXPECT_TRUE(record->fNeedsReplacement(document->aScan().Files().AnchoredFrames().fAt(0)));
    sync();
    // The same object is filled again rather than exchanged, so pointers to the record stay valid
    // through the sync.
    EXPECT_EQ(table(T::eAnchoredFrames).fRecordAt(0), record) << "the table keeps the object";
    EXPECT_EQ(record->UsesImportOnly().aValue(), 0);
    EXPECT_EQ(record->CanUseImportOnly().aValue(), 1);
    EXPECT_EQ(record->MapTo(), "Photo");
    // The output of the old record is removed, as the rebuilt one is produced in a different way.
    EXPECT_FALSE(fs::exists(oldOutput));
    EXPECT_EQ(rows(T::eAnchoredFrames), std::vector<std::string>{"1"});
}

TEST_F(vdtExternFilesSyncTest, TablesFollowTheScanAppendingNewItemsAndRemovingGoneOnes) {
    scan(T::eNewFiles, "0");
    scan(T::eAnchoredFrames, "5");
    scan(T::eAnchoredFrames, "7");
    sync();
    EXPECT_EQ(rows(T::eNewFiles), std::vector<std::string>{"0"});
    const vdtExternFile_Data* page = table(T::eNewFiles).fRecordAt(0);
    ASSERT_NE(page, nullptr);
    // A single page has no number, and with no style to supply one it has no extension either.
    EXPECT_EQ(page->RegFileInfo().aAbsPath().view(), root + "/out/chapter");
    // Both paths are noted before the second sync, because row 0 is about to vanish and row 1 to
    // move up.
    const std::string gone = outputOf(*table(T::eAnchoredFrames).fRecordAt(0));
    const std::string kept = outputOf(*table(T::eAnchoredFrames).fRecordAt(1));
    touch(gone);
    touch(kept);

    clearScan(T::eAnchoredFrames);
    scan(T::eAnchoredFrames, "9");
    scan(T::eAnchoredFrames, "1");
    scan(T::eAnchoredFrames, "7");
    sync();
    // "7" survives and keeps its place ahead of the new items, although it was scanned last. The
    // new ones follow in the order of the scan, not sorted by name.
    EXPECT_EQ(rows(T::eAnchoredFrames), (std::vector<std::string>{"7", "9", "1"}));
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_EQ(outputOf(*table(T::eAnchoredFrames).fRecordAt(0)), kept);
    EXPECT_EQ(table(T::eAnchoredFrames).Display().fEntries(), 3u);
    // Three frames registered under three different names, the departed one no longer.
    EXPECT_EQ(project.SplitFilesInfo().aRegToDOS().entries(), 4u);
    EXPECT_EQ(page, table(T::eNewFiles).fRecordAt(0)) << "a surviving page keeps its record";
}

TEST_F(vdtExternFilesSyncTest, ARowThatLostItsRecordGetsANewOneInPlace) {
    for (const char* name : {"0", "1", "2"}) {
        scan(T::eNewFiles, name);
    }
    sync();
    const vdtExternFile_Data* first = table(T::eNewFiles).fRecordAt(0);
    // Leaves the row and its name in place but without a record, the state the next sync has to
    // repair.
    table(T::eNewFiles).fDropRecord(1);
    ASSERT_EQ(table(T::eNewFiles).fRecordAt(1), nullptr);
    // A new item, and the name of the row without a record scanned a second time.
    scan(T::eNewFiles, "3");
    // The scan now has the name "1" twice. The row must be repaired once and no second row added
    // for the repeated name.
    scan(T::eNewFiles, "1");
    sync();
    EXPECT_EQ(rows(T::eNewFiles), (std::vector<std::string>{"0", "1", "2", "3"}));
    for (int row = 0; row < 4; ++row) {
        EXPECT_NE(table(T::eNewFiles).fRecordAt(row), nullptr) << "row " << row;
    }
    // Rows that still have a record are left alone, down to the address of the object.
    EXPECT_EQ(table(T::eNewFiles).fRecordAt(0), first);
    EXPECT_EQ(table(T::eNewFiles).Display().fEntries(), 4u);
}

TEST_F(vdtExternFilesSyncTest, ExtensionsFollowTheAssignedStyle) {
    vdtSelection_StyleSets sets;
    sets.fConstruct();
    vdtStyleSet& set = sets.Data().fAt(0);
    addStyle(set, T::eAnchoredFrames, "Photo");
    addStyle(set, T::eAnchoredFrames, "Plain");
    // fLookup moves the table to the style and fValue then refers to it, so the lookup has to come
    // directly before the change.
    set.AnchoredFrames().Hash().fLookup("Photo");
    set.AnchoredFrames().Hash().fValue().Props().fSetProp("raz:extension", "jpeg");
    document->fSetAliases(sets, vdtRemovalFolders());
    addRecord(*document, T::eAnchoredFrames, "1",
              newRecord("images/a.html", "Photo", "images/a.htm"));
    addRecord(*document, T::eAnchoredFrames, "2",
              newRecord("images/b.html", "Plain", "images/b.htm"));
    vdtExternFiles& files = document->ExternFiles();
    // The records were added by hand and not by a sync, so they are unknown to the registry until
    // now. Changing extensions also changes registered names and needs them there.
    files.fAddAllToSplitFilesHashes(project.SplitFilesInfo());
    touch(root + "/out/images/a.html");

    // Works from the style assigned to each record and gives new names, removes output under the
    // old ones and updates the registry and the display texts.
    files.fSyncExtension(*document, project.SplitFilesInfo(), project.fRemovalFolders());
    const vdtExternFile_Data& photo = *table(T::eAnchoredFrames).fRecordAt(0);
    const vdtExternFile_Data& plain = *table(T::eAnchoredFrames).fRecordAt(1);
    EXPECT_EQ(photo.RegFileInfo().aPath(), "images/a.jpeg");
    // The DOS name takes at most three letters of the extension: "jpeg" becomes "jpe".
    EXPECT_EQ(photo.DOSFileInfo().aPath(), "images/a.jpe");
    // "Plain" defines no extension, so both names lose the one they had and do not keep the old
    // "html".
    EXPECT_EQ(plain.RegFileInfo().aPath(), "images/b");
    EXPECT_EQ(plain.DOSFileInfo().aPath(), "images/b");
    EXPECT_FALSE(fs::exists(root + "/out/images/a.html")) << "the old output file goes";
    EXPECT_TRUE(project.SplitFilesInfo().fRegToDOSLookup("a.jpeg"));
    // The first 13 characters are exactly "images/a.jpeg", so what follows the name in the display
    // text does not matter here.
    EXPECT_EQ(table(T::eAnchoredFrames).Display().fAt(0).view().substr(0, 13), "images/a.jpeg");
}

TEST_F(vdtExternFilesSyncTest, ImportsByReferenceAreNamedAsTheFilesTheyReferTo) {
    fs::create_directories(root + "/src/sub");
    for (const char* name : {"/src/icon.png", "/src/pic.png", "/src/sub/pic.jpg"}) {
        touch(root + name);
    }
    // "Default" comes first and is what the default rule gives an import of a kind no
    // by-reference style has.
    vdtSelection_StyleSets sets;
    sets.fConstruct();
    vdtStyleSet& set = sets.Data().fAt(0);
    // Both styles refer to imported files, one for gif and one for jpg. No style is for png, so
    // two of the three imports have to fall back on "Default".
    const struct {
        const char* name;
        const char* extension;
    } styles[] = {{"Default", "gif"}, {"Jpeg", "jpg"}};
    for (const auto& style : styles) {
        addStyle(set, T::eAnchoredFrames, style.name);
        set.AnchoredFrames().Hash().fLookup(style.name);
        vdtStyleProps& props = set.AnchoredFrames().Hash().fValue().Props();
        props.fSetProp("raz:import-by-reference", "true");
        props.fSetProp("raz:extension", style.extension);
    }
    document->fSetAliases(sets, vdtRemovalFolders());
    scan(T::eAnchoredFrames, "1", {"/src/icon.png"});
    scan(T::eAnchoredFrames, "2", {"/src/pic.png"});
    scan(T::eAnchoredFrames, "3", {"/src/sub/pic.jpg"});
    sync();
    // Regular names compete with their extensions, DOS names without them.
    const char* const expected[][2] = {{"images/icon.png", "images/icon.png"},
                                       {"images/pic.png", "images/pic.png"},
                                       {"images/pic.jpg", "images/pica.jpg"}};
    // "icon.png" keeps png although "Default" says gif, as the name must match the file referred
    // to. "pic.jpg" is free as a regular name beside "pic.png", but as a DOS name "pic" is taken,
    // so it becomes "pica".
    for (int row = 0; row < 3; ++row) {
        const vdtExternFile_Data& record = *table(T::eAnchoredFrames).fRecordAt(row);
        EXPECT_EQ(record.RegFileInfo().aPath().view(), expected[row][0]) << row;
        EXPECT_EQ(record.DOSFileInfo().aPath().view(), expected[row][1]) << row;
    }

    // A style the user assigned keeps its own extension; so does a default style that makes
    // images rather than referring to them.
    bSlistbFile imports;
    imports.fInsert(file("/src/icon.png"));
    vdtExternFile_Data mapped;
    mapped.fConstruct(project, *document, T(T::eAnchoredFrames), 0, 1, false, imports,
                      vdtList_bString(), "Default");
    // The same import as in row 0 of the table, but with "Default" assigned by name. The
    // assignment decides, and the answer is gif instead of png.
    EXPECT_EQ(document->fFrameExtension(mapped), "gif");
    const vdtExternFile_Data& icon = *table(T::eAnchoredFrames).fRecordAt(0);
    EXPECT_EQ(document->fFrameExtension(icon), "png");
    set.AnchoredFrames().Hash().fLookup("Default");
    // A device makes the style produce an image. The document sees this change without another
    // fSetAliases call, and the file's own extension no longer counts.
    set.AnchoredFrames().Hash().fValue().Props().fSetProp("raz:device", "png16m");
    EXPECT_EQ(document->fFrameExtension(icon), "gif");
}

TEST_F(vdtExternFilesSyncTest, AnImageThatIsItsOwnImportedFileIsNeverRemoved) {
    vdtSelection_StyleSets sets;
    sets.fConstruct();
    vdtStyleSet& set = sets.Data().fAt(0);
    addStyle(set, T::eAnchoredFrames, "Default");
    set.AnchoredFrames().Hash().fLookup("Default");
    // Use by reference is needed here so that the record names the imported file itself instead of
    // a new image beside it.
    set.AnchoredFrames().Hash().fValue().Props().fSetProp("raz:import-by-reference", "true");
    document->fSetAliases(sets, vdtRemovalFolders());
    // Imported from the graphics folder itself: the image is the user's file.
    touch(root + "/out/images/own.png");
    scan(T::eAnchoredFrames, "1", {"/out/images/own.png"});
    sync();
    // The image's name and the import are now the same file on disk, which the rest of the test
    // depends on.
    ASSERT_EQ(table(T::eAnchoredFrames).fRecordAt(0)->RegFileInfo().aPath().view(),
              "images/own.png");
    // With the frame gone, the sync drops its row. For an ordinary image the output file would be
    // deleted too, as the test of departed items shows.
    clearScan(T::eAnchoredFrames);
    sync();
    EXPECT_EQ(table(T::eAnchoredFrames).aRows(), 0);
    EXPECT_TRUE(fs::exists(root + "/out/images/own.png"));
}

TEST_F(vdtExternFilesSyncTest, SwitchingNamesAndValidatingRemoveOnlyWhatTheyMust) {
    touch(root + "/out/same.html");
    touch(root + "/out/long.html");
    touch(root + "/out/long.htm");
    // Given one name, the record has the same regular and DOS name. The next record has two
    // different ones, and the switch must treat the two cases differently.
    addRecord(*document, T::eNewFiles, "0", newRecord(root + "/out/same.html"));
    addRecord(*document, T::eNewFiles, "1",
              newRecord(root + "/out/long.html", "", root + "/out/long.htm"));
    vdtExternFiles& files = document->ExternFiles();
    // Switches to the DOS names. The stale file under the newly chosen name goes, while the one
    // under the regular name stays.
    files.fSwitchFileInfo(true, project.fRemovalFolders());
    EXPECT_TRUE(fs::exists(root + "/out/same.html")) << "one file under both names stays";
    EXPECT_FALSE(fs::exists(root + "/out/long.htm")) << "the name now in force is written anew";
    EXPECT_TRUE(fs::exists(root + "/out/long.html"));
    EXPECT_EQ(table(T::eNewFiles).fRecordAt(1)->UseDOSFileInfo().aValue(), 1);

    // A style the set no longer defines is cleared; its file goes only inside the folders.
    touch(root + "/out/images/gone.gif");
    touch(root + "/elsewhere/away.gif");
    addRecord(*document, T::eAnchoredFrames, "1", newRecord("images/gone.gif", "Missing"));
    // The path is relative to the output folder and leads out of it, to a file that exists but
    // lies in none of the project's folders.
    addRecord(*document, T::eAnchoredFrames, "2", newRecord("../elsewhere/away.gif", "Missing"));
    // The first argument lists the folders in which files may be removed, and the second is the
    // folder that relative record paths start from.
    const vdtRemovalFolders folders({folder("/out/images")}, folder("/out"));
    files.fValidate(*document, folders);
    // The unknown style is cleared in both records, whether or not the file could be removed. The
    // two decisions are independent.
    EXPECT_TRUE(table(T::eAnchoredFrames).fRecordAt(0)->MapTo().isNull());
    EXPECT_TRUE(table(T::eAnchoredFrames).fRecordAt(1)->MapTo().isNull());
    EXPECT_FALSE(fs::exists(root + "/out/images/gone.gif"));
    EXPECT_TRUE(fs::exists(root + "/elsewhere/away.gif"));
    EXPECT_NE(table(T::eAnchoredFrames).Display().fAt(0).view().find(" -> "), std::string::npos);
}

TEST_F(vdtExternFilesSyncTest, FoldersMoveAndImageMapsAreWritten) {
    addRecord(*document, T::eNewFiles, "0", newRecord("chapter.html", "", "chapter.htm"));
    addRecord(*document, T::eAnchoredFrames, "1", newRecord("old/pic.gif", "", "old/pic.gif"));
    vdtExternFiles& files = document->ExternFiles();
    // No such folder exists on disk. The call changes the paths in the records, and no file needs
    // to be there.
    files.fUpdatePageFiles(folder("/new"));
    files.fUpdateImageFiles(folder("/out"), folder("/art"));
    const vdtExternFile_Data& page = *table(T::eNewFiles).fRecordAt(0);
    EXPECT_EQ(page.RegFileInfo().aAbsPath().view(), root + "/new/chapter.html");
    EXPECT_EQ(page.DOSFileInfo().aAbsPath().view(), root + "/new/chapter.htm");
    vdtExternFile_Data& image = *table(T::eAnchoredFrames).fRecordAt(0);
    // The path is written relative to the output folder, so the graphics folder beside it is
    // reached through "..". The former subfolder "old" is dropped and just the file name is kept.
    EXPECT_EQ(image.RegFileInfo().aPath(), "../art/pic.gif");
    EXPECT_EQ(image.RegFileInfo().aAbsPath().view(), root + "/art/pic.gif");

    // Filled beforehand to show that a record without hotspots clears both results and does not
    // leave the caller's old text.
    bString name = "stale";
    bString areas = "stale";
    image.fGenerateMapAttrs(project, name, areas);
    EXPECT_TRUE(name.isNull());
    EXPECT_TRUE(areas.isNull());
    // The map's name comes from the DOS file name, with each run of blanks or tabs turned into one
    // dash: two blanks give one dash, and the tab gives another.
    image.DOSFileInfo() = bFile(bPathType::eNative, "my  big\tpic.gif", "");
    for (const char* href : {"a.html", "b.html"}) {
        vdtImageMapHotspot spot;
        spot.href = href;
        image.ImageMap().hotspots.fInsert(spot);
    }
    // The separator between areas is the project's line ending, so it is set to a value that can
    // be found in the result.
    project.Options().LineEndings() = "\r\n";
    image.fGenerateMapAttrs(project, name, areas);
    EXPECT_EQ(name, "my-big-pic.gif");
    // The first line ending must stand directly before the second area, so none comes ahead of the
    // first. Two failed searches would also be equal, which the next check rules out.
    EXPECT_EQ(areas.view().find("\r\n<area href=\"b.html\""), areas.view().find("\r\n"));
    EXPECT_NE(areas.view().find("\r\n"), std::string_view::npos);
}

}  // namespace
