// The log's records: the log item's and font spec's fields and copies, the kit font made from a
// font spec and its text form, the stored forms of the three classes (bodies left empty), hostile
// lists, and their registration.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "ObjectStreamSupport.h"
#include "RWFactory.h"
#include "RWpstream.h"
#include "bzLogItem.h"
#include "bzpEnableRuntimeObjects.h"

namespace {

class bzLogRecordsTest : public ::testing::Test {
  protected:
    // Runs before each test, with the registrations in the order that start-up uses.
    void SetUp() override {
        bpEnableRuntimeObjects();
        bzpEnableRuntimeObjects();
    }
};

std::string text(const bString& value) {
    return std::string(value.view());
}

std::string debugForm(const bzFontSpec& font) {
    std::ostringstream out;
    out << font;
    return out.str();
}

// Each field differs from the default spec's (no face, 80, 400, 0, 2), so a field that is dropped
// or reset shows in the checks. The family 0x30 appears as 48 in the text form.
const bzFontSpec courier("Courier", 120, 700, 0x30, zFontSpec::fixedPitch);

}  // namespace

TEST_F(bzLogRecordsTest, FontSpecDefaultsKitFontAndTextForm) {
    const bzFontSpec plain;
    // The form is face, size, weight, family and pitch joined by colons; an empty face leaves
    // nothing before the first colon.
    EXPECT_EQ(debugForm(plain), ":80:400:0:2");
    EXPECT_EQ(debugForm(courier), "Courier:120:700:48:1");

    // Starts with no face and size 0, so the values checked below must have come from
    // fMakeFontSpec.
    zFontSpec made("", 0);
    courier.fMakeFontSpec(nullptr, made);
    EXPECT_EQ(text(made.face()), "Courier");
    EXPECT_EQ(made.pointSize(), 120);
    EXPECT_EQ(made.weight(), 700);
    EXPECT_EQ(made.family(), 0x30);
    EXPECT_EQ(made.pitch(), zFontSpec::fixedPitch);
    // A size or weight past the kit's int is capped, never turned negative.
    bzFontSpec(bString(), UINT_MAX, UINT_MAX).fMakeFontSpec(nullptr, made);
    EXPECT_EQ(made.pointSize(), INT_MAX);
    EXPECT_EQ(made.weight(), INT_MAX);
}

TEST_F(bzLogRecordsTest, LogItemFieldsCopiesAndAssignmentKeepAllSix) {
    const bzLogItem plain;
    EXPECT_EQ(plain.aLevel().aValue(), 0);
    EXPECT_EQ(text(plain.aText()), "");
    EXPECT_TRUE(plain.aFont() == bzFontSpec());
    EXPECT_EQ(plain.aIndent(), 0);
    EXPECT_EQ(plain.aGap(), 0);
    EXPECT_EQ(plain.aRect(), zRect{});

    bzLogItem item(bInt(2), "disk full", courier, 8, 12);
    // The constructor takes no rectangle. Without this call the copies would be compared with an
    // empty one, and a copy that lost the rectangle would still pass.
    item.fSetRect(zRect{8, 12, 70, 27});
    const bzLogItem copied(item);
    bzLogItem assigned;
    assigned = item;
    // The cast gives both pointers one const type, which the braced list needs; the same checks
    // then cover the copy constructor and the assignment.
    for (const bzLogItem* each : {&copied, static_cast<const bzLogItem*>(&assigned)}) {
        EXPECT_EQ(each->aLevel().aValue(), 2);
        EXPECT_EQ(text(each->aText()), "disk full");
        EXPECT_TRUE(each->aFont() == courier);
        EXPECT_EQ(each->aIndent(), 8);
        EXPECT_EQ(each->aGap(), 12);
        EXPECT_EQ(each->aRect(), (zRect{8, 12, 70, 27}));
    }
    // Indent and gap past the largest int stay positive.
    const bzLogItem huge(bInt(0), "x", bzFontSpec(), UINT_MAX, 0x80000000u);
    // A plain cast would turn these two inputs into -1 and INT_MIN; both have to arrive as
    // INT_MAX.
    EXPECT_EQ(huge.aIndent(), INT_MAX);
    EXPECT_EQ(huge.aGap(), INT_MAX);
}

