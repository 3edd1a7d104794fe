// Link values: made from a kind and a target, and read back from link strings; and bprobe link.
#include <gtest/gtest.h>

#include <string>

#include "ToolRun.h"
#include "passes/frameLinks.h"

// The link string is the kind's number, one blank, then the target, so an empty target still
// leaves the blank: kind 0 without a target gives "0 ".
TEST(frameLinksTest, TheDefaultAndAKindWithATargetWriteTheLinkString) {
    const frameLinks none;
    EXPECT_EQ(none.aKind(), frameLinks::eNamedDestination);
    EXPECT_EQ(std::string(none.aTarget().view()), "");
    EXPECT_EQ(std::string(none.aLinkString().view()), "0 ");

    const frameLinks link(frameLinks::eXRefUnique, "1234");
    EXPECT_EQ(std::string(link.aLinkString().view()), "3 1234");

    // Assignment feeds copy construction, so the checks on the last object fail if either step
    // loses the kind or the target.
    frameLinks assigned;
    assigned = link;
    const frameLinks copied(assigned);
    EXPECT_EQ(copied.aKind(), frameLinks::eXRefUnique);
    EXPECT_EQ(std::string(copied.aTarget().view()), "1234");
    EXPECT_EQ(std::string(copied.aLinkString().view()), "3 1234");
}

// Blanks before the kind and the run of blanks before the target are skipped, while blanks inside
// the target stay: "1 a b  c" gives kind 1 and target "a b  c". Text without a leading number
// gives kind 0.
TEST(frameLinksTest, ALinkStringGivesKindAndTarget) {
    struct Case {
        const char* text;
        int kind;
        const char* target;
    };
    const Case cases[] = {
        {"4 Intro", 4, "Intro"},
        {"2  x", 2, "x"},
        {"3 1234", 3, "1234"},
        {"0 ", 0, ""},
        {"1 a b  c", 1, "a b  c"},
        {"5", 5, ""},
        {"", 0, ""},
        {"   ", 0, ""},
        {"x Intro", 0, "Intro"},
        {"  4 lead", 4, "lead"},
        // A tab ends the kind's run; the target follows the first blank after it.
        {"2\tx y", 2, "y"},
        // Digits beyond the int range clamp: no link string overflows the kind.
        {"99999999999999999999 big", 2147483647, "big"},
        {"-99999999999999999999 small", -2147483647 - 1, "small"},
    };
    for (const Case& c : cases) {
        const frameLinks link{bString(c.text)};
        EXPECT_EQ(static_cast<int>(link.aKind()), c.kind) << '"' << c.text << '"';
        EXPECT_EQ(std::string(link.aTarget().view()), c.target) << '"' << c.text << '"';
        // The string comes back as it was given, not rebuilt from the parts: "2  x" keeps both
        // blanks and "5" gains no trailing one.
        EXPECT_EQ(std::string(link.aLinkString().view()), c.text) << '"' << c.text << '"';
    }
}

TEST(frameLinksTest, BprobeLinkPrintsKindTargetAndLinkString) {
    if (!tooltest::built("bprobe")) {
        GTEST_SKIP() << "bprobe is not built in " << tooltest::toolPath("bprobe");
    }
    const std::string bprobe = tooltest::toolPath("bprobe") + " link ";
    EXPECT_EQ(tooltest::runCommand(bprobe + "'4 Intro'").output,
              "kind 4\ntarget Intro\nlink 4 Intro\n");
    EXPECT_EQ(tooltest::runCommand(bprobe + "'2  x'").output, "kind 2\ntarget x\nlink 2  x\n");
    // Unquoted, the kind and the target reach the tool as two arguments, and the output has the
    // same form as for one quoted link string.
    EXPECT_EQ(tooltest::runCommand(bprobe + "3 1234").output, "kind 3\ntarget 1234\nlink 3 1234\n");
    // Kind 6 and a missing argument both end with status 2; the redirection drops whatever the
    // tool writes to standard error.
    EXPECT_EQ(tooltest::runCommand(bprobe + "6 x 2>/dev/null").status, 2);
    EXPECT_EQ(tooltest::runCommand(bprobe + "2>/dev/null").status, 2);
}
