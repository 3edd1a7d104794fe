// The shape of a language module as the program loads it: a shared object that needs no other
// library (the program may be built with sanitizers or another runtime) and shows its lookup
// alone, so that nothing of the module can stand in for a symbol of the program.
#include <gtest/gtest.h>

#include <string>

#include "ToolRun.h"

namespace {

using tooltest::runCommand;
using tooltest::shellWord;
using tooltest::ToolRun;

const std::string kModuleTable = PAGESMITH_BINARY_DIR "/lib/restest.so";

TEST(ResourceModule, NeedsNoLibrary) {
    const ToolRun dynamic = runCommand("LC_ALL=C readelf -d " + shellWord(kModuleTable));
    ASSERT_EQ(dynamic.status, 0);
    EXPECT_NE(dynamic.output.find("Dynamic section"), std::string::npos) << dynamic.output;
    EXPECT_EQ(dynamic.output.find("(NEEDED)"), std::string::npos) << dynamic.output;
    // Text relocations would make every process that loads it copy the module's code pages.
    EXPECT_EQ(dynamic.output.find("TEXTREL"), std::string::npos) << dynamic.output;
}

TEST(ResourceModule, ExportsItsLookupAlone) {
    const ToolRun defined = runCommand("LC_ALL=C nm -D --defined-only " + shellWord(kModuleTable));
    ASSERT_EQ(defined.status, 0);
    EXPECT_EQ(defined.output.substr(defined.output.find(' ') + 1), "T zAppFindResource\n");
    // Nothing undefined either: the lookup calls no library.
    const ToolRun undefined =
        runCommand("LC_ALL=C nm -D --undefined-only " + shellWord(kModuleTable));
    ASSERT_EQ(undefined.status, 0);
    EXPECT_EQ(undefined.output, "");
}

}  // namespace
