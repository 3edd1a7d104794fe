// A document's scan record: its members, emptying it, the look-up of a category or kind, the
// scanned items with their four elements, and the stored forms of the sets and items.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ModelTestSupport.h"
#include "document/vdtScan.h"

namespace {

std::string scanStringRecord(const std::string& s) {
    return ":263\n\\[" + std::to_string(s.size()) + "\n\"" + s + "\"\\]";
}

std::string scanIntRecord(int value) {
    return ":259\n\\[" + std::to_string(value) + "\n\\]";
}

// A stored body of the class id holding the records.
std::string body(RWClassID id, std::initializer_list<std::string> records) {
    // The count written in front is the real number of records, so a case with three or five
    // elements fails for its element count and not for a wrong header.
    std::string text = ":" + std::to_string(id) + "\n\\[" + std::to_string(records.size()) + "\n";
    for (const std::string& record : records) {
        text += record;
    }
    return text + "\\]";
}

// Whether every member of the record is empty.
bool empty(const vdtScan& scan) {
    // A missing set or list counts as not empty. The null test stands before fEntries in the
    // chain, so a null pointer is not followed.
    bool all = scan.Conditions().fEntries() == 0 && scan.ParaCounts().fEntries() == 0 &&
               scan.XRefFormats().fEntries() == 0;
    for (const int category : {12, 13, 14, 15, 17}) {
        const auto* set =
            scan.Styles().fEntry(vdtFSToken(static_cast<vdtFSToken::Tokens>(category)));
        all = all && set != nullptr && set->fEntries() == 0;
    }
    for (const int kind : {16, 17, 18}) {
        const auto* list = scan.Files().fEntry(vdtFSToken(static_cast<vdtFSToken::Tokens>(kind)));
        all = all && list != nullptr && list->fEntries() == 0;
    }
    return all;
}

}  // namespace

// Five members are there before and after: the styles, the files, the conditions, the paragraph
// counts and the formats. The reset empties them without removing one, so the accessors stay
// usable afterwards.
TEST(vdtScanTest, ResetLeavesTheSameMembersAllEmpty) {
    vdtScan scan;
    EXPECT_EQ(scan.fConstruct(), vdtpObject::eConstructComplete);
    EXPECT_TRUE(empty(scan));
    EXPECT_EQ(scan.fEntries(), 5u);
    scan.Styles().Paragraphs().fInsert(bString("Body"));
    scan.Styles().Fonts().fInsert(bString("Times"));
    vdtNameTypeList frame;
    frame.Name() = "3";
    scan.Files().AnchoredFrames().fInsert(frame);
    scan.Conditions().fInsert(bString("Draft"), bInt(1));
    scan.ParaCounts().fInsert(bString("Body"));
    scan.XRefFormats().fInsert(bString("Page"), bString("<$pagenum>"));
    EXPECT_FALSE(empty(scan));
    scan.fReset();
    EXPECT_TRUE(empty(scan));
    EXPECT_EQ(scan.fEntries(), 5u);
}

// The same token can lead to different members, depending on which object is asked: eTables gives
// a set of names from the styles and a list of items from the files. A token that the asked object
// does not list gives null.
TEST(vdtScanTest, OnlyTheListedTokensNameASetOrAList) {
    vdtScan scan;
    scan.fConstruct();
    vdtScan_Styles& styles = scan.Styles();
    vdtScan_Files& files = scan.Files();
    EXPECT_EQ(styles.fEntry(vdtFSToken(vdtFSToken::eParagraphs)), &styles.Paragraphs());
    EXPECT_EQ(styles.fEntry(vdtFSToken(vdtFSToken::eTables)), &styles.Tables());
    EXPECT_EQ(styles.fEntry(vdtFSToken(vdtFSToken::eNewFiles)), nullptr);
    EXPECT_EQ(files.fEntry(vdtFSToken(vdtFSToken::eTables)), &files.Tables());
    EXPECT_EQ(files.fEntry(vdtFSToken(vdtFSToken::eAnchoredFrames)), &files.AnchoredFrames());
    EXPECT_EQ(files.fEntry(vdtFSToken(vdtFSToken::eParagraphs)), nullptr);
    // Tables is a category and a kind: two different members.
    EXPECT_NE(static_cast<const void*>(styles.fEntry(vdtFSToken(vdtFSToken::eTables))),
              static_cast<const void*>(files.fEntry(vdtFSToken(vdtFSToken::eTables))));
}

// The constructor itself creates the four elements: an empty name, two empty lists and a flag of
// 0. The accessors return references, so the assignments below change the item in place.
TEST(vdtScanTest, ANewItemHoldsItsFourElements) {
    vdtNameTypeList item;
    EXPECT_EQ(item.fEntries(), 4u);
    EXPECT_EQ(item.Name().view(), "");
    EXPECT_EQ(item.ImportedFacets().fEntries(), 0u);
    EXPECT_EQ(item.ImportedFiles().fEntries(), 0u);
    EXPECT_EQ(item.HasCallOuts().aValue(), 0);
    item.Name() = "12";
    item.ImportedFacets().fInsert(bString("EPSI"));
    item.HasCallOuts().aValue() = 1;
    // The typed list of items hands them out by position.
    vdtList_NameTypeList list;
    list.fInsert(item);
    EXPECT_EQ(list.fAt(0).Name().view(), "12");
    EXPECT_EQ(list.fAt(0).ImportedFacets().fAt(0).view(), "EPSI");
    // The copy is compared in its stored form, which covers all four elements at once.
    const vdtNameTypeList copy(list.fAt(0));
    EXPECT_EQ(copy.HasCallOuts().aValue(), 1);
    EXPECT_EQ(objecttest::written(copy), objecttest::written(item));
}

