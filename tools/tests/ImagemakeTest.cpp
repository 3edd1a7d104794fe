// The imagemake tool, run as a separate program.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ToolRun.h"
#include "tests/FileTestSupport.h"

namespace {

// Runs imagemake on small PostScript files and compares the exit status and printed text with
// fixed expectations. Each test starts from the fixture's scratch folder, which holds f.ps, and
// from a set ZUVEZIZUDEZ, whose value shows up in the font paths that args prints. The gifinfo and
// pnginfo tests first make an image with run and then read that same file back, so a failed run
// ends them early. Status 2 goes with a malformed command line, status 1 with a well-formed
// request that cannot be met.
tooltest::ToolRun imagemake(const std::vector<std::string>& arguments) {
    return tooltest::runTool("imagemake", arguments);
}

class ImagemakeTest : public filetest::ScratchDir {
  protected:
    void SetUp() override {
        // ScratchDir is set up before f.ps is written and torn down after the variable is cleared,
        // so the fixture's own steps lie inside the life of the base.
        ScratchDir::SetUp();
        ::setenv("ZUVEZIZUDEZ", "/opt/V", 1);
        // A red box of 144 by 72 points, which at 72 dots an inch fills the 2.0 by 1.0 page.
        writeFile("f.ps", "%!PS\n1 0 0 setrgbcolor 0 0 144 72 rectfill showpage\n");
    }
    void TearDown() override {
        ::unsetenv("ZUVEZIZUDEZ");
        ScratchDir::TearDown();
    }
};

}  // namespace

TEST_F(ImagemakeTest, ArgsPrintsTheVectorOneEscapedWordALine) {
    const tooltest::ToolRun run =
        imagemake({"args", path("f.ps"), "a\tb\\c\x01\x7f.png", "72", "72", "1.99", "1.0",
                   "-sDEVICE=png16m -dTextAlphaBits=4"});
    EXPECT_EQ(run.status, 0);
    // 1.99 * 72 is 143.28, yet the size is 144, so a fraction goes up, not to the nearest pixel.
    // The options split at the blank into words 6 and 7, and the input given by its full path
    // appears as bare f.ps.
    EXPECT_EQ(run.output,
              "0\tgs\n"
              "1\t-I/opt/V/lib/gs/fonts\n"
              "2\t-I/opt/V/lib/gs/cjk/Font\n"
              "3\t-q\n"
              "4\t-dNOPAUSE\n"
              "5\t-dSAFER\n"
              "6\t-sDEVICE=png16m\n"
              "7\t-dTextAlphaBits=4\n"
              "8\t-r72x72\n"
              "9\t-g144x72\n"
              "10\t-sOutputFile=a\\tb\\\\c\\x01\\x7f.png\n"
              "11\tf.ps\n"
              "12\t-c\n"
              "13\tquit\n");
}

TEST_F(ImagemakeTest, RunPrintsTheResult) {
    EXPECT_EQ(imagemake({"run", path("f.ps"), "f.png", "72", "72", "2.0", "1.0", "-sDEVICE=png16m"})
                  .output,
              "result 1\n");
    // The output was named without a folder and is looked for beside f.ps.
    EXPECT_TRUE(std::filesystem::exists(path("f.png")));
    EXPECT_EQ(
        imagemake({"run", path("none.ps"), "n.png", "72", "72", "2.0", "1.0", "-sDEVICE=png16m"})
            .output,
        "result 0\n");
    EXPECT_EQ(imagemake({"run", path("f.ps"), "w.png", "72", "72", "-2", "1.0", "-sDEVICE=png16m"})
                  .output,
              "result 0\n");
}

