// Tokens: their printed names, their stored form, and that a token is a key of its own.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ModelTestSupport.h"
#include "bHash.h"
#include "bString.h"
#include "tokens/vdtFSToken.h"

namespace {

// The cast takes any integer, so a test can also print numbers that have no name, such as 30 or
// 105.
std::string printed(int number) {
    std::ostringstream out;
    out << vdtFSToken(static_cast<vdtFSToken::Tokens>(number));
    return out.str();
}

}  // namespace

TEST(vdtFSTokenTest, PrintsTheNameOfItsNumberAndNothingWithoutOne) {
    // The unnamed numbers cover gaps inside the range (30 and 88 to 90) and values just outside 1
    // to 104 (0, 105 and -1).
    const struct {
        int number;
        const char* name;
    } cases[] = {
        {1, "Index"},
        {20, "Files"},
        {29, "Macros"},
        {31, "UsesStyleSet"},
        {57, "GenerationList"},
        {87, "UsesUnicode"},
        {91, "Scripts"},
        {104, "XRefFormatsList"},
        {30, ""},
        {88, ""},
        {89, ""},
        {90, ""},
        {0, ""},
        {105, ""},
        {-1, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(printed(c.number), c.name) << c.number;
    }
}

TEST(vdtFSTokenTest, NamesAndNumbersMapBothWays) {
    for (int number = 1; number <= 104; ++number) {
        const char* name = vdtFSToken::sfName(number);
        // A number without a name has nothing to look up in reverse, so the loop passes over it.
        if (name == nullptr) {
            continue;
        }
        vdtFSToken::Tokens back{};
        ASSERT_TRUE(vdtFSToken::sfFromName(name, back)) << name;
        // Two numbers sharing one name would fail here, since the name can lead back to only one
        // of them.
        EXPECT_EQ(back, number);
    }
    vdtFSToken::Tokens token{};
    // The lookup heeds case: 20 prints as "Files", and "files" finds nothing.
    EXPECT_FALSE(vdtFSToken::sfFromName("files", token));
    EXPECT_FALSE(vdtFSToken::sfFromName("", token));
}

TEST(vdtFSTokenTest, ATokenAndAnIntegerOfOneValueAreTwoKeys) {
    bHash dictionary;
    EXPECT_TRUE(dictionary.fInsert(vdtFSToken(vdtFSToken::eFiles), bString("token")));
    EXPECT_TRUE(dictionary.fInsert(bInt(20), bString("integer")));
    // A second token object of the same number is refused, so keys match by value, not by address,
    // and the count stays at two.
    EXPECT_FALSE(dictionary.fInsert(vdtFSToken(vdtFSToken::eFiles), bString("again")));
    EXPECT_EQ(dictionary.fEntries(), 2u);
    const bInt twenty(20);
    const bInt twentyOne(21);
    const vdtFSToken files(vdtFSToken::eFiles);
    EXPECT_EQ(static_cast<bString*>(dictionary.findValue(&twenty))->view(), "integer");
    EXPECT_EQ(static_cast<bString*>(dictionary.findValue(&files))->view(), "token");
    // Token and integer hash alike, so only the key comparison keeps their entries apart.
    EXPECT_EQ(files.hash(), twenty.hash());
    // Ordering against an integer still goes by number: 20 comes before 21.
    EXPECT_EQ(files.compareTo(&twentyOne), -1);
}

TEST(vdtFSTokenTest, StoresItsNumberUnderItsOwnClassId) {
    const vdtFSToken token(vdtFSToken::eXRefFormatsList);
    // The literal text pins the stored form; a round trip alone would miss a change made to writer
    // and reader together.
    EXPECT_EQ(objecttest::written(token), ":1280\n\\[104\n\\]");
    auto back = modeltest::roundTrip(token);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->aToken(), vdtFSToken::eXRefFormatsList);
    EXPECT_TRUE(back->isEqual(&token));
}
