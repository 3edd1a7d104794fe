// A page style that renames its page through SET_FILENAME, run through pagegen: the page is
// written under the new name, keeping its extension, and under no other.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ScratchFolder.h"
#include "ToolRun.h"

namespace {

TEST(PagegenSetFilename, ThePageIsWrittenUnderTheNameTheTemplateGives) {
    if (!tooltest::built("pagegen")) {
        GTEST_SKIP() << "pagegen is not built";
    }
    ScratchFolder scratch{"pagegen-setfilename"};
    std::ofstream(scratch / "r.desc")
        << "style paragraph Body\n"
           "  Options 2\n"
           "  Macro <p>$DATA;</p>\n"
           "style page Default\n"
           "  Macro @SET_FILENAME(chapter.intro);<html>$DATA;</html>\n"
           "  prop raz:extension html\n";
    const tooltest::ToolRun run = tooltest::runTool(
        "pagegen", {"--show", "out/chapter.intro.html", scratch / "r.desc",
                    std::string(PAGESMITH_SOURCE_DIR) + "/engine/tests/fixtures/hello.mif"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("--- result\ntrue\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--- files\nout/chapter.intro.html\t25\n"
                              "--- file out/chapter.intro.html\n<html><p>Hello</p></html>\n"),
              std::string::npos)
        << run.output;
}

}  // namespace
