// Generated-file records: the members and retired entries of stored records, their transient
// fields, the by-reference test, and their registration in the output-name registry.
#include <gtest/gtest.h>

#include <string>

#include "ModelTestSupport.h"
#include "document/vdtExternFile_Data.h"
#include "naming/vdtSplitFilesInfo.h"

namespace {

using T = vdtFSToken;

// Makes a record with a regular and a DOS name. Giving a source as well turns it into one that
// uses the imported file by reference, which needs both the flag and the file set.
vdtExternFile_Data record(const char* reg, const char* dos, const char* source = nullptr) {
    vdtExternFile_Data made;
    made.fConstruct();
    made.RegFileInfo() = bFile(bPathType::eNative, reg, "");
    made.DOSFileInfo() = bFile(bPathType::eNative, dos, "");
    if (source != nullptr) {
        made.UsesImportOnly().aValue() = 1;
        made.OptFileInfo() = bFile(bPathType::eNative, source, "");
    }
    return made;
}

// Asks for the raw entry and not through a member, because a retired entry has no member to be
// read by.
bool holds(const vdtpObject& object, T::Tokens token) {
    const vdtFSToken key(token);
    return object.find(&key) != nullptr;
}

TEST(vdtExternFile_DataTest, StoredRecordsLoseRetiredEntriesAndKeepWhatTheyHold) {
    vdtExternFile_Data stored = record("/out/a.html", "/out/a.htm");
    stored.MapTo() = "Chapter";
    // These three are entries of old records that reading must drop. The loop after them takes out
    // entries that came later, so the stream has both marks of an old record.
    stored.insertKeyAndValue(new vdtFSToken(T::eUsesType), new bInt(3));
    stored.insertKeyAndValue(new vdtFSToken(T::eGenerate), new bInt(1));
    stored.insertKeyAndValue(new vdtFSToken(T::eIndex), new bInt(2));
    for (const T::Tokens newer : {T::eImageMap, T::eUsesImportOnly, T::eCanUseImportOnly,
                                  T::eOptFileInfo, T::eOptFacet, T::eTypes}) {
        const vdtFSToken key(newer);
        stored.removeAndDestroy(&key);
    }
    modeltest::LogApp app;
    const auto read = modeltest::roundTrip(stored);
    ASSERT_NE(read, nullptr);
    // Missing newer entries are filled in without comment: the status stays complete and nothing
    // is logged.
    EXPECT_EQ(read->aConstructStatus(), vdtpObject::eConstructComplete);
    EXPECT_TRUE(app.logged.empty());
    for (const T::Tokens retired : {T::eUsesType, T::eGenerate, T::eIndex}) {
        EXPECT_FALSE(holds(*read, retired)) << retired;
    }
    EXPECT_EQ(read->MapTo(), "Chapter");
    EXPECT_EQ(read->RegFileInfo().basename(), "a.html");
    EXPECT_EQ(read->ImageMap().hotspots.fEntries(), 0u);

    // Without MapTo the record keeps the rest and warns.
    const vdtFSToken mapTo(T::eMapTo);
    // MapTo is treated differently from the newer entries, since its absence gives the defaulted
    // status and one message.
    stored.removeAndDestroy(&mapTo);
    const auto partial = modeltest::roundTrip(stored);
    EXPECT_EQ(partial->aConstructStatus(), vdtpObject::eConstructDefaulted);
    EXPECT_EQ(partial->DOSFileInfo().basename(), "a.htm");
    // The count covers both reads. As the first logged nothing, the one message must come from
    // this read, and it names the entry.
    ASSERT_EQ(app.logged.size(), 1u);
    EXPECT_NE(app.logged[0].find("MapTo"), std::string::npos);
}

TEST(vdtExternFile_DataTest, NewMembersTakeTheirDefaultsAndCopiesTakeTheMeasures) {
    vdtExternFile_Data stored = record("/g/i.gif", "/g/i.gif", "/src/i.eps");
    const vdtFSToken can(T::eCanUseImportOnly);
    // UsesImportOnly stays at 1, so the missing entry must be derived from it. A record already
    // used by reference would contradict itself if it said that it cannot be.
    stored.removeAndDestroy(&can);
    const auto read = modeltest::roundTrip(stored);
    EXPECT_EQ(read->CanUseImportOnly().aValue(), 1) << "follows UsesImportOnly";

    stored.aNumber = 4;
    stored.aWidth = 1.5;
    stored.aHeight = 2.5;
    stored.aWord = "w";
    const vdtExternFile_Data copy(stored);
    // The number is not copied and starts at 0 again, while the sizes and the word go with the
    // copy.
    EXPECT_EQ(copy.aNumber, 0);
    EXPECT_EQ(copy.aWidth, 1.5);
    EXPECT_EQ(copy.aHeight, 2.5);
    EXPECT_EQ(copy.aWord, "w");
    // The output file must be the copy's own member. A reference to the source's member would
    // dangle once the source is gone.
    EXPECT_EQ(&copy.aOutputFile(), &copy.RegFileInfo());
}

TEST(vdtExternFile_DataTest, AFrameNeedsANewRecordWhenItMovesIntoOrOutOfUseByReference) {
    vdtNameTypeList qualifying;
    // One import without call-outs is what allows use by reference. The second item differs from
    // it by the call-outs alone.
    qualifying.ImportedFiles().fInsert(bFile(bPathType::eNative, "/src/i.eps", ""));
    vdtNameTypeList withCallOuts(qualifying);
    withCallOuts.HasCallOuts().aValue() = 1;
    const vdtExternFile_Data byReference = record("/g/i.gif", "/g/i.gif", "/src/i.eps");
    vdtExternFile_Data rasterised = record("/g/f.gif", "/g/f.gif");
    // A record needs replacing when its present use and what the scanned item allows disagree, in
    // either direction. Where they agree, as here, it stays.
    EXPECT_FALSE(byReference.fNeedsReplacement(qualifying));
    EXPECT_TRUE(byReference.fNeedsReplacement(withCallOuts));
    EXPECT_TRUE(rasterised.fNeedsReplacement(qualifying));
    EXPECT_FALSE(rasterised.fNeedsReplacement(vdtNameTypeList()));
    rasterised.MapTo() = "Photo";
    EXPECT_FALSE(rasterised.fNeedsReplacement(qualifying)) << "an assigned style rasterises";
}

TEST(vdtExternFile_DataTest, ASharedImportIsRegisteredOnceAndCounted) {
    vdtSplitFilesInfo registry;
    registry.fConstruct();
    const vdtExternFile_Data page = record("/out/Chapter.html", "/out/chapter.htm");
    registry.fAdd(page);
    EXPECT_TRUE(registry.fRegToDOSLookup("Chapter.html"));
    EXPECT_TRUE(registry.fSetVolatileAttribute(page.RegFileInfo(), false, "title", "T"));

    const vdtExternFile_Data shared = record("/g/logo.gif", "/g/logo.gif", "/src/logo.eps");
    const bFile source(bPathType::eNative, "/src/logo.eps", "");
    // Three frames that import the same file share one registered name, and the registry counts
    // how many use it.
    for (int i = 0; i < 3; ++i) {
        registry.fAdd(shared);
    }
    ASSERT_TRUE(registry.aImportCounts().fLookup(source));
    EXPECT_EQ(registry.aImportCounts().aValue().aValue(), 3);
    EXPECT_TRUE(registry.aImportNames().fLookup(source));
    EXPECT_EQ(registry.aImportNames().aValue(), "logo.gif");
    registry.fSetVolatileAttribute(shared.RegFileInfo(), false, "width", "9");
    // Two of three uses go, so the count is still above zero, and the name and its attributes must
    // stay for the remaining frame.
    registry.fRemove(shared);
    registry.fRemove(shared);
    EXPECT_TRUE(registry.fRegToDOSLookup("logo.gif"));
    bString value;
    bool own = false;
    EXPECT_TRUE(registry.fGetAttribute(shared.RegFileInfo(), false, "width", value, own));
    // The last use takes everything with it: the name pair, the import's name, its count and the
    // attributes.
    registry.fRemove(shared);
    EXPECT_FALSE(registry.fRegToDOSLookup("logo.gif"));
    EXPECT_EQ(registry.aImportNames().fEntries(), 0u);
    EXPECT_EQ(registry.aImportCounts().fEntries(), 0u);
    // Attributes are looked up by the name without its extension, "logo" for "logo.gif".
    EXPECT_EQ(registry.fVolatileAttributesLookup("logo"), nullptr);

    registry.fRemove(page);
    EXPECT_FALSE(registry.fDOSToRegLookupIgnoreCase("chapter"));
    EXPECT_EQ(registry.aVolatileAttributes().fEntries(), 0u);
    // A second removal of a record that is no longer registered has to be tolerated. A page is not
    // counted, so one removal was enough.
    registry.fRemove(page);
}

}  // namespace
