// The imagemake tool, run as a separate program.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct ToolRun {
    int status;
    std::string output;
};

// Runs imagemake with the words given as one shell-quoted line, the install root at /opt/V.
ToolRun imagemake(const std::string& arguments) {
    const std::string command = "ZUVEZIZUDEZ=/opt/V " + std::string(PAGESMITH_BINARY_DIR) +
                                "/bin/imagemake " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ToolRun run{-1, {}};
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        run.output.append(buffer.data(), n);
    }
    run.status = pclose(pipe);
    return run;
}

class ImagemakeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "imagemake.XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        std::ofstream(root_ + "/f.ps") << "%!PS\n1 0 0 setrgbcolor 0 0 144 72 rectfill showpage\n";
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    std::string root_;
};

}  // namespace

TEST_F(ImagemakeTest, ArgsPrintsTheVectorOneEscapedWordALine) {
    const ToolRun run = imagemake(
        "args '" + root_ + "/f.ps' \"$(printf 'a\\tb\\\\c\\001\\177.png')\" 72 72 1.99 1.0 " +
        "'-sDEVICE=png16m -dTextAlphaBits=4'");
    EXPECT_EQ(run.status, 0);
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
    EXPECT_EQ(imagemake("run '" + root_ + "/f.ps' f.png 72 72 2.0 1.0 -sDEVICE=png16m").output,
              "result 1\n");
    EXPECT_TRUE(std::filesystem::exists(root_ + "/f.png"));
    EXPECT_EQ(imagemake("run '" + root_ + "/none.ps' n.png 72 72 2.0 1.0 -sDEVICE=png16m").output,
              "result 0\n");
    EXPECT_EQ(imagemake("run '" + root_ + "/f.ps' w.png 72 72 -2 1.0 -sDEVICE=png16m").output,
              "result 0\n");
}

TEST_F(ImagemakeTest, GifinfoWalksTheImagesOfAFile) {
    std::ofstream(root_ + "/s.ps") << "%!PS\n/stripe { setrgbcolor 9 mul 0 9 72 rectfill } def\n"
                                      "0 1 0 0 stripe 1 0 0 1 stripe 2 1 1 1 stripe\n"
                                      "showpage 0 0 72 72 rectfill showpage\n";
    ASSERT_EQ(imagemake("run '" + root_ + "/s.ps' s.gif 72 72 1 1 -dinterlaced=1").output,
              "result 1\n");
    const ToolRun run = imagemake("gifinfo '" + root_ + "/s.gif' 4,36 13,36 22,36");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output,
              "image 1 72x72 version 87a colours 256 transparent -1 interlaced 1\n"
              "image 2 72x72 version 87a colours 256 transparent -1 interlaced 1\n"
              "pixel 4,36 index 180 rgb 255,0,0\n"
              "pixel 13,36 index 5 rgb 0,0,255\n"
              "pixel 22,36 index 215 rgb 255,255,255\n"
              "trailer 1\n");
    EXPECT_EQ(WEXITSTATUS(imagemake("gifinfo '" + root_ + "/s.gif' 72,0").status), 1);
    EXPECT_EQ(WEXITSTATUS(imagemake("gifinfo '" + root_ + "/s.gif' '1;1'").status), 2);
    EXPECT_EQ(WEXITSTATUS(imagemake("gifinfo '" + root_ + "/s.ps'").status), 1);
    EXPECT_EQ(WEXITSTATUS(imagemake("gifinfo '" + root_ + "/none.gif'").status), 1);
}

TEST_F(ImagemakeTest, RefusesWhatItCannotRead) {
    EXPECT_EQ(WEXITSTATUS(imagemake("").status), 2);
    EXPECT_EQ(WEXITSTATUS(imagemake("frob a b 1 1 1 1").status), 2);
    EXPECT_EQ(WEXITSTATUS(imagemake("args a b x 72 1 1").status), 2);
    EXPECT_EQ(WEXITSTATUS(imagemake("args a b 72 72 wide 1").status), 2);
    EXPECT_EQ(WEXITSTATUS(imagemake("args a b 72 72 1 1 opts extra").status), 2);
    EXPECT_EQ(WEXITSTATUS(imagemake("args a b 72 72 0 1").status), 1);
}
