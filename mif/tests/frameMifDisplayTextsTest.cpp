// The display forms the MIF reader keeps across reads: whatever it keeps and however the
// settings follow one another, a text comes out exactly as the engine's conversion makes it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "MifReadSupport.h"
#include "frameAppTestSupport.h"
#include "frameTracePass.h"
#include "read/frameMifDisplayTexts.h"

namespace {

const char* const kShiftJISWord = "\x93\xFA\x96\x7B\x8C\xEA";
const char* const kEUCJPWord = "\xC6\xFC\xCB\xDC\xB8\xEC";

// Plain ASCII (every printable byte among them), escapes, UTF-8, FrameRoman and double-byte
// text, and the empty text.
const std::vector<std::string> kTexts = {
    "Body",
    "Heading 1",
    " !\"#$%&'()*+,-./"
    "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`abcdefghijklmnopqrstuvwxyz{|}~",
    "a~b",
    "x\\>y\\q",
    "yen\\\\",
    "tab\\t",
    "caf\xC3\xA9",
    "\\x8e x",
    "\xE9t\xE9",
    "\x93\xFA\x96\x7B",
    "",
};

struct Setting {
    bool utf8;
    const char* encoding;
};

// The settings in an order that returns to earlier ones, so that forms kept under one setting
// would show if they leaked into another.
const Setting kSettings[] = {
    {true, ""},
    {false, ""},
    {false, "UTF-8"},
    {true, "UTF-8"},
    {false, kShiftJISWord},
    {false, kEUCJPWord},
    {false, ""},
    {true, ""},
    {false, kShiftJISWord},
};

std::string engineForm(frameApp& app, const std::string& text, const Setting& setting) {
    bString out;
    if (setting.utf8) {
        app.fConvertMIF8ToDisplay(bString(text), out);
    } else {
        app.fConvertMIFToDisplay(bString(text), bString(setting.encoding), bString(), out);
    }
    return std::string(out.view());
}

TEST(frameMifDisplayTextsTest, EveryTextComesOutAsTheConversionMakesIt) {
    frameMifDisplayTexts& store = frameMifDisplayTexts::sfForThread();
    for (const char* language : {"en", "ja", "zh_TW", "ko", "en"}) {
        for (const vdtApp::EAppType type : {vdtApp::eMainProgram, vdtApp::eOtherProgram}) {
            frameAppUnderLanguage app(language, nullptr, type);
            for (const Setting& setting : kSettings) {
                for (const std::string& text : kTexts) {
                    bString shown("left over");
                    store.fToDisplay(text, bString(setting.encoding), setting.utf8, shown);
                    EXPECT_EQ(std::string(shown.view()), engineForm(*app, text, setting))
                        << language << " type " << type << " utf8 " << setting.utf8 << " encoding "
                        << setting.encoding << ": " << text;
                }
            }
        }
    }
}

TEST(frameMifDisplayTextsTest, ATextIsConvertedOnceWhileTheSettingStays) {
    frameAppUnderLanguage app("en", nullptr);
    frameMifDisplayTexts& store = frameMifDisplayTexts::sfForThread();
    bString shown;
    // The first text of a setting finds the bytes that stand for themselves.
    store.fToDisplay("Body", bString(), true, shown);
    const std::uint64_t before = store.aConversions();
    for (int read = 0; read < 3; ++read) {
        store.fToDisplay("caf\xC3\xA9", bString("Roman"), true, shown);
        EXPECT_EQ(std::string(shown.view()), "caf\xE9");
        store.fToDisplay("Heading 1", bString("Roman"), true, shown);
        EXPECT_EQ(std::string(shown.view()), "Heading 1");
    }
    // The MIF encoding does not change how UTF-8 text converts.
    EXPECT_EQ(store.aConversions(), before + 1);
    // MIF before version 8 converts by the encoding: a new setting converts the text anew.
    store.fToDisplay("caf\xC3\xA9", bString("UTF-8"), false, shown);
    EXPECT_EQ(std::string(shown.view()), "caf\xE9");
    store.fToDisplay("caf\xC3\xA9", bString(), false, shown);
    EXPECT_EQ(std::string(shown.view()), engineForm(*app, "caf\xC3\xA9", {false, ""}));
    EXPECT_NE(std::string(shown.view()), "caf\xE9");
}

class frameMifDisplayTextsReadTest : public passtest::MifRead {};

TEST_F(frameMifDisplayTextsReadTest, ATextDecodesByTheEncodingInForceWhereItStands) {
    const std::string name = "caf\xC3\xA9";
    const std::string mif = "<MIFFile 7.00>\n<XRefFormats <XRefFormat <XRefName `" + name +
                            "'>>>\n<MIFEncoding `UTF-8'>\n<XRefFormats <XRefFormat <XRefName `" +
                            name + "'>>>\n";
    bString asRoman;
    frameAppInfo().fConvertMIFToDisplay(bString(name), bString(), bString(), asRoman);
    ASSERT_NE(std::string(asRoman.view()), "caf\xE9");
    const std::vector<std::string> expected = {
        "XRefFormat_End\t" + frameTracePass::sfEscape(asRoman.view()) + "\t",
        "XRefFormat_End\tcaf\\xe9\t",
    };
    // The second read finds both forms kept from the first.
    for (int pass = 0; pass < 2; ++pass) {
        const passtest::ReadResult result = read(mif);
        ASSERT_TRUE(result.result) << result.error;
        std::vector<std::string> formats;
        for (const std::string& line : result.lines) {
            if (line.starts_with("XRefFormat_End")) {
                formats.push_back(line);
            }
        }
        EXPECT_EQ(formats, expected) << "read " << pass;
    }
}

}  // namespace
