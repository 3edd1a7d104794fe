// bprobe's hypertext and xreftag sub-commands, run as the shell runs them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolRun.h"

namespace {

class BprobeMarker : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!tooltest::built("bprobe")) {
            GTEST_SKIP() << "bprobe is not built";
        }
    }
    // The last argument labels a failure, so `arguments` must not be empty: back() on an empty
    // vector is undefined.
    static void expect(const std::vector<std::string>& arguments, int status,
                       const std::string& output) {
        const tooltest::ToolRun run = tooltest::runTool("bprobe", arguments, "");
        EXPECT_EQ(run.status, status) << arguments.back();
        EXPECT_EQ(run.output, output) << arguments.back();
    }
};

}  // namespace

// The colon of a drive is not taken for the separator: "C:\docs\a.fm:Intro" is split before Intro.
// A text without a target still prints its target line, with nothing after the blank.
TEST_F(BprobeMarker, HypertextPrintsFileKindTargetAndUrl) {
    expect({"hypertext", "gotoObjectId book.fm:2 12345"}, 0,
           "file book.fm\nkind 2\ntarget 12345\nurl 0\n");
    expect({"hypertext", "message URL target.htm"}, 0, "file target.htm\nkind 0\ntarget \nurl 1\n");
    expect({"hypertext", "gotolink C:\\docs\\a.fm:Intro"}, 0,
           "file C:\\docs\\a.fm\nkind 0\ntarget Intro\nurl 0\n");
    expect({"hypertext"}, 2, "");
}

// With a number in front, the colon and the heading after it are dropped; a second operand is a
// wrong call.
TEST_F(BprobeMarker, XRefTagPrintsTheLeadingNumberOrTheWholeText) {
    expect({"xreftag", "31415: Heading"}, 0, "31415\n");
    expect({"xreftag", "Heading"}, 0, "Heading\n");
    expect({"xreftag", "a", "b"}, 2, "");
}
