// Binding a language module. A module binds once per process, so the whole sequence is one
// test in a program of its own.
#include <gtest/gtest.h>

#include <string>

#include "zResource.h"

namespace {

std::string text(const bString& value) {
    return std::string(value.data(), value.length());
}

// Binds `path` and gives what it printed on standard error and standard output.
std::string bind(const char* path) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    ziSetResourceModule(path);
    return testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
}

}  // namespace

TEST(ResourceModuleBinding, ModuleAnswersFinallyOnceBound) {
    EXPECT_EQ(text(zResId(10000).loadStr()), "OK");
    EXPECT_EQ(text(ziResourceModulePath()), "");

    // A file that does not open and a shared object without the lookup change nothing.
    EXPECT_EQ(bind("/nonexistent/pagesmithde.so"), "");
    EXPECT_EQ(bind(TEST_MODULE_NOSYMBOL), "");
    EXPECT_EQ(text(zResId(10001).loadStr()), "Cancel");
    EXPECT_EQ(text(ziResourceModulePath()), "");

    EXPECT_EQ(bind(TEST_MODULE), "");
    EXPECT_EQ(text(ziResourceModulePath()), TEST_MODULE);
    EXPECT_EQ(text(zResId(10001).loadStr()), "Abbrechen");
    EXPECT_EQ(text(zResId(598).loadStr()), "");
    EXPECT_NE(ziLockResource(598, zResKindString), nullptr);
    // The module lacks 10000: no falling back to the built-in table, which holds it.
    EXPECT_EQ(ziLockResource(10000, zResKindString), nullptr);
    EXPECT_EQ(text(zResId(10000).loadStr()), "");
    EXPECT_EQ(zResStrBlock(521).entries(), 0u);

    // The first binding holds.
    EXPECT_EQ(bind(TEST_MODULE_NOSYMBOL), "");
    EXPECT_EQ(bind("/nonexistent/pagesmithfr.so"), "");
    EXPECT_EQ(text(ziResourceModulePath()), TEST_MODULE);
    EXPECT_EQ(text(zResId(10001).loadStr()), "Abbrechen");
    // The program's own table is still linked and answers when asked directly.
    EXPECT_NE(zAppFindResource(10000, zResKindString), nullptr);
}
