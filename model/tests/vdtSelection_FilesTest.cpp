// The document list and the generated-file tables of documents: first and last documents,
// protected row 0, display strings, stored lists, look-up by file, the upgrade of stored tables
// and the mappings' validation against the bound style set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ModelDocumentFixtures.h"
#include "ModelTestSupport.h"
#include "charmaps/vdtCharMapSet.h"
#include "containers/vdtSelection_CharMapSets.h"
#include "containers/vdtSelection_Files.h"
#include "containers/vdtSelection_StyleSets.h"
#include "document/vdtFile.h"
#include "styles/vdtStyleSet.h"

namespace fs = std::filesystem;

namespace {

using T = vdtFSToken;
using modeltest::newDocument;

// The constructed list already holds the defaults document in row 0, so document i lands in row i
// and a list of three documents has four rows.
vdtSelection_Files listOf(int documents) {
    vdtSelection_Files list;
    list.fConstruct();
    for (int i = 1; i <= documents; ++i) {
        list.fInsertData(bInt(i), newDocument("/docs/d" + std::to_string(i) + ".fm"));
    }
    return list;
}

TEST(vdtSelection_FilesTest, RowOneIsFirstTheLastRowLastAndRowZeroStays) {
    vdtSelection_Files list = listOf(3);
    ASSERT_EQ(list.aRows(), 4);
    for (int row = 1; row < 4; ++row) {
        // The flags follow from the position: row 1 is first and the highest row is last. Row 0
        // counts as neither, even though it precedes them.
        EXPECT_EQ(list.Data().fAtIndex(row).aIsFirst(), row == 1) << row;
        EXPECT_EQ(list.Data().fAtIndex(row).aIsLast(), row == 3) << row;
    }
    EXPECT_FALSE(list.Data().fAtIndex(0).aIsFirst());
    // Deleting the protected row 0 or a row outside the list answers 1 and changes nothing, so the
    // return value does not tell whether a row went.
    EXPECT_EQ(list.fDeleteData(0), 1);
    EXPECT_EQ(list.fDeleteData(9), 1);
    EXPECT_EQ(list.aRows(), 4);
    // A removal hands the document to the caller through this pointer. For row 0 it must stay
    // null, since nothing was taken out.
    vdtFile* kept = nullptr;
    list.fRemoveData(0, kept);
    EXPECT_EQ(kept, nullptr);
    list.fRemoveData(3, kept);
    ASSERT_NE(kept, nullptr);
    // With row 3 gone, the former row 2 has to be marked as the last document.
    EXPECT_TRUE(list.Data().fLast().aIsLast());
    delete kept;
    EXPECT_EQ(list.fInsertData(bInt(9), kept), 0);
    vdtFile* outside = newDocument("/docs/x.fm");
    // A negative row is refused, and the document stays with the caller, who deletes it.
    EXPECT_EQ(list.fInsertData(bInt(-1), outside), 0);
    delete outside;

    vdtSelection_Files single = listOf(1);
    EXPECT_TRUE(single.Data().fAtIndex(1).aIsFirst());
    EXPECT_TRUE(single.Data().fAtIndex(1).aIsLast());
}

TEST(vdtSelection_FilesTest, RowsShowTheFileAndTheBoundStyleSet) {
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable string that
    // is read again afterwards.
    std::string pattern = fs::temp_directory_path() / "doclist.XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string dir = pattern;
    // The temporary stream is closed at the end of this statement, so the file exists before the
    // list looks for it.
    std::ofstream(dir + "/chapter-one.fm") << "x";
    vdtSelection_StyleSets sets;
    sets.fConstruct();
    sets.Data().fAt(0).Name() = "Default Set";

    vdtSelection_Files list;
    list.fConstruct();
    vdtFile* present = newDocument(dir + "/chapter-one.fm");
    // Bound before the insertion, because the string checked below is the one made when the
    // document enters the list.
    present->fSetAliases(sets, vdtRemovalFolders());
    list.fInsertData(bInt(1), present);
    list.fInsertData(bInt(2), newDocument(dir + "/missing.fm"));
    list.fInsertData(bInt(3), newDocument(dir));
    // A two-character mark comes first, then the file name filled up to 20 characters:
    // "chapter-one.fm" has 14 and gets 6 blanks. The name of the style set therefore starts at
    // column 22.
    EXPECT_EQ(list.Display().fAt(1), "  chapter-one.fm" + std::string(6, ' ') + "Default Set");
    EXPECT_EQ(list.Display().fAt(2).view().substr(0, 2), "* ");
    EXPECT_EQ(list.Display().fAt(3).view().substr(0, 2), "* ") << "a folder is no document";
    // The defaults document has no file of its own on disk but is not marked with "* " for that.
    EXPECT_EQ(list.Display().fAt(0).view().substr(0, 9), "  Default");
    fs::remove_all(dir);
}

TEST(vdtSelection_FilesTest, StoredListsKeepTheirDocumentsAndGainTheDefaults) {
    vdtSelection_Files list = listOf(1);
    const vdtFSToken display(T::eDisplay);
    // Taking the whole Display member out before writing makes the reader build it anew. Its text
    // comes from the documents, so "d1.fm" is shown again, unlike in a condition group, whose
    // missing strings stay empty.
    list.removeAndDestroy(&display);
    modeltest::LogApp app;
    const auto read = modeltest::roundTrip(list);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->aConstructStatus(), vdtpObject::eConstructDefaulted);
    ASSERT_EQ(read->aRows(), 2);
    EXPECT_EQ(read->Display().fEntries(), 2u);
    EXPECT_NE(read->Display().fAt(1).view().find("d1.fm"), std::string::npos);
    EXPECT_EQ(app.logged.size(), 1u);

