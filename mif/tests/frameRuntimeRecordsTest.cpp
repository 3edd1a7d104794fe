// The records the passes keep in run-time dictionaries: a document's scan record and a project's
// format catalogs, under their keys, each replacing or reusing what the dictionary holds.
#include <gtest/gtest.h>

#include "document/vdtFile.h"
#include "passes/framePassInfo.h"
#include "project/vdtFileSet.h"
#include "scaninfo/frameRuntimeKeys.h"
#include "scaninfo/frameScanInfo.h"

namespace {

RWCollectable* held(bHash& dictionary, const char* key) {
    const bString name(key);
    return dictionary.findValue(&name);
}

bHashbStringbString properties(const char* name, const char* value) {
    bHashbStringbString map;
    map.fInsert(bString(name), bString(value));
    return map;
}

TEST(frameRuntimeRecordsTest, ANewScanRecordReplacesTheDocumentsEarlierOne) {
    vdtFile document;
    document.fConstruct();
    document.aRunTime().fInsert(bString("Other"), bString("kept"));

    auto* first = new frameScanInfo(document);
    first->fSetFNoteNumber(1, 5);
    EXPECT_EQ(held(document.aRunTime(), frameRuntimeKey::FileScanInfo), first);

    // The first record is destroyed here (the sanitizer build would report a leak otherwise,
    // and a double free if the document destroyed it again at its end).
    auto* second = new frameScanInfo(document);
    EXPECT_EQ(document.aRunTime().entries(), 2u);
    EXPECT_EQ(held(document.aRunTime(), frameRuntimeKey::FileScanInfo), second);
    EXPECT_EQ(second->FNoteNumbers().fEntries(), 0u);
    EXPECT_NE(held(document.aRunTime(), "Other"), nullptr);

    // Cleaning house takes the record with everything else.
    document.fCleanHouse();
    EXPECT_EQ(held(document.aRunTime(), frameRuntimeKey::FileScanInfo), nullptr);
}

TEST(frameRuntimeRecordsTest, AScanRecordReplacesWhateverTheKeyHeld) {
    vdtFile document;
    document.fConstruct();
    document.aRunTime().fInsert(bString(frameRuntimeKey::FileScanInfo), bString("stale"));
    auto* record = new frameScanInfo(document);
    EXPECT_EQ(document.aRunTime().entries(), 1u);
    EXPECT_EQ(held(document.aRunTime(), frameRuntimeKey::FileScanInfo), record);
}

TEST(frameRuntimeRecordsTest, CatalogsComeIntoBeingOnFirstUseAndStayApart) {
    vdtFileSet project;
    bHashbStringbHbSbS& pgf = framePassInfo::fGetPgfCatalog(project);
    EXPECT_EQ(pgf.fEntries(), 0u);
    EXPECT_EQ(held(project.aRunTime(), frameRuntimeKey::FileSetPgfCatalog), &pgf);
    EXPECT_EQ(held(project.aRunTime(), frameRuntimeKey::FileSetFontCatalog), nullptr);
    // A second get is the same catalog, not a fresh one.
    EXPECT_EQ(&framePassInfo::fGetPgfCatalog(project), &pgf);

    // An add creates the character catalog too, and never touches the paragraph one.
    framePassInfo::fAddFontFormat(project, "Emphasis", properties("FAngle", "Italic"));
    bHashbStringbHbSbS& font = framePassInfo::fGetFontCatalog(project);
    EXPECT_NE(&font, &pgf);
    EXPECT_EQ(font.fEntries(), 1u);
    EXPECT_EQ(pgf.fEntries(), 0u);
}

TEST(frameRuntimeRecordsTest, AddingATagAgainKeepsOneEntryWithTheSecondProperties) {
    vdtFileSet project;
    framePassInfo::fAddPgfFormat(project, "Body", properties("PgfFont", "Times"));
    bHashbStringbString second = properties("PgfFont", "Helvetica");
    framePassInfo::fAddPgfFormat(project, "Body", second);
    // The catalog holds a copy: the caller's map may change afterwards.
    second.fDelete(bString("PgfFont"));

    bHashbStringbHbSbS& pgf = framePassInfo::fGetPgfCatalog(project);
    ASSERT_EQ(pgf.fEntries(), 1u);
    ASSERT_TRUE(pgf.fLookup(bString("Body")));
    ASSERT_TRUE(pgf.aValue().fLookup(bString("PgfFont")));
    EXPECT_EQ(pgf.aValue().aValue(), "Helvetica");
}

TEST(frameRuntimeRecordsTest, AKeyHoldingSomethingElseGetsAnEmptyCatalog) {
    vdtFileSet project;
    project.aRunTime().fInsert(bString(frameRuntimeKey::FileSetPgfCatalog), bString("stale"));
    bHashbStringbHbSbS& pgf = framePassInfo::fGetPgfCatalog(project);
    EXPECT_EQ(pgf.fEntries(), 0u);
    EXPECT_EQ(project.aRunTime().entries(), 1u);
    EXPECT_EQ(held(project.aRunTime(), frameRuntimeKey::FileSetPgfCatalog), &pgf);
}

}  // namespace
