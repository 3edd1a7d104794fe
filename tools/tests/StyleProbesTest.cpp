// Styles from the shell: bprobe levels builds level families, bprobe cssprop runs one CSS setter
// of style properties with every message named by its number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolRun.h"

namespace {

TEST(StyleProbesTest, LevelsPrintsEachParentInArgumentOrder) {
    // An output line is a child followed by its parent. In the second row AHead1 and Head1 both
    // stand at level 1, and Head2 goes to AHead1, the earlier argument. A style without a parent
    // gets no line, so the third row prints nothing and still exits with 0.
    const struct {
        std::vector<std::string> arguments;
        const char* output;
    } cases[] = {
        {{"Heading1:1", "Heading2:2", "Heading3:3"}, "Heading2 Heading1\nHeading3 Heading2\n"},
        {{"AHead1:1", "Head1:1", "Head2:2"}, "Head2 AHead1\n"},
        {{"Heading:1", "Heading2:2", "Zero2:0", "Zero1:1"}, ""},
        // The level is the decimal after the last colon; a name may hold colons.
        {{"a:b2:2", "a:b1:1"}, "a:b2 a:b1\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments{"levels"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const tooltest::ToolRun run = tooltest::runTool("bprobe", arguments);
        EXPECT_EQ(run.status, 0) << c.output;
        EXPECT_EQ(run.output, c.output);
    }
    // A missing colon and a level that is no number are both errors of the command line.
    EXPECT_EQ(tooltest::runTool("bprobe", {"levels", "Heading1"}).status, 2);
    EXPECT_EQ(tooltest::runTool("bprobe", {"levels", "Heading1:x"}).status, 2);
}

TEST(StyleProbesTest, CsspropPrintsTheStoredValueOrTheRefusal) {
    // A value may be stored in another form than it was given: "12 pt" becomes "12pt" and "bold
    // italic" becomes "bold". A blank value removes the property and counts as success. Colours
    // depend on case: "Red" and "#FF0000" pass, "red" and "#ff0000" do not.
    const struct {
        const char* setter;
        const char* value;
        int status;
        const char* output;
    } cases[] = {
        {"length", "12 pt", 0, "set 12pt\n"},
        {"length", "12", 1, "refused msg 5300\n"},
        {"length", "1.5 em x", 1, "refused msg 5300\n"},
        {"length", " ", 0, "removed\n"},
        {"lineheight", "12", 0, "set 12\n"},
        {"lineheight", "1.5", 1, "refused msg 5300\n"},
        {"fontsize", "smaller", 0, "set smaller\n"},
        {"fontweight", "bold italic", 0, "set bold\n"},
        {"color", "#ff0000", 1, "refused msg 5301\n"},
        {"color", "red", 1, "refused msg 5301\n"},
        {"color", "#FF0000", 0, "set #FF0000\n"},
        {"color", "Red", 0, "set Red\n"},
        {"verticalalign", "middle", 0, "set middle\n"},
        {"textalign", "middle", 1, "refused msg 5302\n"},
    };
    for (const auto& c : cases) {
        // runTool quotes the value as one shell word, so "12 pt" and the single space reach the
        // tool whole.
        const tooltest::ToolRun run = tooltest::runTool("bprobe", {"cssprop", c.setter, c.value});
        EXPECT_EQ(run.status, c.status) << c.setter << " " << c.value;
        EXPECT_EQ(run.output, c.output) << c.setter << " " << c.value;
    }
    // An unknown setter or an absent value exits with 2, apart from the 1 of a refused value.
    EXPECT_EQ(tooltest::runTool("bprobe", {"cssprop", "colour", "Red"}).status, 2);
    EXPECT_EQ(tooltest::runTool("bprobe", {"cssprop", "color"}).status, 2);
}

}  // namespace
