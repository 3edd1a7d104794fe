// Style data apart from the pass: each form is in memory up to 1024 bytes and in a work file
// beyond, never in both; a work file that cannot be made or written leaves the key absent and
// reports the loss; the common data follows the last use of a key; forgetting removes the work
// files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "MifMakeTestSupport.h"
#include "ScratchFolder.h"
#include "bpEnableRuntimeObjects.h"
#include "convert/frameConvertStyleData.h"

namespace {

// Fixture for a store whose work files come from a maker the tests can make fail. The maker reads
// the fixture's flags, while each store is a local of its test and so is gone before the fixture's
// scratch folder.
class frameConvertStyleDataTest : public ::testing::Test {
  protected:
    frameConvertStyleDataTest() { bpEnableRuntimeObjects(); }

    // Makes "macrosN.txt" in the scratch folder, or (`refuse`) nothing; with `vanish` the file
    // is named but not made, so that it cannot be written.
    frameConvertStyleData::WorkFileMaker fMaker() {
        // The closure holds the fixture and reads the flags at each call, not when the store is
        // built, so a test can save normally first and switch a failure on later.
        return [this](bFile& file) {
            if (refuse) {
                return false;
            }
            const std::string path = scratch / ("macros" + std::to_string(made++) + ".txt");
            if (!vanish) {
                // O_EXCL fails on a name that already exists, so the running number in the name is
                // what gives each call a fresh file.
                const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
                if (fd < 0) {
                    return false;
                }
                ::close(fd);
            }
            // With `vanish` the path is still handed over and success reported, so the failure can
            // only show when the store writes.
            file = mifmaketest::file(path);
            return true;
        };
    }
    // What a key holds in one form: "string:TEXT", "file:TEXT" or "none".
    static std::string stored(frameConvertStyleData& data, const char* key, bool raw) {
        RWCollectable* found = data.fFindStyleData(bString(key), raw);
        if (found == nullptr) {
            return "none";
        }
        // The class id tells the two forms apart; whatever is not a bString is cast to bFile
        // unchecked.
        if (found->isA() == bString::classIsA()) {
            return "string:" + static_cast<bString*>(found)->str();
        }
        // The text is read back from disk, so a comparison covers the bytes written and not just
        // the kind of storage.
        return "file:" + mifmaketest::readAll(static_cast<bFile*>(found)->aAbsPath().str());
    }
    bVBuffer fBuffer(const std::string& text) {
        bVBuffer buffer(mifmaketest::folder(scratch.path()), 0);
        buffer.fAppend(bString(text));
        return buffer;
    }

