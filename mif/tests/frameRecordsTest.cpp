// The MIF subsystem's persistent records: the scan record, markers and their list, text
// rectangles and their map, the two records only the factory makes, their stored forms read
// back through the factory, hostile stored bodies, and the registration of all eight classes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ObjectStreamSupport.h"
#include "RWFactory.h"
#include "RWpstream.h"
#include "RWxmsg.h"
#include "bpEnablePlatformRuntimeObjects.h"
#include "frameCommand.h"
#include "passes/frameMarker.h"
#include "scaninfo/frameClassIds.h"
#include "scaninfo/frameHash_bIntAndbString.h"
#include "scaninfo/frameScanInfo.h"
#include "scaninfo/frameTextRectInfo.h"
#include "scaninfo/framebIntAndbString.h"
#include "scaninfo/framepEnableRuntimeObjects.h"

namespace {

// Checks what the MIF subsystem's records keep when they are copied, put into a container, or
// written to a stream and read back through the factory. The stored form is text: a colon and the
// class number, then the body between \[ and \]. Some classes write an empty body, so their
// members survive a copy but not a round trip; the rectangle writes its four values. SetUp
// registers the runtime classes before each test, since reading finds a class by its number and
// one test here takes eight of them out of the factory.
class frameRecordsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        bpEnableRuntimeObjects();
        bpEnablePlatformRuntimeObjects();
        framepEnableRuntimeObjects();
    }
};

std::string text(const bString& value) {
    return std::string(value.view());
}

// A bFloat's object record.
std::string floatRecord(const char* value) {
    // The number after the colon is the class id in decimal, so 274 is 0x112. The value must be
    // spelled as the stream writes it, with 16 decimals and an exponent, because rectBody is
    // compared with written bytes.
    return std::string(":274\n\\[") + value + "\n\\]";
}

// In the order x, y, width, height: the values of frameTextRectInfo(1.5, 2, 3, 4).
const std::string rectBody =
    floatRecord("1.5000000000000000e+00") + floatRecord("2.0000000000000000e+00") +
    floatRecord("3.0000000000000000e+00") + floatRecord("4.0000000000000000e+00");

// Puts one entry into each of six members, so that a copy that lost them or a stored form that
// wrote them would show.
frameScanInfo filledScanInfo() {
    frameScanInfo record;
    record.fSetFNoteNumber(3, 1);
    record.FNoteParaTags().fInsert(bInt(3), bString("Footnote"));
    record.UsedFrameNames().fInsert(bString("77"));
    record.TextRectGeometry().fInsert(bInt(9), frameTextRectInfo(1.5, 2, 3, 4));
    record.BodyParaOrder().fInsert(100);
    record.Containers().fInsert(bString("A12"), bString("T4"));
    return record;
}

}  // namespace

TEST_F(frameRecordsTest, ScanInfoKeepsTheLastFootnoteNumberAndCopiesEveryMember) {
    frameScanInfo record = filledScanInfo();
    record.fSetFNoteNumber(3, 2);
    record.fSetFNoteNumber(5, 1);
    ASSERT_EQ(record.FNoteNumbers().fEntries(), 2u);
    ASSERT_TRUE(record.FNoteNumbers().fLookup(bInt(3)));
    // aValue() reads the entry the last successful fLookup() found, so the lookup must come first.
    // Number 3 was set to 1 and then to 2, and 5 was added: two entries, with 2 under key 3.
    EXPECT_EQ(record.FNoteNumbers().aValue().aValue(), 2);

    std::unique_ptr<RWCollectable> copied(record.copy());
    auto* copy = dynamic_cast<frameScanInfo*>(copied.get());
    ASSERT_NE(copy, nullptr);
// Expanded once for each member in FRAME_SCAN_INFO_MEMBERS, so a member added to that list is
// checked here too. It compares entry counts only; contents are looked at below for three of the
// members.
#define FRAME_EXPECT_SAME_MEMBER(Type, Name) \
    EXPECT_EQ(copy->Name().fEntries(), record.Name().fEntries()) << #Name;
    FRAME_SCAN_INFO_MEMBERS(FRAME_EXPECT_SAME_MEMBER)
#undef FRAME_EXPECT_SAME_MEMBER
    EXPECT_TRUE(copy->FNoteNumbers().fIsEqual(record.FNoteNumbers()));
    EXPECT_TRUE(copy->Containers().fIsEqual(record.Containers()));
    // The copy holds values of its own.
    ASSERT_TRUE(record.TextRectGeometry().fLookup(bInt(9)));
    ASSERT_TRUE(copy->TextRectGeometry().fLookup(bInt(9)));
    EXPECT_NE(&copy->TextRectGeometry().aValue(), &record.TextRectGeometry().aValue());
    EXPECT_EQ(copy->TextRectGeometry().aValue().aWidth().aValue(), 3.0);
}

