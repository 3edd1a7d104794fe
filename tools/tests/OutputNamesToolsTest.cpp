// Output names and image maps from the shell: bprobe uniquename, validpath and imagemap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolRun.h"

namespace {

// Each row is one bprobe run whose output must match exactly: the regular name, a tab, the DOS
// name. The DOS stem is cut to eight characters and the extension to three, so "My Chapter.fm"
// with ".html" gives my_chapt.htm. With --numbered, index 1 adds a 2 and the DOS stem gives up a
// letter for it (my_chap2); without the switch the index changes nothing. After --pair come the
// two names already taken, and a clash adds the letter "a".
TEST(OutputNamesToolsTest, UniqueNamesAndValidPaths) {
    const struct {
        std::vector<std::string> arguments;
        const char* output;
    } cases[] = {
        {{"uniquename", "My Chapter.fm", ".html"}, "My Chapter.html\tmy_chapt.htm\n"},
        {{"uniquename", "--numbered", "My Chapter.fm", ".html", "1"},
         "My Chapter2.html\tmy_chap2.htm\n"},
        {{"uniquename", "My Chapter.fm", ".html", "1"}, "My Chapter.html\tmy_chapt.htm\n"},
        {{"uniquename", "--pair", "My Chapter.html", "my_chapt", "My Chapter.fm", ".html"},
         "My Chaptera.html\tmy_chapa.htm\n"},
        {{"uniquename", "--pair", "index.gif", "index", "index.fm", ".gif"},
         "indexa.gif\tindexa.gif\n"},
        // Regular names compete with their extensions, DOS names without them.
        {{"uniquename", "--pair", "index.html", "index", "index.fm", ".gif"},
         "index.gif\tindexa.gif\n"},
        {{"validpath", ""}, "file\tfile\n"},
        {{"validpath", "--pair", "file", "file", ""}, "filea\tfilea\n"},
        {{"validpath", "--pair", "Guide.htm", "guide", "out/Guide.htm"},
         "out/Guidea.htm\tout/guidea.htm\n"},
    };
    for (const auto& c : cases) {
        const tooltest::ToolRun run = tooltest::runTool("bprobe", c.arguments);
        EXPECT_EQ(run.status, 0) << c.output;
        EXPECT_EQ(run.output, c.output);
    }
    // An absent path is a usage error, while the empty path above is valid and becomes "file".
    for (const std::vector<std::string>& wrong : std::vector<std::vector<std::string>>{
             {"uniquename", "x.fm"},
             {"uniquename", "x.fm", ".html", "one"},
             {"validpath", "--pair", "a"},
             {"validpath"},
         }) {
        EXPECT_EQ(tooltest::runTool("bprobe", wrong).status, 2) << wrong[0];
    }
}

// Arguments have four fields split by bars, with points split by semicolons. The corners 40,90 and
// 10,20 come out sorted as 10,20,40,90, and an empty third field leaves out the alt attribute.
TEST(OutputNamesToolsTest, ImageMaps) {
    const struct {
        std::vector<std::string> arguments;
        const char* output;
    } cases[] = {
        {{"imagemap", "1|chapter2.html|Next|40,90;10,20"},
         "<area href=\"chapter2.html\" alt=\"Next\" shape=rect coords=\"10,20,40,90\">\n"},
        {{"imagemap", "1|a.html||1,2;3,4", "2|b.html|B|5,6"},
         "<area href=\"a.html\" shape=rect coords=\"1,2,3,4\">\n<area href=\"b.html\" "
         "alt=\"B\">\n"},
        {{"imagemap", "2|c.html|C|"}, "<area href=\"c.html\" alt=\"C\">\n"},
        {{"imagemap"}, "\n"},
    };
    for (const auto& c : cases) {
        const tooltest::ToolRun run = tooltest::runTool("bprobe", c.arguments);
        EXPECT_EQ(run.status, 0) << c.output;
        EXPECT_EQ(run.output, c.output);
    }
    // Three fields are too few; "2|c.html|C|" passes above because its last bar still gives an
    // empty fourth.
    EXPECT_EQ(tooltest::runTool("bprobe", {"imagemap", "1|a|b"}).status, 2);
    EXPECT_EQ(tooltest::runTool("bprobe", {"imagemap", "1|a|b|1,x"}).status, 2);
}

}  // namespace
