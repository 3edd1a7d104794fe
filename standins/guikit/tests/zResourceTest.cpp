// Strings and string lists from the table in force (the tests' built-in table).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zResource.h"

namespace {

std::string text(const bString& value) {
    return std::string(value.data(), value.length());
}

std::vector<std::string> texts(const zResStrBlock& block) {
    std::vector<std::string> out;
    for (const bString& entry : block) {
        out.push_back(text(entry));
    }
    return out;
}

}  // namespace

TEST(zResource, StringsLoadByIdAndMissingOnesAreEmpty) {
    EXPECT_EQ(text(zResId(10001).loadStr()), "Cancel");
    EXPECT_EQ(text(zResId(598).loadStr()), "");
    EXPECT_NE(ziLockResource(598, zResKindString), nullptr);
    EXPECT_EQ(text(zResId(10125).loadStr()), "");
    EXPECT_EQ(ziLockResource(10125, zResKindString), nullptr);
    // The kind is part of the key.
    EXPECT_EQ(ziLockResource(10001, zResKindUser), nullptr);
    EXPECT_EQ(text(ziResourceModulePath()), "");
}

TEST(zResource, StringListsEndAtTheFirstEmptyText) {
    EXPECT_EQ(texts(zResStrBlock(521)),
              (std::vector<std::string>{"FrameMaker", "Velmora Publisher"}));
    EXPECT_EQ(texts(zUserResource(521)), texts(zResStrBlock(521)));
    // A first byte NUL is the empty list, whatever follows; a missing list is empty too.
    EXPECT_EQ(zUserResource(530).entries(), 0u);
    EXPECT_EQ(zResStrBlock(531).entries(), 0u);
    EXPECT_EQ(zResStrBlock(10001).entries(), 0u);
}