    ScratchFolder scratch{"styledata"};
    int made = 0;
    bool refuse = false;
    bool vanish = false;
};

TEST_F(frameConvertStyleDataTest, EachFormIsInMemoryUpToTheLimitAndOnDiskBeyond) {
    // The limit itself still counts as short: 1024 bytes stay in memory, 1025 go to a file.
    const std::string limit(frameConvertStyleData::kInMemoryLimit, 'a');
    const std::string over(frameConvertStyleData::kInMemoryLimit + 1, 'b');
    {
        // The inner scope destroys the store before the last check of the folder.
        frameConvertStyleData data(fMaker());
        const struct {
            bool buffers;
            std::string content;
            std::string raw;
            const char* contentKind;
            const char* rawKind;
            std::size_t files;
        } steps[] = {
            {true, limit, "r", "string", "string", 0},
            {true, over, over, "file", "file", 2},
            // The work file of a form stays while that form stays long.
            {false, "short", over, "string", "file", 1},
            {false, over, limit, "file", "string", 1},
            {true, "x", "y", "string", "string", 0},
        };
        // The steps share one store and one key, so each starts from what the one before left. In
        // the fourth, the content gains a file while the raw form loses its own, and the count
        // stays at 1.
        for (const auto& step : steps) {
            SCOPED_TRACE(step.content.size());
            const bool whole =
                step.buffers ? data.fSaveStyleData("Body", fBuffer(step.content), fBuffer(step.raw))
                             : data.fSaveStyleData(bString("Body"), bString(step.content),
                                                   bString(step.raw));
            EXPECT_TRUE(whole);
            // The parentheses make a std::string first; two plain character pointers could not be
            // added.
            EXPECT_EQ(stored(data, "Body", false), step.contentKind + (":" + step.content));
            EXPECT_EQ(stored(data, "Body", true), step.rawKind + (":" + step.raw));
            EXPECT_EQ(mifmaketest::namesIn(scratch.path()).size(), step.files);
        }
        EXPECT_TRUE(data.fSaveStyleData(bString("Title"), bString(over), bString(over)));
        // The last step left "Body" without files, so both belong to "Title".
        EXPECT_EQ(mifmaketest::namesIn(scratch.path()).size(), 2u);
        data.fClearStyleData();
        EXPECT_TRUE(mifmaketest::namesIn(scratch.path()).empty());
        EXPECT_EQ(stored(data, "Body", false), "none");
        // The store works again after clearing, and these two new files are left for its
        // destructor to remove.
        EXPECT_TRUE(data.fSaveStyleData(bString("Title"), bString(over), bString(over)));
    }
    // Forgotten at the end as well.
    EXPECT_TRUE(mifmaketest::namesIn(scratch.path()).empty());
}

TEST_F(frameConvertStyleDataTest, LongDataThatCannotGoToDiskIsAbsentNotHalfKept) {
    const std::string over(2000, 'z');
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "not made" : "not written");
        frameConvertStyleData data(fMaker());
        // Short values saved before the failure is switched on, so that the checks below can tell
        // a dropped old value ("none") from a stale one ("string:old").
        ASSERT_TRUE(data.fSaveStyleData(bString("Body"), bString("old"), bString("old")));
        refuse = refused;
        vanish = !refused;
        // False reports the loss of the long content only; the short raw form of the same call is
        // kept, as the lookups below show. The next call repeats this through the buffer overload.
        EXPECT_FALSE(data.fSaveStyleData(bString("Body"), bString(over), bString("raw")));
        EXPECT_FALSE(data.fSaveStyleData("Body", fBuffer(over), fBuffer("raw")));
        EXPECT_EQ(stored(data, "Body", false), "none");
        EXPECT_EQ(stored(data, "Body", true), "string:raw");
        refuse = false;
        vanish = false;
    }
}

TEST_F(frameConvertStyleDataTest, CommonDataFollowsTheLastUse) {
    frameConvertStyleData data(fMaker());
    // A missing key gives "-", which keeps it distinct from a key whose stored value is empty.
    const auto common = [](const bHashbStringbString& table) {
        return table.fLookup(bString("Body")) ? table.aValue().str() : std::string("-");
    };
    const auto page = [&data]() {
        const bHashbStringbFile& pages = data.aCommonPage();
        return pages.fLookup(bString("Body")) ? pages.aValue().basename().str() : std::string("-");
    };
    data.fSaveCommonStyleData("Body", "Heading", 42, "1.2", "Emphasis",
                              mifmaketest::file(scratch / "a.html"));
    EXPECT_EQ(common(data.aCommonPgfId()), "42");
    EXPECT_EQ(common(data.aCommonSourceTag()), "Heading");
    EXPECT_EQ(common(data.aCommonFontTag()), "Emphasis");
    EXPECT_EQ(common(data.aCommonNumString()), "1.2");
    EXPECT_EQ(page(), "a.html");
    // The empty font tag and number must replace "Emphasis" and "1.2": the entries stay present
    // with "" and do not keep the earlier use's values.
    data.fSaveCommonStyleData("Body", "Other", 7, "", "", mifmaketest::file(scratch / "b.html"));
    EXPECT_EQ(common(data.aCommonPgfId()), "7");
    EXPECT_EQ(common(data.aCommonSourceTag()), "Other");
    EXPECT_EQ(common(data.aCommonFontTag()), "");
    EXPECT_EQ(common(data.aCommonNumString()), "");
    EXPECT_EQ(page(), "b.html");
}

}  // namespace
