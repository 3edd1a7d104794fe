// Rasterising PostScript fixtures with Ghostscript's stock devices, the images read back with gd.
#include <gd.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/bApp.h"
#include "image/frameEpsPage.h"
#include "image/frameGhostscript.h"
#include "image/frameMakeImage.h"
#include "tests/FileTestSupport.h"

namespace {

// A 2 x 1 inch page filled red.
const char* const kRedPage = "%!PS\n1 0 0 setrgbcolor 0 0 144 72 rectfill showpage\n";
const char* const kFailing = "%!PS\n1 0 div\n";

struct Image {
    int width = 0;
    int height = 0;
    int red = -1;
    int green = -1;
    int blue = -1;
};

// The size of a PNG file and the colour of its pixel (x, y); width 0 when it cannot be read.
Image readPng(const std::string& path, int x, int y) {
    Image image;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return image;
    }
    gdImagePtr png = gdImageCreateFromPng(file);
    std::fclose(file);
    if (png == nullptr) {
        return image;
    }
    image.width = gdImageSX(png);
    image.height = gdImageSY(png);
    const int colour = gdImageGetTrueColorPixel(png, x, y);
    image.red = gdTrueColorGetRed(colour);
    image.green = gdTrueColorGetGreen(colour);
    image.blue = gdTrueColorGetBlue(colour);
    gdImageDestroy(png);
    return image;
}

class frameMakeImageTest : public filetest::ScratchDir {
  protected:
    void SetUp() override {
        ScratchDir::SetUp();
        ::setenv("ZUVEZIZUDEZ", "/opt/V", 1);
        app_ = std::make_unique<bApp>("Fam", "Prod", "7.0");
    }
    void TearDown() override {
        app_.reset();
        ::unsetenv("ZUVEZIZUDEZ");
        ScratchDir::TearDown();
    }

    bool make(const std::string& ps, const char* output, const char* options = "-sDEVICE=png16m",
              double width = 2.0, double height = 1.0) {
        return frameMakeImage(file(ps), output, options, 72, 72, width, height);
    }

    std::unique_ptr<bApp> app_;
};

std::vector<std::string> words(const frameImageCall& call) {
    std::vector<std::string> out;
    for (const bString& word : call.aVector().aWords()) {
        out.emplace_back(word.view());
    }
    return out;
}

}  // namespace

TEST_F(frameMakeImageTest, NamesTheFilesFromInsideThePostScriptFolder) {
    const std::string before = std::filesystem::current_path();
    writeFile("f.ps", kRedPage);
    {
        frameImageCall call(file("f.ps"), "f.png", "-sDEVICE=png16m", 72, 72, 2.0, 1.0);
        EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(root));
        ASSERT_TRUE(call.aReady());
        EXPECT_EQ(words(call), (std::vector<std::string>{
                                   "gs", "-I/opt/V/lib/gs/fonts", "-I/opt/V/lib/gs/cjk/Font", "-q",
                                   "-dNOPAUSE", "-dSAFER", "-sDEVICE=png16m", "-r72x72", "-g144x72",
                                   "-sOutputFile=f.png", "f.ps", "-c", "quit"}));
    }
    EXPECT_EQ(std::filesystem::current_path(), before);

    // A folder that cannot be entered: full path texts, the output resolved against it.
    frameImageCall call(file("missing/f.ps"), "o%.png", "-sDEVICE=png16m", 72, 72, 2.0, 1.0);
    EXPECT_EQ(std::filesystem::current_path(), before);
    const std::vector<std::string> got = words(call);
    ASSERT_EQ(got.size(), 13u);
    EXPECT_EQ(got[9], "-sOutputFile=" + path("missing/o%%.png"));
    EXPECT_EQ(got[10], path("missing/f.ps"));
}