    // An empty stored list gets its defaults document; the defaults keep no generated files.
    vdtSelection_Files empty = listOf(0);
    // Receives the document taken out of the list, which then belongs to the test and is deleted
    // at the end of this part.
    RWCollectable* defaults = nullptr;
    empty.Data().fRemoveLast(defaults);
    // The display string goes with the document, so that the stored list is consistently empty and
    // not merely short of a member.
    empty.Display().fDeleteLast();
    const auto readEmpty = modeltest::roundTrip(empty);
    EXPECT_EQ(readEmpty->aRows(), 1);
    delete defaults;

    vdtSelection_Files withRecords = listOf(0);
    vdtFile& zero = withRecords.Data().fAtIndex(0);
    auto* record = new vdtExternFile_Data;
    record->fConstruct();
    // A record is placed in the defaults document by hand so that reading has something to drop.
    zero.ExternFiles().NewFiles().fInsertData(new bString("0"), record, vdtFSToken(T::eNewFiles),
                                              zero);
    EXPECT_EQ(
        modeltest::roundTrip(withRecords)->Data().fAtIndex(0).ExternFiles().NewFiles().aRows(), 0);
}

TEST(vdtSelection_FilesTest, LookUpSkipsTheDefaultsAndFindsTheFirstRow) {
    vdtSelection_Files list = listOf(2);
    // The path of row 1 is repeated in row 3, and row 0 is given the path of row 2. A search that
    // started at row 0 or went on past the first match would return a wrong row.
    list.fInsertData(bInt(3), newDocument("/docs/d1.fm"));
    list.Data().fAtIndex(0).FileInfo() = bFile(bPathType::eNative, "/docs/d2.fm", "");
    vdtFile* found = nullptr;
    // A value no row can have, so an untouched result would be noticed.
    bInt row(-5);
    EXPECT_TRUE(list.Data().fLookup(bFile(bPathType::eNative, "/docs/d1.fm", ""), found, row));
    EXPECT_EQ(row.aValue(), 1);
    EXPECT_EQ(found, &list.Data().fAtIndex(1));
    EXPECT_TRUE(list.Data().fLookup(bFile(bPathType::eNative, "/docs/d2.fm", ""), found, row));
    EXPECT_EQ(row.aValue(), 2);
    found = nullptr;
    EXPECT_FALSE(list.Data().fLookup(bFile(bPathType::eNative, "/docs/none.fm", ""), found, row));
    EXPECT_EQ(found, nullptr);
    // A failed look-up leaves the row number of the previous one in place. The return value has to
    // be checked before the row is used.
    EXPECT_EQ(row.aValue(), 2);
}