TEST_F(frameRecordsTest, AStoredScanInfoIsItsClassAloneAndReadsBackEmpty) {
    const frameScanInfo record = filledScanInfo();
    const std::string bytes = objecttest::written(record);
    EXPECT_EQ(bytes, ":1798\n\\[\\]");
    // Starts as true, so that the check below passes only if readBack() clears it.
    bool failed = true;
    const auto back = objecttest::readBack<frameScanInfo>(bytes, &failed);
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(failed);
#define FRAME_EXPECT_EMPTY_MEMBER(Type, Name) EXPECT_EQ(back->Name().fEntries(), 0u) << #Name;
    FRAME_SCAN_INFO_MEMBERS(FRAME_EXPECT_EMPTY_MEMBER)
#undef FRAME_EXPECT_EMPTY_MEMBER
}

TEST_F(frameRecordsTest, MarkersAreStoredWithoutTheirMembersAndListedByIdentity) {
    const frameMarker marker("gotolink", bFile(bPathType::eNative, "/d/a.fm", bString()), "Intro");
    EXPECT_EQ(objecttest::written(marker), ":1796\n\\[\\]");
    const auto back = objecttest::readBack<frameMarker>(objecttest::written(marker));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(text(back->aText()), "");
    EXPECT_EQ(text(back->aFile().aAbsPath()), "");
    EXPECT_EQ(text(back->aTarget()), "");

    frameMarker assigned;
    assigned = marker;
    EXPECT_EQ(text(assigned.aFile().aAbsPath()), "/d/a.fm");
    EXPECT_EQ(text(assigned.aTarget()), "Intro");

    frameSlistframeMarker list;
    EXPECT_TRUE(list.fInsert(marker));
    EXPECT_TRUE(list.fInsert(marker));
    ASSERT_EQ(list.fEntries(), 2u);
    // Equal members are not equal markers: each copy is found only as itself.
    EXPECT_FALSE(list.fContains(marker));
    EXPECT_TRUE(list.fAt(1));
    // fAt(1) moved the list to its second entry, and aKey() gives that entry itself, not a copy;
    // its address is what the list recognises.
    EXPECT_TRUE(list.fContainsReference(&list.aKey()));
    EXPECT_EQ(text(list.aKey().aText()), "gotolink");

    const auto listBack = objecttest::readBack<frameSlistframeMarker>(objecttest::written(list));
    ASSERT_NE(listBack, nullptr);
    EXPECT_EQ(listBack->fEntries(), 2u);
    EXPECT_TRUE(list.fClearAndDestroy());
    EXPECT_EQ(list.fEntries(), 0u);
}

TEST_F(frameRecordsTest, TextRectanglesKeepTheirFourValues) {
    const frameTextRectInfo rect(1.5, 2, 3, 4);
    const std::string bytes = objecttest::written(rect);
    EXPECT_EQ(bytes, ":1799\n\\[" + rectBody + "\\]");
    bool failed = true;
    const auto back = objecttest::readBack<frameTextRectInfo>(bytes, &failed);
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(failed);
    EXPECT_EQ(back->aX().aValue(), 1.5);
    EXPECT_EQ(back->aY().aValue(), 2.0);
    EXPECT_EQ(back->aWidth().aValue(), 3.0);
    EXPECT_EQ(back->aHeight().aValue(), 4.0);

    frameHashbIntTextRectInfo map;
    EXPECT_TRUE(map.fInsert(bInt(7), rect));
    // A key already present refuses the insert and keeps its first value, which is why the height
    // read back below is still 4.
    EXPECT_FALSE(map.fInsert(bInt(7), frameTextRectInfo()));
    const auto mapBack = objecttest::readBack<frameHashbIntTextRectInfo>(objecttest::written(map));
    ASSERT_NE(mapBack, nullptr);
    ASSERT_TRUE(mapBack->fLookup(bInt(7)));
    EXPECT_EQ(mapBack->aValue().aHeight().aValue(), 4.0);
}