// Reading checks both the number of elements and the class at each position. A plain bSlist is
// refused where the list of strings belongs, even when empty, and so are nil and a fifth element
// after four right ones.
TEST(vdtScanTest, AStoredItemMustHoldFourElementsOfTheirClasses) {
    const std::string facets = body(vdtClassId::vdtList_bString, {scanStringRecord("EPSI")});
    const std::string files = body(bClassId::bSlistbFile, {});
    const struct {
        const char* name;
        std::string stored;
        bool fails;
    } cases[] = {
        {"four",
         body(vdtClassId::vdtNameTypeList,
              {scanStringRecord("7"), facets, files, scanIntRecord(1)}),
         false},
        {"three", body(vdtClassId::vdtNameTypeList, {scanStringRecord("7"), facets, files}), true},
        {"five",
         body(vdtClassId::vdtNameTypeList,
              {scanStringRecord("7"), facets, files, scanIntRecord(1), scanIntRecord(2)}),
         true},
        {"a number for the name",
         body(vdtClassId::vdtNameTypeList, {scanIntRecord(7), facets, files, scanIntRecord(1)}),
         true},
        {"a plain list for the facets",
         body(vdtClassId::vdtNameTypeList,
              {scanStringRecord("7"), body(bClassId::bSlist, {}), files, scanIntRecord(1)}),
         true},
        {"nil for the flag",
         body(vdtClassId::vdtNameTypeList, {scanStringRecord("7"), facets, files, "@0"}), true},
        {"empty", body(vdtClassId::vdtNameTypeList, {}), true},
    };
    for (const auto& c : cases) {
        bool failed = false;
        auto item = objecttest::readBack<vdtNameTypeList>(c.stored, &failed);
        EXPECT_EQ(failed, c.fails) << c.name;
        // A failed read may return no object; there is then nothing further to check for that
        // case.
        if (item == nullptr) {
            continue;
        }
        // Whatever was read, the four elements are there.
        EXPECT_EQ(item->fEntries(), 4u) << c.name;
        // Values are compared only for the well-formed case. Writing that item again must give the
        // very bytes it was read from.
        if (!c.fails) {
            EXPECT_EQ(item->Name().view(), "7");
            EXPECT_EQ(item->ImportedFacets().fAt(0).view(), "EPSI");
            EXPECT_EQ(item->HasCallOuts().aValue(), 1);
            EXPECT_EQ(objecttest::written(*item), c.stored);
        }
    }
}

// Names differ by case, so "Body" and "body" are two entries, and inserting a name again returns
// false without adding it.
TEST(vdtScanTest, AScannedSetHoldsEachNameOnceAndOnlyNames) {
    vdtScan_Styles_Set set;
    EXPECT_TRUE(set.fInsert(bString("Body")));
    EXPECT_FALSE(set.fInsert(bString("Body")));
    EXPECT_TRUE(set.fInsert(bString("body")));
    EXPECT_TRUE(set.fSelfCheck());
    // The walk order of a hash set is not fixed, so the names are collected first. A multiset
    // would show a name that was walked twice, which a plain set would hide.
    std::multiset<std::string> walked;
    vdtScan_Styles_Set_Iterator walk(set);
    while (walk.fAdvance()) {
        walked.insert(std::string(walk.fKey().view()));
    }
    EXPECT_EQ(walked, (std::multiset<std::string>{"Body", "body"}));
    // Asking again after the end still gives false; only fReset starts the walk anew.
    EXPECT_FALSE(walk.fAdvance());
    walk.fReset();
    EXPECT_TRUE(walk.fAdvance());

    auto read = objecttest::readBack<vdtScan_Styles_Set>(objecttest::written(set));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->isA(), vdtClassId::vdtScan_Styles_Set);
    EXPECT_EQ(read->fEntries(), 2u);

    bool failed = false;
    objecttest::readBack<vdtScan_Styles_Set>(
        body(vdtClassId::vdtScan_Styles_Set, {scanStringRecord("a"), scanIntRecord(1)}), &failed);
    EXPECT_TRUE(failed);
    // Generic insertions take any object; the check and the walk tell.
    set.insert(new bInt(3));
    EXPECT_FALSE(set.fSelfCheck());
    int names = 0;
    for (walk.fReset(); walk.fAdvance();) {
        ++names;
    }
    EXPECT_EQ(names, 2);
}

// Each container filled here gets one entry, so no walk order inside it can alter the bytes being
// compared.
TEST(vdtScanTest, AStoredRecordReadsBackWhole) {
    vdtScan scan;
    scan.fConstruct();
    scan.Styles().Markers().fInsert(bString("Index"));
    vdtNameTypeList item;
    item.Name() = "0";
    scan.Files().NewFiles().fInsert(item);
    scan.ParaCounts().fInsert(bString("Heading1"));
    const std::string bytes = objecttest::written(scan);
    auto read = objecttest::readBack<vdtScan>(bytes);
    ASSERT_NE(read, nullptr);
    // The object read back is complete without a call of fConstruct from here.
    EXPECT_EQ(read->aConstructStatus(), vdtpObject::eConstructComplete);
    EXPECT_EQ(objecttest::written(*read), bytes);
    EXPECT_EQ(read->Files().NewFiles().fAt(0).Name().view(), "0");
}
