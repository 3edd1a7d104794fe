// The argument vector of one rasterisation, word by word, without running Ghostscript.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "image/frameImageVector.h"

namespace {

// Builds argument vectors from small sets of inputs; where words are compared, the whole list is,
// so a word added, lost or moved fails the test. The default inputs give a page of 144 x 72
// pixels, fBuild turns them into words, and the stock route's expected list is spelled out once
// and shared. The later tests cover the choice between the stock and the GIF route and the
// parameters the GIF route keeps for itself.
frameImageInputs inputs(const char* options, double width = 2.0, double height = 1.0) {
    frameImageInputs in;
    in.fontFolder = "/opt/V/lib/gs/fonts";
    in.cjkFontFolder = "/opt/V/lib/gs/cjk/Font";
    in.psName = "f.ps";
    in.outputName = "f.png";
    in.deviceOptions = options;
    in.xResolution = 72;
    in.yResolution = 72;
    in.width = width;
    in.height = height;
    return in;
}

// A failed build is reported but does not stop the test, since ASSERT_TRUE cannot be used in a
// function that returns a value; the caller then compares an empty list.
std::vector<std::string> words(const frameImageInputs& in) {
    frameImageVector vector;
    bString message;
    EXPECT_TRUE(vector.fBuild(in, message)) << message.data();
    std::vector<std::string> out;
    for (const bString& word : vector.aWords()) {
        out.emplace_back(word.view());
    }
    return out;
}

// Fits the stock route only: the options go after -dSAFER and before the resolution, so one option
// makes 13 words with the size at index 8.
std::vector<std::string> vectorWith(std::vector<std::string> options, const char* size,
                                    const char* output = "f.png", const char* ps = "f.ps") {
    std::vector<std::string> out = {
        "gs", "-I/opt/V/lib/gs/fonts", "-I/opt/V/lib/gs/cjk/Font", "-q", "-dNOPAUSE", "-dSAFER"};
    out.insert(out.end(), options.begin(), options.end());
    out.insert(out.end(),
               {"-r72x72", size, std::string("-sOutputFile=") + output, ps, "-c", "quit"});
    return out;
}

}  // namespace

