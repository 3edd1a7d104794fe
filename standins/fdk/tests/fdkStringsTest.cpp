/*
 * Checks the API's plain string helpers without a session: splitting a text into tokens, searching
 * a list of strings and comparing strings, null included.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fdkApi.h"

TEST(FdkStringsTest, StrTokTakesConsecutiveSeparatorsAsOne) {
    const struct {
        std::string text;
        std::vector<std::string> tokens;
    } cases[] = {
        {"a\n\nb\n", {"a", "b"}},
        {"\n\nonly", {"only"}},
        {"", {}},
        {"\n\n", {}},
        {"Set Conditions\n/tmp/x.mif\nA\nB", {"Set Conditions", "/tmp/x.mif", "A", "B"}},
    };
    for (const auto& c : cases) {
        // F_StrTok takes a writable buffer, so it gets a copy of the const case; nullptr in the
        // later calls goes on in the same text.
        std::string copy = c.text;
        std::vector<std::string> got;
        for (char* token = F_StrTok(copy.data(), "\n"); token != nullptr;
             token = F_StrTok(nullptr, "\n")) {
            got.emplace_back(token);
        }
        EXPECT_EQ(got, c.tokens) << c.text;
    }
}

TEST(FdkStringsTest, StrListFindsTheFirstMatch) {
    fdkStrList list = F_StrListNew(1, 1);
    EXPECT_EQ(F_StrListIndex(list, "a"), -1);
    F_StrListAppend(list, "a");
    F_StrListAppend(list, "b");
    F_StrListAppend(list, "a");
    EXPECT_EQ(F_StrListIndex(list, "a"), 0);
    EXPECT_EQ(F_StrListIndex(list, "b"), 1);
    EXPECT_EQ(F_StrListIndex(list, "missing"), -1);
    EXPECT_EQ(F_StrListIndex(list, ""), -1);
    EXPECT_EQ(F_StrListLen(list), 3u);
    F_StrListFree(list);
}

TEST(FdkStringsTest, ComparisonsTakeNullAsEmpty) {
    // Only the first 5 characters count, so "-client" plays no part; "VMAC" below already differs
    // at the third.
    EXPECT_EQ(F_StrCmpN("VMPPE-client", "VMPPE", 5), 0);
    EXPECT_NE(F_StrCmpN("VMAC", "VMPPE", 5), 0);
    EXPECT_EQ(F_StrCmp(nullptr, ""), 0);
    EXPECT_LT(F_StrCmp("a", "b"), 0);
}