TEST_F(frameRecordsTest, BodiesThatAreNotWhatTheClassStoresFailTheStream) {
    const std::string one = floatRecord("1.0000000000000000e+00");
    const std::string intRecord = ":259\n\\[7\n\\]";
    const std::string stringRecord = ":263\n\\[1\n\"a\"\\]";
    const std::string marker = ":1796\n\\[\\]";
    const std::string rect = ":1799\n\\[" + rectBody + "\\]";
    // Left open: a case appends the key and the value, then one \] for the association and one for
    // the map around it.
    const std::string association = ":32776\n\\[";
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Apart from the two bodies with too few values, a rectangle case gives three good values and
    // spoils just the fourth, so the failure must come from what stands there. List and map bodies
    // start with their entry count, and the list of 2 holds one good marker before the text.
    const Case cases[] = {
        {"a rectangle of three values", ":1799\n\\[" + one + one + one + "\\]"},
        {"a rectangle without values", ":1799\n\\[\\]"},
        {"a rectangle holding nil", ":1799\n\\[" + one + one + one + "@0\n\\]"},
        {"a rectangle holding a bInt", ":1799\n\\[" + one + one + one + intRecord + "\\]"},
        {"a rectangle referring to its own value", ":1799\n\\[" + one + one + one + "@1\n\\]"},
        {"a marker list holding a text", ":1797\n\\[2\n" + marker + stringRecord + "\\]"},
        {"a marker list holding nil", ":1797\n\\[1\n@0\n\\]"},
        {"a rectangle map keyed by text",
         ":1800\n\\[1\n" + association + stringRecord + rect + "\\]\\]"},
        {"a rectangle map holding a number",
         ":1800\n\\[1\n" + association + intRecord + one + "\\]\\]"},
        {"a text map keyed by a number",
         ":1793\n\\[1\n" + association + intRecord + one + "\\]\\]"},
    };
    for (const Case& c : cases) {
        // Starts as false here, since a failure is what each case must report.
        bool failed = false;
        objecttest::readAny(c.bytes, failed);
        EXPECT_TRUE(failed) << c.name;
    }
}

TEST_F(frameRecordsTest, TheRecordsOnlyTheFactoryMakes) {
    framebIntAndbString triple;
    triple.aNumber() = bInt(4);
    triple.aFirst() = "a";
    triple.aSecond() = "b";
    // copy() hands its caller a new object to delete. It carries the members over, while the
    // stored form checked below drops them.
    std::unique_ptr<RWCollectable> copied(triple.copy());
    auto* copy = dynamic_cast<framebIntAndbString*>(copied.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->aNumber().aValue(), 4);
    EXPECT_EQ(text(copy->aSecond()), "b");
    EXPECT_EQ(objecttest::written(triple), ":1792\n\\[\\]");

    frameHash_bIntAndbString map;
    EXPECT_FALSE(map.fLookup("a"));
    map.fInsert(bString("a"), triple);
    const auto back = objecttest::readBack<frameHash_bIntAndbString>(objecttest::written(map));
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->fLookup("b"));
    ASSERT_TRUE(back->fLookup("a"));
    EXPECT_EQ(text(back->aKey()), "a");
    // Stored with its class record alone, the value comes back with default members.
    auto* value = dynamic_cast<framebIntAndbString*>(&back->aValue());
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->aNumber().aValue(), 0);
}