TEST(frameImageVectorTest, PlacesOptionsBetweenTheSandboxAndTheResolution) {
    struct Case {
        const char* options;
        double width;
        std::vector<std::string> expected;
    };
    // Blanks, tabs and line ends separate words, quotes are removed, and blanks at either end add
    // no empty word. The size is width * resolution + 0.9, cut to an integer: 1.9861 * 72 is
    // 142.9992, which gives 143.
    const Case cases[] = {
        {"-sDEVICE=png16m", 2.0, vectorWith({"-sDEVICE=png16m"}, "-g144x72")},
        // 143.28 + 0.9 still reaches 144: a tenth of a pixel above a whole number rounds up.
        {"-sDEVICE=png16m", 1.99, vectorWith({"-sDEVICE=png16m"}, "-g144x72")},
        {"-sDEVICE=png16m", 1.9861, vectorWith({"-sDEVICE=png16m"}, "-g143x72")},
        {"-sDEVICE=png16m -dTextAlphaBits=4", 2.0,
         vectorWith({"-sDEVICE=png16m", "-dTextAlphaBits=4"}, "-g144x72")},
        {" \t-sDEVICE=jpeg\r\n\"-dJPEGQ=90\" ", 2.0,
         vectorWith({"-sDEVICE=jpeg", "-dJPEGQ=90"}, "-g144x72")},
        // The splitter's complaint about an open quote is not checked: the words found before
        // it are used.
        {"-sDEVICE=png16m \"-dTextAlphaBits=4", 2.0, vectorWith({"-sDEVICE=png16m"}, "-g144x72")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(words(inputs(c.options, c.width)), c.expected) << c.options;
    }
}

TEST(frameImageVectorTest, DropsEveryWordThatWouldLiftTheSandbox) {
    struct Case {
        const char* word;
        bool dropped;
    };
    // A word is dropped for its name, whatever its value: -DNOSAFER=false goes too. The name must
    // match in full, so -dNOSAFERX stays. An @ word goes because Ghostscript would read further
    // arguments from that file.
    const Case cases[] = {
        {"-dNOSAFER", true},           {"-DNOSAFER=false", true},
        {"-sNOSAFER#x", true},         {"-SDELAYSAFER", true},
        {"-dDELAYSAFER=true", true},   {"--permit-file-read=/etc/", true},
        {"--permit-file-all=/", true}, {"@/tmp/more-arguments", true},
        {"-dNOSAFERX", false},         {"-dNOSAFE", false},
        {"-xNOSAFER", false},          {"-dSAFER=false", false},
        {"--version", false},          {"-dTextAlphaBits=4", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frameImageVector::sfLiftsSandbox(c.word), c.dropped) << c.word;
    }
    EXPECT_EQ(words(inputs("-sDEVICE=png16m -dNOSAFER --permit-file-read=/ -dDELAYSAFER")),
              vectorWith({"-sDEVICE=png16m"}, "-g144x72"));
}

TEST(frameImageVectorTest, NamesBothFilesAsPlainFiles) {
    struct Case {
        const char* output;
        const char* ps;
        const char* outputWord;
        const char* psWord;
    };
    // A leading |, %, - or @ has a meaning of its own to Ghostscript, so ./ goes in front; further
    // on, as in x-|.png, these characters need no prefix. A % in the output name is also doubled,
    // because %d there would become a page number.
    const Case cases[] = {
        {"|touch X", "f.ps", "./|touch X", "f.ps"},
        {"%pipe%touch X", "f.ps", "./%%pipe%%touch X", "f.ps"},
        {"p%d.png", "f.ps", "p%%d.png", "f.ps"},
        {"-dx.png", "-x.ps", "./-dx.png", "./-x.ps"},
        {"@o.png", "@f.ps", "./@o.png", "./@f.ps"},
        {"f.png", "|cat f.ps", "f.png", "./|cat f.ps"},
        {"f.png", "%stdin", "f.png", "./%stdin"},
        // Only the output name holds page numbers; a full path never needs a prefix.
        {"/r/a%b.png", "/r/a%d.ps", "/r/a%%b.png", "/r/a%d.ps"},
        {"x-|.png", "y@%.ps", "x-|.png", "y@%.ps"},
    };
    for (const Case& c : cases) {
        frameImageInputs in = inputs("-sDEVICE=png16m");
        in.outputName = c.output;
        in.psName = c.ps;
        EXPECT_EQ(words(in), vectorWith({"-sDEVICE=png16m"}, "-g144x72", c.outputWord, c.psWord))
            << c.output << " " << c.ps;
    }
}

TEST(frameImageVectorTest, RefusesPagesOutsideTheFormatsLimits) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double width;
        double height;
        int x;
        int y;
        bool built;
    };
    // Both sides must come to 1 to 65535 pixels. 0.0015 * 72 + 0.9 is 1.008 and gives one pixel,
    // while 0.001 gives 0.972, cut to 0; 65535.1 + 0.9 reaches 65536, one too many. NaN,
    // infinities and 1e300 must be refused before a conversion to int, which is undefined for
    // them.
    const Case cases[] = {
        {0, 1, 72, 72, false},     {-2, 1, 72, 72, false},        {2, -0.5, 72, 72, false},
        {nan, 1, 72, 72, false},   {2, inf, 72, 72, false},       {-inf, 1, 72, 72, false},
        {2, 1, 0, 72, false},      {2, 1, 72, -1, false},         {1000, 1, 100, 100, false},
        {65535, 1, 1, 1, true},    {65535.1, 1, 1, 1, false},     {0.0015, 1, 72, 72, true},
        {0.001, 1, 72, 72, false}, {1e300, 1e300, 72, 72, false},
    };
    for (const Case& c : cases) {
        frameImageInputs in = inputs("-sDEVICE=png16m", c.width, c.height);
        in.xResolution = c.x;
        in.yResolution = c.y;
        frameImageVector vector;
        bString message;
        EXPECT_EQ(vector.fBuild(in, message), c.built) << c.width << " " << c.height;
        // A refusal leaves a message and no words, a success words and a null message, so a caller
        // can tell them apart by either.
        EXPECT_EQ(vector.aWords().empty(), !c.built);
        EXPECT_EQ(message.isNull(), c.built);
    }
}