TEST_F(frameMakeImageTest, WritesTheImageBesideThePostScript) {
    writeFile("f.ps", kRedPage);
    ASSERT_TRUE(make("f.ps", "f.png"));
    const Image image = readPng(path("f.png"), 100, 40);
    EXPECT_EQ(image.width, 144);
    EXPECT_EQ(image.height, 72);
    EXPECT_EQ(image.red, 255);
    EXPECT_EQ(image.green, 0);
    EXPECT_EQ(image.blue, 0);

    // Anti-aliasing and a second device word reach Ghostscript in order: the last device wins.
    ASSERT_TRUE(make("f.ps", "g.png", "-sDEVICE=jpeg -dTextAlphaBits=4 -sDEVICE=png16m", 1.0));
    EXPECT_EQ(readPng(path("g.png"), 10, 10).width, 72);
}

// The page of a lone EPS graphic: the graphic's box fills the page, the graphic's showpage,
// operands and dictionaries left open do no harm, and the page is shown once.
TEST_F(frameMakeImageTest, AnEpsGraphicFillsItsPage) {
    const std::string eps =
        "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 100 100 200 150\n%%EndComments\n"
        "1 0 0 setrgbcolor 100 100 50 50 rectfill 0 0 1 setrgbcolor 150 100 50 50 rectfill\n"
        "1 2 3 10 dict begin showpage\n";
    frameEpsGraphic graphic;
    ASSERT_TRUE(frameFindEpsGraphic(eps, graphic));
    writeFile("eps.ps", frameEpsPage(graphic, 144, 72));
    ASSERT_TRUE(make("eps.ps", "eps.png"));
    const struct {
        int x;
        int y;
        int red;
        int blue;
    } pixels[] = {{2, 2, 255, 0}, {70, 70, 255, 0}, {74, 2, 0, 255}, {141, 70, 0, 255}};
    for (const auto& pixel : pixels) {
        const Image image = readPng(path("eps.png"), pixel.x, pixel.y);
        EXPECT_EQ(image.width, 144);
        EXPECT_EQ(image.height, 72);
        EXPECT_EQ(image.red, pixel.red) << pixel.x << "," << pixel.y;
        EXPECT_EQ(image.green, 0) << pixel.x << "," << pixel.y;
        EXPECT_EQ(image.blue, pixel.blue) << pixel.x << "," << pixel.y;
    }
}

TEST_F(frameMakeImageTest, EachImageHasAFreshInterpreter) {
    writeFile("good.ps", kRedPage);
    writeFile("bad.ps", kFailing);
    EXPECT_TRUE(make("good.ps", "1.png"));
    EXPECT_FALSE(make("bad.ps", "2.png"));
    EXPECT_TRUE(make("good.ps", "3.png"));
    EXPECT_EQ(readPng(path("3.png"), 0, 0).red, 255);
}

TEST_F(frameMakeImageTest, ReportsWhatGhostscriptRefuses) {
    writeFile("f.ps", kRedPage);
    // PostScript that prints still succeeds: the output callbacks take every byte.
    writeFile("hello.ps", "%!PS\n(hello) print (\\n) print flush\n" + std::string(kRedPage + 5));
    EXPECT_TRUE(make("hello.ps", "hello.png"));
    EXPECT_EQ(readPng(path("hello.png"), 1, 1).red, 255);

    EXPECT_FALSE(make("missing.ps", "m.png"));
    EXPECT_FALSE(make("f.ps", "u.png", "-sDEVICE=nosuchdevice"));
    // Usage information is no image.
    EXPECT_FALSE(make("f.ps", "h.png", "-sDEVICE=png16m -h"));
    EXPECT_FALSE(make("f.ps", "", "-sDEVICE=png16m"));
}

TEST_F(frameMakeImageTest, KeepsThePostScriptInTheSandbox) {
    writeFile("passwd.ps",
              "%!PS\n/f (/etc/passwd) (r) file def f 100 string readstring pop pop\n"
              "0 0 10 10 rectfill showpage\n");
    EXPECT_FALSE(make("passwd.ps", "p.png", "-sDEVICE=png16m -dNOSAFER"));
    EXPECT_FALSE(make("passwd.ps", "p.png", "-sDEVICE=png16m --permit-file-read=/etc/"));
    writeFile("args", "-dNOSAFER\n");
    EXPECT_FALSE(make("passwd.ps", "p.png", ("-sDEVICE=png16m @" + path("args")).c_str()));
}