TEST(vdtSelection_FilesTest, GeneratedFileTablesDropOldCategoriesAndShowTheirRecords) {
    vdtExternFiles files;
    files.fConstruct();
    // The old categories are entered both in the selection and as tables under their tokens, so
    // reading has to drop both traces of them.
    files.Selection().fInsertData(new bString("Tables"), new vdtFSToken(T::eTables));
    files.Selection().fInsertData(new bString("Templates"), new vdtFSToken(T::eTemplates));
    auto* old = new vdtExternFiles_Entry;
    old->fConstruct();
    files.insertKeyAndValue(new vdtFSToken(T::eTables), old);
    auto* older = new vdtExternFiles_Entry;
    older->fConstruct();
    files.insertKeyAndValue(new vdtFSToken(T::eTemplates), older);
    const auto read = modeltest::roundTrip(files);
    ASSERT_EQ(read->Selection().Display().fEntries(), 2u);
    EXPECT_EQ(read->Selection().Display().fAt(0), "New Files");
    EXPECT_EQ(read->Selection().Display().fAt(1), "Anchored Frames");
    const vdtFSToken tables(T::eTables);
    EXPECT_EQ(read->find(&tables), nullptr);

    vdtSelection_StyleSets sets;
    sets.fConstruct();
    vdtStyleSet& set = sets.Data().fAt(0);
    // With just these two styles present, the fallback for an unmapped page is easy to follow: a
    // more specific name that the set lacks is passed over until one of these fits.
    for (const char* style : {"Default", "Single"}) {
        auto* data = new vdtStyle_Data;
        data->fConstruct();
        set.NewFiles().fInsertData(vdtFSToken(T::eNewFiles), new bString(style), data);
    }
    vdtFile document;
    document.fConstruct();
    document.fSetAliases(sets, vdtRemovalFolders());
    document.fSetFirstLast(true, true);
    vdtExternFiles_Entry& pages = document.ExternFiles().NewFiles();
    const std::string longPath = "/out/" + std::string(40, 'p') + ".html";
    // The path fills a column of 38 characters. "/out/a.html" has 11 and gets 27 blanks, while the
    // 50 characters of the long path are cut to 38. A mapping of the record's own follows
    // directly; one derived from the style set follows " -> ".
    const struct {
        const char* name;
        std::string path;
        const char* mapTo;
        std::string shown;
    } cases[] = {
        {"0", "/out/a.html", "X", "/out/a.html" + std::string(27, ' ') + "X"},
        // The last of two page files of a last document: "Index", "DefaultLastEnd", "Default".
        {"1", longPath, "", longPath.substr(0, 38) + " -> Default"},
        {"", "/out/c.html", "", "Unnamed File"},
    };
    for (const auto& c : cases) {
        auto* record = new vdtExternFile_Data;
        record->fConstruct();
        record->RegFileInfo() = bFile(bPathType::eNative, bString(c.path), "");
        record->MapTo() = c.mapTo;
        ASSERT_EQ(
            pages.fInsertData(new bString(c.name), record, vdtFSToken(T::eNewFiles), document), 1);
    }
    // Checked after all the records are in. Rows keep the order of insertion here, as the record
    // with the empty name stays in row 2.
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(pages.Display().fAt(row), cases[row].shown.c_str()) << row;
    }
    // A single page file of a first and last document asks for "Single".
    pages.fDeleteData(2);
    // Deleted from the end, so that the earlier deletion does not shift the row meant here.
    pages.fDeleteData(1);
    // The look-up makes "0" the current entry, and fValue() below refers to that entry.
    pages.Hash().fLookup("0");
    pages.Hash().fValue().MapTo() = "";
    // The mapping was changed inside the record, past the table, so its display string has to be
    // renewed explicitly.
    pages.fUpdateDisplay(vdtFSToken(T::eNewFiles), document);
    EXPECT_EQ(pages.Display().fAt(0),
              ("/out/a.html" + std::string(27, ' ') + " -> Single").c_str());
    auto* duplicate = new vdtExternFile_Data;
    auto* name = new bString("0");
    // A name already in the table is refused, and both objects stay with the caller.
    EXPECT_EQ(pages.fInsertData(name, duplicate, vdtFSToken(T::eNewFiles), document), 0);
    delete name;
    delete duplicate;
}