TEST_F(ImagemakeTest, GifinfoWalksTheImagesOfAFile) {
    // stripe takes its number and a colour: "1 0 0 1 stripe" uses 0 0 1 for blue and 1 * 9 as the
    // left edge. The stripes start at 0, 9 and 18, and the pixels asked for lie mid-stripe. The
    // second page is black.
    writeFile("s.ps",
              "%!PS\n/stripe { setrgbcolor 9 mul 0 9 72 rectfill } def\n"
              "0 1 0 0 stripe 1 0 0 1 stripe 2 1 1 1 stripe\n"
              "showpage 0 0 72 72 rectfill showpage\n");
    ASSERT_EQ(
        imagemake({"run", path("s.ps"), "s.gif", "72", "72", "1", "1", "-dinterlaced=1"}).output,
        "result 1\n");
    const tooltest::ToolRun run = imagemake({"gifinfo", path("s.gif"), "4,36", "13,36", "22,36"});
    EXPECT_EQ(run.status, 0);
    // Both pages are counted, but the colours are those of the first; the second would give black.
    EXPECT_EQ(run.output,
              "image 1 72x72 version 87a colours 256 transparent -1 interlaced 1\n"
              "image 2 72x72 version 87a colours 256 transparent -1 interlaced 1\n"
              "pixel 4,36 index 180 rgb 255,0,0\n"
              "pixel 13,36 index 5 rgb 0,0,255\n"
              "pixel 22,36 index 215 rgb 255,255,255\n"
              "trailer 1\n");
    // Columns run from 0 to 71, so 72 is well formed but outside; "1;1" is not a coordinate pair
    // at all.
    EXPECT_EQ(imagemake({"gifinfo", path("s.gif"), "72,0"}).status, 1);
    EXPECT_EQ(imagemake({"gifinfo", path("s.gif"), "1;1"}).status, 2);
    EXPECT_EQ(imagemake({"gifinfo", path("s.ps")}).status, 1);
    EXPECT_EQ(imagemake({"gifinfo", path("none.gif")}).status, 1);
}

TEST_F(ImagemakeTest, PnginfoGivesTheSizeAndThePixelsColours) {
    writeFile("s.ps",
              "%!PS\n0.2 0.4 0.6 setrgbcolor 0 0 36 72 rectfill\n"
              "1 0.8 0 setrgbcolor 36 0 36 72 rectfill showpage\n");
    ASSERT_EQ(
        imagemake({"run", path("s.ps"), "s.png", "72", "72", "1", "0.5", "-sDEVICE=png16m"}).output,
        "result 1\n");
    const tooltest::ToolRun run = imagemake({"pnginfo", path("s.png"), "0,0", "71,35"});
    EXPECT_EQ(run.status, 0);
    // Colours scale by 255: 0.2 gives 51 and 0.8 gives 204. Half an inch gives 36 rows, which
    // makes 71,35 the last pixel.
    EXPECT_EQ(run.output, "72x36\npixel 0,0 rgb 51,102,153\npixel 71,35 rgb 255,204,0\n");
    EXPECT_EQ(imagemake({"pnginfo", path("s.png"), "72,0"}).status, 1);
    EXPECT_EQ(imagemake({"pnginfo", path("s.png"), "1;1"}).status, 2);
    EXPECT_EQ(imagemake({"pnginfo", path("s.ps")}).status, 1);
    EXPECT_EQ(imagemake({"pnginfo", path("none.png")}).status, 1);
    EXPECT_EQ(imagemake({"pnginfo"}).status, 2);
}

TEST_F(ImagemakeTest, RefusesWhatItCannotRead) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
    };
    // Only the last case parses completely: a width of 0 is a number but makes no image, hence 1
    // and not 2.
    const Case cases[] = {
        {{}, 2},
        {{"frob", "a", "b", "1", "1", "1", "1"}, 2},
        {{"args", "a", "b", "x", "72", "1", "1"}, 2},
        {{"args", "a", "b", "72", "72", "wide", "1"}, 2},
        {{"args", "a", "b", "72", "72", "1", "1", "opts", "extra"}, 2},
        {{"gifinfo"}, 2},
        {{"args", "a", "b", "72", "72", "0", "1"}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(imagemake(c.arguments).status, c.status) << c.arguments.size();
    }
}