// The sandbox lets PostScript into Ghostscript's temporary folder: each image gets a private one
// under the folder given (the project's temporary folder), so the system's temporary folder
// (TMPDIR here) is out of reach, and nothing is left behind: on both routes, one image after
// the other in one process.
TEST_F(frameMakeImageTest, GhostscriptsTemporaryFolderIsPrivateToTheImage) {
    const std::string system = path("system-tmp");
    const std::string project = path("project-tmp");
    std::filesystem::create_directories(system);
    std::filesystem::create_directories(project);
    writeFile("system-tmp/victim", "x\n");
    ::setenv("TMPDIR", system.c_str(), 1);
    writeFile("write.ps", "%!PS\n(" + system +
                              "/leak.txt) (w) file (x) writestring\n"
                              "0 0 72 72 rectfill showpage\n");
    writeFile("delete.ps",
              "%!PS\n(" + system + "/victim) deletefile\n0 0 72 72 rectfill showpage\n");
    writeFile("f.ps", kRedPage);
    struct Case {
        const char* ps;
        const char* options;
    } cases[] = {
        {"write.ps", "-sDEVICE=png16m"},
        {"delete.ps", "-sDEVICE=png16m"},
        {"write.ps", ""},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(std::string(one.ps) + " " + one.options);
        EXPECT_FALSE(frameMakeImage(file(one.ps), "out.img", one.options, 72, 72, 1.0, 1.0,
                                    file("project-tmp/")));
        EXPECT_FALSE(std::filesystem::exists(system + "/leak.txt"));
        EXPECT_TRUE(std::filesystem::exists(system + "/victim"));
        EXPECT_TRUE(std::filesystem::is_empty(project));
        EXPECT_EQ(std::string(::getenv("TMPDIR")), system);
    }
    // An image that reaches for nothing is made as before, and leaves nothing either.
    EXPECT_TRUE(frameMakeImage(file("f.ps"), "f.png", "-sDEVICE=png16m", 72, 72, 2.0, 1.0,
                               file("project-tmp/")));
    EXPECT_EQ(readPng(path("f.png"), 10, 10).red, 255);
    EXPECT_TRUE(std::filesystem::is_empty(project));
    // Without a folder to make its own in, nothing runs.
    EXPECT_FALSE(frameMakeImage(file("f.ps"), "g.png", "-sDEVICE=png16m", 72, 72, 2.0, 1.0,
                                file("missing/")));
    EXPECT_FALSE(std::filesystem::exists(path("g.png")));
    ::unsetenv("TMPDIR");
}

TEST_F(frameMakeImageTest, TheDisplayDeviceStaysClosedOutsideTheGifRoute) {
    // Opening Ghostscript's display device without callbacks crashed the process; PostScript
    // can select it on its own.
    writeFile("select.ps", "%!PS\n(display) selectdevice 0 0 10 10 rectfill showpage\n");
    writeFile("f.ps", kRedPage);
    EXPECT_FALSE(make("select.ps", "s.png"));
    EXPECT_FALSE(make("f.ps", "d.png", "-sDEVICE=display"));
}

TEST_F(frameMakeImageTest, TakesDocumentNamesAsPlainFileNames) {
    writeFile("f.ps", kRedPage);
    writeFile("-x.ps", kRedPage);
    const std::string before = std::filesystem::current_path();

    EXPECT_FALSE(make("f.ps", "|touch X"));
    EXPECT_FALSE(make("f.ps", "%pipe%touch X"));
    EXPECT_FALSE(std::filesystem::exists(path("X")));
    EXPECT_FALSE(std::filesystem::exists(before + "/X"));

    EXPECT_TRUE(make("f.ps", "p%d.png"));
    EXPECT_EQ(readPng(path("p%d.png"), 0, 0).width, 144);
    EXPECT_TRUE(make("-x.ps", "-dx.png"));
    EXPECT_EQ(readPng(path("-dx.png"), 0, 0).width, 144);
}