TEST(vdtSelection_FilesTest, ValidationClearsMappingsToTargetsThatAreGone) {
    vdtSelection_StyleSets sets;
    sets.fConstruct();
    vdtStyleSet& set = sets.Data().fAt(0);
    auto* style = new vdtStyle_Data;
    style->fConstruct();
    // "Normal" is the single paragraph target this test adds, so a mapping to "Removed" has
    // nothing to point to.
    set.Paragraphs().fInsertData(vdtFSToken(T::eParagraphs), new bString("Normal"), style);
    vdtFile document;
    document.fConstruct();
    document.fSetAliases(sets, vdtRemovalFolders());
    // The scan found "Body" but not "Old". This decides the mark in the display, separately from
    // whether the mapping's target exists.
    document.aScan().Styles().Paragraphs().fInsert("Body");
    // Paragraphs and fonts each get one mapping with an existing target and one without. Paragraph
    // targets are looked up in the bound style set, font targets among the character map sets.
    vdtMappings& mappings = document.Mappings();
    for (const auto& [table, name, mapped] :
         std::vector<std::tuple<vdtMappings_Entry*, const char*, const char*>>{
             {&mappings.Paragraphs(), "Body", "Normal"},
             {&mappings.Paragraphs(), "Old", "Removed"},
             {&mappings.Fonts(), "Symbol", "Greek"},
             {&mappings.Fonts(), "Times", "Gone"}}) {
        table->fInsertData(new bString(name), new bString(mapped), vdtScan_Styles_Set());
    }
    vdtSelection_CharMapSets charMaps;
    charMaps.fConstruct();
    auto* greek = new vdtCharMapSet;
    greek->fConstruct();
    greek->Name() = "Greek";
    charMaps.fInsertData(greek);

    // Both flags are cleared first, so finding them set afterwards proves that the validation set
    // them.
    document.fSetNeedsSync(false);
    document.fSetNeedsConvertScan(false);
    mappings.fValidate(document, charMaps);
    // Tells an entry with an empty mapping from an entry that is gone. Validation empties the
    // mapping but keeps the name in the table.
    const auto mappedOf = [](const vdtMappings_Entry& table, const char* name) {
        return table.Hash().fLookup(name) ? std::string(table.Hash().fValue().view()) : "(none)";
    };
    EXPECT_EQ(mappedOf(mappings.Paragraphs(), "Body"), "Normal");
    EXPECT_EQ(mappedOf(mappings.Paragraphs(), "Old"), "");
    EXPECT_EQ(mappedOf(mappings.Fonts(), "Symbol"), "Greek");
    EXPECT_EQ(mappedOf(mappings.Fonts(), "Times"), "");
    EXPECT_TRUE(document.aNeedsSync());
    EXPECT_TRUE(document.aNeedsConvertScan());
    EXPECT_EQ(mappings.Paragraphs().Display().fAt(0).view().substr(0, 6), "  Body");
    // The mark "* " belongs to a name the scan did not find; "Body", which it found, has two
    // blanks in its place.
    EXPECT_EQ(mappings.Paragraphs().Display().fAt(1).view().substr(0, 5), "* Old");

    // Fonts alone never mark the document.
    vdtFile fontsOnly;
    fontsOnly.fConstruct();
    fontsOnly.Mappings().Fonts().fInsertData(new bString("Times"), new bString("Gone"),
                                             vdtScan_Styles_Set());
    fontsOnly.fSetNeedsSync(false);
    fontsOnly.Mappings().fValidate(fontsOnly, charMaps);
    EXPECT_FALSE(fontsOnly.aNeedsSync());
}

}  // namespace