TEST_F(frameRecordsTest, RegistrationMakesEachOfTheEightClassesReadable) {
    struct Class {
        RWClassID id;
        std::function<bool(const RWCollectable*)> is;
    };
    // The pointer serves only to deduce T, so the null pointers passed below are never followed.
    // The check returned is a dynamic_cast, which also accepts a class derived from T.
    auto of = []<class T>(T*) {
        return
            [](const RWCollectable* object) { return dynamic_cast<const T*>(object) != nullptr; };
    };
    const std::vector<Class> classes = {
        {0x700, of(static_cast<framebIntAndbString*>(nullptr))},
        {0x701, of(static_cast<frameHash_bIntAndbString*>(nullptr))},
        {0x703, of(static_cast<frameCommand*>(nullptr))},
        {0x704, of(static_cast<frameMarker*>(nullptr))},
        {0x705, of(static_cast<frameSlistframeMarker*>(nullptr))},
        {0x706, of(static_cast<frameScanInfo*>(nullptr))},
        {0x707, of(static_cast<frameTextRectInfo*>(nullptr))},
        {0x708, of(static_cast<frameHashbIntTextRectInfo*>(nullptr))},
    };
    // Whatever registered the classes before is undone: the registration alone must do it, and
    // doing it twice changes nothing.
    for (const Class& c : classes) {
        // The factory is asked again after the removal to make sure that SetUp's registrations are
        // gone; otherwise the reads below would prove nothing about the two calls that follow.
        rwRemoveFromFactory(c.id);
        EXPECT_FALSE(getRWFactory()->knows(c.id));
    }
    framepEnableRuntimeObjects();
    framepEnableRuntimeObjects();

    std::ostringstream bytes;
    {
        // One stream takes all eight objects, so they must be read back in the order of the
        // vector. The block ends the writer before its text is taken.
        RWpostream out(bytes);
        for (const Class& c : classes) {
            std::unique_ptr<RWCollectable> made(rwCreateFromFactory(c.id));
            ASSERT_NE(made, nullptr) << c.id;
            out << made.get();
        }
    }
    std::istringstream input(bytes.str());
    RWpistream in(input);
    for (const Class& c : classes) {
        RWCollectable* object = nullptr;
        RWCollectable::tryRecursiveRestore(in, object);
        std::unique_ptr<RWCollectable> read(object);
        ASSERT_NE(read, nullptr) << c.id;
        // isA() reports the number the object claims, the cast below its real type; both are
        // needed to catch a class registered under another's number.
        EXPECT_EQ(read->isA(), c.id);
        EXPECT_TRUE(c.is(read.get())) << c.id;
    }
    EXPECT_FALSE(in.fail());
}

// The fuzz target's seeds are these records as the system writes them: a change to a stored
// form shows here. PAGESMITH_WRITE_SEEDS=1 writes them afresh.
TEST_F(frameRecordsTest, TheFuzzSeedsAreTheRecordsAsWritten) {
    frameHash_bIntAndbString texts;
    texts.fInsert(bString("a"), framebIntAndbString());
    frameSlistframeMarker markers;
    markers.fInsert(frameMarker("m", bFile(), "t"));
    markers.fInsert(frameMarker());
    frameHashbIntTextRectInfo rects;
    rects.fInsert(bInt(7), frameTextRectInfo(1.5, 2, 3, 4));
    rects.fInsert(bInt(8), frameTextRectInfo());
    const frameCommand command;
    // A reference avoids slicing and lets records of different classes share the array. The
    // unnamed records in the list live as long as seeds, because brace initialisation binds them
    // directly to the member.
    const struct {
        const char* name;
        const RWCollectable& record;
    } seeds[] = {
        {"bint_and_bstring", framebIntAndbString()},
        {"hash_bint_and_bstring", texts},
        {"command", command},
        {"scan_info", filledScanInfo()},
        {"marker", frameMarker("m", bFile(), "t")},
        {"marker_list", markers},
        {"text_rect", frameTextRectInfo(1.5, 2, 3, 4)},
        {"text_rect_map", rects},
    };
    const std::filesystem::path folder =
        std::filesystem::path(PAGESMITH_SOURCE_DIR) / "mif/fuzz/seeds/mif_records";
    for (const auto& seed : seeds) {
        const std::string bytes = objecttest::written(seed.record);
        // A seed must also be readable, so its bytes go back through the factory before they meet
        // the file in the seed folder.
        bool failed = true;
        EXPECT_NE(objecttest::readAny(bytes, failed), nullptr) << seed.name;
        EXPECT_FALSE(failed) << seed.name;
        objecttest::expectStoredSeed(folder, seed.name, bytes);
    }
}