TEST_F(frameMakeImageTest, HandsNamesOfOtherEncodingsOverAsDescriptors) {
    // Ghostscript would drop the Latin-1 bytes and write "x.png".
    writeFile("\xe9t\xe9.ps", kRedPage);
    writeFile("x.png", "keep");
    ASSERT_TRUE(make("\xe9t\xe9.ps", "\xe9x.png"));
    EXPECT_EQ(readPng(path("\xe9x.png"), 0, 0).width, 144);
    EXPECT_EQ(readFile("x.png"), "keep");
    ASSERT_TRUE(make("\xe9t\xe9.ps", "\xe9x.gif", ""));
    EXPECT_EQ(readFile("\xe9x.gif").substr(0, 3), "GIF");

    {
        frameImageCall call(file("\xe9t\xe9.ps"), "\xe9y.png", "-sDEVICE=png16m", 72, 72, 2.0, 1.0);
        const std::vector<std::string> got = words(call);
        ASSERT_EQ(got.size(), 13u);
        EXPECT_EQ(got[9].substr(0, 21), "-sOutputFile=/dev/fd/");
        EXPECT_EQ(got[10].substr(0, 8), "/dev/fd/");
    }
    // Overlong forms, surrogates, code points beyond U+10FFFF and cut sequences are no UTF-8.
    for (const char* name :
         {"\xc0\xaf.ps", "\xed\xa0\x80.ps", "\xf4\x90\x80\x80.ps", "\xe6\x97.ps", "\x80.ps"}) {
        writeFile(name, kRedPage);
        frameImageCall call(file(name), "o.png", "-sDEVICE=png16m", 72, 72, 2.0, 1.0);
        EXPECT_EQ(words(call).at(10).substr(0, 8), "/dev/fd/") << name;
    }
    // Well-formed UTF-8 keeps its name, four-byte characters included.
    writeFile("\xc3\xa9\xf0\x9f\x98\x80.ps", kRedPage);
    frameImageCall call(file("\xc3\xa9\xf0\x9f\x98\x80.ps"), "\xe6\x97\xa5.png", "-sDEVICE=png16m",
                        72, 72, 2.0, 1.0);
    const std::vector<std::string> got = words(call);
    ASSERT_EQ(got.size(), 13u);
    EXPECT_EQ(got[9], "-sOutputFile=\xe6\x97\xa5.png");
    EXPECT_EQ(got[10], "\xc3\xa9\xf0\x9f\x98\x80.ps");
    EXPECT_TRUE(call.fRun());
    EXPECT_EQ(readPng(path("\xe6\x97\xa5.png"), 0, 0).width, 144);

    // An image file that cannot be created is no image.
    std::filesystem::create_directory(path("\xe9z.png"));
    EXPECT_FALSE(make("\xe9t\xe9.ps", "\xe9z.png"));
}

TEST_F(frameMakeImageTest, RefusesImpossiblePagesWithoutRunning) {
    writeFile("f.ps", kRedPage);
    EXPECT_FALSE(make("f.ps", "w0.png", "-sDEVICE=png16m", 0.0));
    EXPECT_FALSE(make("f.ps", "w2.png", "-sDEVICE=png16m", -2.0));
    EXPECT_FALSE(frameMakeImage(file("f.ps"), "big.png", "-sDEVICE=png16m", 100, 100, 1000.0, 1.0));
    EXPECT_FALSE(std::filesystem::exists(path("w0.png")));
    EXPECT_FALSE(std::filesystem::exists(path("big.png")));
    EXPECT_FALSE(make("f.ps", "f.gif", "", -2.0));
    EXPECT_FALSE(std::filesystem::exists(path("f.gif")));
}

TEST(frameGhostscriptTest, TheOutputCallbackTakesEveryByte) {
    EXPECT_EQ(frameGhostscriptCallback(nullptr, "hello", 5), 5);
    EXPECT_EQ(frameGhostscriptCallback(nullptr, "", 0), 0);
}