TEST(frameImageVectorTest, TakesTheGifRouteWithoutADeviceOrForGif8) {
    struct Case {
        const char* options;
        frameImageVector::Route route;
    };
    // A device word is -s or -S, then exactly DEVICE, then = or #. Its value is compared by case,
    // so GIF8 is passed on as a stock device.
    const Case cases[] = {
        {"", frameImageVector::eGif},
        {"-dTextAlphaBits=4", frameImageVector::eGif},
        {"-sDEVICE=gif8", frameImageVector::eGif},
        {"-SDEVICE#gif8", frameImageVector::eGif},
        {"-sDEVICE=png16m", frameImageVector::eStock},
        {"-sDEVICE#png16m", frameImageVector::eStock},
        {"-SDEVICE=jpeg", frameImageVector::eStock},
        // The last device word counts, as in Ghostscript.
        {"-sDEVICE=png16m -sDEVICE=gif8", frameImageVector::eGif},
        {"-sDEVICE=gif8 -sDEVICE=bmp256", frameImageVector::eStock},
        // Not device words.
        {"-dDEVICE=png16m", frameImageVector::eGif},
        {"-sDEVICES=png16m", frameImageVector::eGif},
        {"-sDEVICE", frameImageVector::eGif},
        {"-sDEVICE=GIF8", frameImageVector::eStock},
    };
    for (const Case& c : cases) {
        frameImageVector vector;
        bString message;
        ASSERT_TRUE(vector.fBuild(inputs(c.options), message));
        EXPECT_EQ(vector.aRoute(), c.route) << c.options;
    }
}

TEST(frameImageVectorTest, TheGifRouteRunsTheDisplayDeviceWithoutAnOutputFile) {
    struct Case {
        const char* options;
        std::vector<std::string> kept;
    };
    // What is kept is the options without device words and the GIF output's own parameters. In the
    // last case -dtransparent=x is taken although x is no integer, while -DTRANSPARENT=1 differs
    // in case and -stransparent=1 defines a string, so both stay.
    const Case cases[] = {
        {"", {}},
        {"-sDEVICE=gif8", {}},
        {"-dwebpalette=1 -dTextAlphaBits=4", {"-dTextAlphaBits=4"}},
        {"-sDEVICE=png16m -dinterlaced -sDEVICE#gif8 -Dtranscolor#16#FF -dtransparent=x "
         "-DTRANSPARENT=1 -stransparent=1 -dDisplayFormat=4",
         {"-DTRANSPARENT=1", "-stransparent=1", "-dDisplayFormat=4"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> expected = {
            "gs",     "-I/opt/V/lib/gs/fonts", "-I/opt/V/lib/gs/cjk/Font", "-q", "-dNOPAUSE",
            "-dSAFER"};
        expected.insert(expected.end(), c.kept.begin(), c.kept.end());
        // These come after the kept options because a later definition replaces an earlier one in
        // Ghostscript: the -dDisplayFormat=4 from the options must not win.
        expected.insert(expected.end(), {"-sDEVICE=display", "-dDisplayFormat=8196", "-r72x72",
                                         "-g144x72", "./-f.ps", "-c", "quit"});
        frameImageInputs in = inputs(c.options);
        in.psName = "-f.ps";
        EXPECT_EQ(words(in), expected) << c.options;
    }

    // The GIF output writes the file itself: the name is used as it is.
    frameImageInputs in = inputs("");
    in.outputName = "|p%d.gif";
    frameImageVector vector;
    bString message;
    ASSERT_TRUE(vector.fBuild(in, message));
    EXPECT_EQ(vector.aGifOutput(), bString("|p%d.gif"));
}

TEST(frameImageVectorTest, ReadsTheGifParametersFromTheOptions) {
    struct Case {
        const char* options;
        int transparent;
        int interlaced;
        int webPalette;
        int transColor;
    };
    // The first row holds the defaults. An unreadable value brings back the default, not the value
    // before it: 5 followed by 1.0 gives 0xFFFFFF.
    const Case cases[] = {
        {"", 0, 0, 0, 0xFFFFFF},
        {"-dtransparent=1 -Dinterlaced#1 -dwebpalette=1 -dtranscolor=0", 1, 1, 1, 0},
        // A later word replaces an earlier one, even when its value cannot be read.
        {"-dtranscolor=5 -dtranscolor=7", 0, 0, 0, 7},
        {"-dtranscolor=5 -dtranscolor", 0, 0, 0, 0xFFFFFF},
        {"-dtranscolor=5 -dtranscolor=1.0", 0, 0, 0, 0xFFFFFF},
        // The stock route leaves them to Ghostscript.
        {"-sDEVICE=png256 -dtransparent=1", 0, 0, 0, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        frameImageVector vector;
        bString message;
        ASSERT_TRUE(vector.fBuild(inputs(c.options), message));
        const frameGifParameters& got = vector.aGifParameters();
        EXPECT_EQ(got.aTransparent(), c.transparent) << c.options;
        EXPECT_EQ(got.aInterlaced(), c.interlaced) << c.options;
        EXPECT_EQ(got.aWebPalette(), c.webPalette) << c.options;
        EXPECT_EQ(got.aTransColor(), c.transColor) << c.options;
    }
}