TEST_F(bzLogRecordsTest, StoredFormsAreTheClassRecordsAloneAndReadBackAsDefaults) {
    bzLogItem item(bInt(2), "disk full", courier, 8, 12);
    item.fSetRect(zRect{1, 2, 3, 4});
    // The number after the colon is the class id, and \[ and \] enclose the body, here empty
    // although every field of the item was set.
    EXPECT_EQ(objecttest::written(item), ":2048\n\\[\\]");
    EXPECT_EQ(objecttest::written(courier), ":2050\n\\[\\]");

    const auto itemBack = objecttest::readBack<bzLogItem>(objecttest::written(item));
    ASSERT_NE(itemBack, nullptr);
    EXPECT_EQ(itemBack->aLevel().aValue(), 0);
    EXPECT_EQ(text(itemBack->aText()), "");
    EXPECT_EQ(itemBack->aRect(), zRect{});
    const auto fontBack = objecttest::readBack<bzFontSpec>(objecttest::written(courier));
    ASSERT_NE(fontBack, nullptr);
    EXPECT_TRUE(*fontBack == bzFontSpec());

    // Read into an object that exists, the empty body leaves a default one too.
    std::istringstream input(objecttest::written(courier));
    RWpistream in(input);
    // Starts as a copy of courier, so a restore that read the empty body and left the object alone
    // would fail the last check.
    bzFontSpec target = courier;
    RWCollectable::recursiveRestoreFrom(in, &target);
    EXPECT_FALSE(in.fail());
    EXPECT_TRUE(target == bzFontSpec());

    bzSlistbzLogItem list;
    list.fInsert(item);
    list.fInsert(bzLogItem());
    const auto listBack = objecttest::readBack<bzSlistbzLogItem>(objecttest::written(list));
    ASSERT_NE(listBack, nullptr);
    // The list does store its entries, unlike the items their fields: two go in and two come back,
    // the first without its text.
    ASSERT_EQ(listBack->entries(), 2u);
    ASSERT_TRUE(listBack->fAt(0));
    EXPECT_EQ(text(listBack->aKey().aText()), "");

    // Starts true, so the check passes only if readAny itself reports success.
    bool failed = true;
    const auto empty = objecttest::readAny(":2049\n\\[0\n\\]", failed);
    EXPECT_FALSE(failed);
    // This has to stop the test on null or another class, because the next line casts without
    // checking.
    ASSERT_NE(dynamic_cast<bzSlistbzLogItem*>(empty.get()), nullptr);
    EXPECT_EQ(static_cast<bzSlistbzLogItem*>(empty.get())->entries(), 0u);
}

TEST_F(bzLogRecordsTest, AListHoldingAnythingButLogItemsFailsTheStream) {
    const std::string item = ":2048\n\\[\\]";
    const std::string font = ":2050\n\\[\\]";
    const std::string stringRecord = ":263\n\\[1\n\"a\"\\]";
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The number after \[ is the count of entries. In the first four cases it matches what
    // follows, so only the kind of entry can cause the failure; the last announces 3 and supplies
    // 2. @0 stands for nil, and @1 refers back to the first object of the stream, the list itself.
    const Case cases[] = {
        {"a text", ":2049\n\\[2\n" + item + stringRecord + "\\]"},
        {"a font spec", ":2049\n\\[1\n" + font + "\\]"},
        {"nil", ":2049\n\\[1\n@0\n\\]"},
        {"itself", ":2049\n\\[1\n@1\n\\]"},
        {"more items than it holds", ":2049\n\\[3\n" + item + item + "\\]"},
    };
    for (const Case& c : cases) {
        // Starts false here, the reverse of the tests that expect success, so the failure must
        // come from readAny.
        bool failed = false;
        objecttest::readAny(c.bytes, failed);
        EXPECT_TRUE(failed) << c.name;
    }
}

TEST_F(bzLogRecordsTest, RegistrationMakesTheThreeClassesReadable) {
    const RWClassID ids[] = {bzClassId::bzLogItem, bzClassId::bzSlistbzLogItem,
                             bzClassId::bzFontSpec};
    // Whatever registered the classes before is undone: the registration alone must do it, and
    // doing it twice changes nothing.
    for (RWClassID id : ids) {
        // SetUp has already registered the classes; without this removal the checks below would
        // pass even if the calls after it did nothing.
        rwRemoveFromFactory(id);
        EXPECT_FALSE(getRWFactory()->knows(id));
    }
    bzpEnableRuntimeObjects();
    bzpEnableRuntimeObjects();
    for (RWClassID id : ids) {
        std::unique_ptr<RWCollectable> made(rwCreateFromFactory(id));
        ASSERT_NE(made, nullptr) << id;
        bool failed = true;
        const auto read = objecttest::readAny(objecttest::written(*made), failed);
        EXPECT_FALSE(failed) << id;
        ASSERT_NE(read, nullptr) << id;
        // Catches an id paired with another class's creator: the object made would write its own
        // id, and the one read back would report that instead.
        EXPECT_EQ(read->isA(), id);
    }
}

// The fuzz target's seeds are these records as the system writes them: a change to a stored
// form shows here. PAGESMITH_WRITE_SEEDS=1 writes them afresh.
TEST_F(bzLogRecordsTest, TheFuzzSeedsAreTheRecordsAsWritten) {
    // One entry with its own values and one default, so the seed covers a list of more than one
    // record.
    bzSlistbzLogItem items;
    items.fInsert(bzLogItem(bInt(1), "w", courier, 0, 0));
    items.fInsert(bzLogItem());
    const struct {
        const char* name;
        // The log item in the array below is a temporary; binding it here within the braces keeps
        // it alive as long as the array, so the loop can still write it.
        const RWCollectable& record;
    } seeds[] = {
        {"log_item", bzLogItem(bInt(2), "e", bzFontSpec(), 4, 4)},
        {"log_item_list", items},
        {"font_spec", courier},
    };
    // Starting from the source directory makes the seeds found whatever directory the test runs
    // in.
    const std::filesystem::path folder =
        std::filesystem::path(PAGESMITH_SOURCE_DIR) / "guifw/fuzz/seeds/log_records";
    for (const auto& seed : seeds) {
        const std::string bytes = objecttest::written(seed.record);
        objecttest::expectStoredSeed(folder, seed.name, bytes);
    }
}
