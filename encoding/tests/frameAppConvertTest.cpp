// The conversions of the engine's application object: MIF values to the display and to output
// charsets, display text, charsets to each other, Unicode escapes, XML names, the character map
// with its macro expansion, long texts, and the bprobe sub-command over them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CorpusDir.h"
#include "frameApp.h"
#include "frameAppTestSupport.h"

namespace {

const char* const shiftJISWord = "\x93\xFA\x96\x7B\x8C\xEA";

// Expands a mapping text by replacing "$CODE" with the current character code in decimal, and
// records every code it is given.
class RecordingPass : public frameCharMapPass {
  public:
    void fExpandCharSetMacros(const bString& text, bString& out) override {
        ++expansions;
        std::string result(text.view());
        const std::size_t at = result.find("$CODE");
        if (at != std::string::npos) {
            result.replace(at, 5, std::to_string(current));
        }
        out = bString(result);
    }
    void fSetCurrentCharCode(int code) override {
        current = code;
        codes.push_back(code);
    }
    int current = -1;
    int expansions = 0;
    std::vector<int> codes;
};

bHashbIntbString mapOf(std::initializer_list<std::pair<int, const char*>> entries) {
    bHashbIntbString map;
    for (const auto& [code, text] : entries) {
        map.fInsert(bInt(code), bString(text));
    }
    return map;
}

}  // namespace

TEST(frameAppConvertTest, MIFValuesToTheDisplay) {
    frameAppUnderLanguage german("de", nullptr);
    bString out;
    // ISO-8859-1 has no em dash and writes a hyphen for it.
    EXPECT_TRUE(german->fConvertMIFToDisplay("caf\\x8e \\xd1 ", "", "", out));
    EXPECT_EQ(bytes(out), "caf\xE9-");
    frameAppUnderLanguage japanese("system", "ja_JP.eucJP");
    // Shift-JIS "あ" with a backslash-bearing "表" (0x95 0x5C) shown in EUC-JP.
    EXPECT_TRUE(japanese->fConvertMIFToDisplay("\x82\xA0\x95\\", shiftJISWord, "", out));
    EXPECT_EQ(bytes(out), "\xA4\xA2\xC9\xBD");
    out = "stale";
    EXPECT_FALSE(german->fConvertMIFToDisplay("", "", "", out));
    EXPECT_EQ(bytes(out), "");
}

TEST(frameAppConvertTest, MIFValuesToCharsets) {
    frameAppUnderLanguage app("de", nullptr);
    const bHashbIntbString noMap;
    bString out;
    EXPECT_TRUE(app->fConvertMIFToCharset("\\xd1 \\Q", "", false, "", "", "UTF-8", noMap, true,
                                          nullptr, out));
    EXPECT_EQ(bytes(out), "\xE2\x80\x94`");
    // An unknown charset name writes ISO-8859-1.
    EXPECT_TRUE(app->fConvertMIFToCharset("\\x8e ", "", false, "", "", "KOI8-R", noMap, true,
                                          nullptr, out));
    EXPECT_EQ(bytes(out), "\xE9");
    // Euro fonts turn every character above the space into the euro sign.
    EXPECT_TRUE(app->fConvertMIFToCharset("ab c", "Euro Sans", false, "", "", "UTF-8", noMap, true,
                                          nullptr, out));
    EXPECT_EQ(bytes(out), "\xE2\x82\xAC\xE2\x82\xAC \xE2\x82\xAC");
    for (const char* font : {"EuroMono", "EuroSans", "EuroSerif"}) {
        EXPECT_TRUE(app->fConvertMIFToCharset("a", font, false, "", "", "UTF-8", noMap, true,
                                              nullptr, out));
        EXPECT_EQ(bytes(out), "\xE2\x82\xAC") << font;
    }
    for (const char* font : {"Euro", "EuroX", "Times"}) {
        EXPECT_TRUE(app->fConvertMIFToCharset("a", font, false, "", "", "UTF-8", noMap, true,
                                              nullptr, out));
        EXPECT_EQ(bytes(out), "a") << font;
    }
}

namespace {

// The cross-reference format texts of a MIF document, as its XRefDef statements hold them.
std::vector<std::string> xrefFormats(std::istream& in) {
    std::vector<std::string> values;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t at = line.find("<XRefDef `");
        if (at != std::string::npos) {
            const std::size_t begin = at + 10;
            values.push_back(line.substr(begin, line.rfind("'>") - begin));
        }
    }
    return values;
}

// Converts every format of a MIF 8 or later document, which writes its text in UTF-8, and checks
// the two formats that every FrameMaker document has in its catalog.
void expectFormatsConvert(const std::vector<std::string>& values) {
    ASSERT_FALSE(values.empty());
    frameAppUnderLanguage app("de", nullptr);
    const bHashbIntbString noMap;
    bString out;
    bool sawPageFormat = false;
    bool sawQuotedFormat = false;
    for (const std::string& value : values) {
        ASSERT_TRUE(app->fConvertMIFToCharset(bString(value), "", false, "UTF-8", "FrameRoman",
                                              "UTF-8", noMap, true, nullptr, out))
            << value;
        // Every escape is gone: the hard spaces and the escaped ">" of the building blocks.
        EXPECT_EQ(bytes(out).find("\\"), std::string::npos) << value;
        if (value == "page\\x11 <$pagenum\\>") {
            EXPECT_EQ(bytes(out), "page\xC2\xA0<$pagenum>");
            sawPageFormat = true;
        }
        // The quotation marks come through as UTF-8; the hard space is checked above, in a
        // text without 8-bit characters, which reads as FrameRoman.
        if (value.rfind("See \xE2\x80\x9C", 0) == 0) {
            EXPECT_EQ(bytes(out).substr(0, 29), "See \xE2\x80\x9C<$paratext>\xE2\x80\x9D on page");
            sawQuotedFormat = true;
        }
    }
    EXPECT_TRUE(sawPageFormat);
    EXPECT_TRUE(sawQuotedFormat);
}

// The cross-reference catalog of a MIF 10 document, as FrameMaker writes it.
const char xrefCatalog[] =
    "<MIFFile 10.0> # Generated by FrameMaker 10.0.2.419\n"
    "<XRefFormats \n"
    " <XRefFormat \n"
    "  <XRefName `Heading & Page'>\n"
    "  <XRefDef `\xE2\x80\x9C<$paratext\\>\xE2\x80\x9D on page\\x11 <$pagenum\\>'>\n"
    " > # end of XRefFormat\n"
    " <XRefFormat \n"
    "  <XRefName `Page'>\n"
    "  <XRefDef `page\\x11 <$pagenum\\>'>\n"
    " > # end of XRefFormat\n"
    " <XRefFormat \n"
    "  <XRefName `See Heading & Page'>\n"
    "  <XRefDef `See \xE2\x80\x9C<$paratext\\>\xE2\x80\x9D on page\\x11 <$pagenum\\>.'>\n"
    " > # end of XRefFormat\n"
    "> # end of XRefFormats\n";

}  // namespace

TEST(frameAppConvertTest, CrossReferenceFormatsOfAMif10Document) {
    std::istringstream in(xrefCatalog);
    const std::vector<std::string> values = xrefFormats(in);
    EXPECT_EQ(values.size(), 3u);
    expectFormatsConvert(values);
}

TEST(frameAppConvertCorpusTest, CrossReferenceFormatsOfARealDocument) {
    PAGESMITH_REQUIRE_CORPUS();
    std::ifstream in(pagesmithCorpusFile("TestEncoding-v10.mif"), std::ios::binary);
    ASSERT_TRUE(in.good());
    expectFormatsConvert(xrefFormats(in));
}

TEST(frameAppConvertTest, CombiningReadsFrameRomanBetweenTwoByteCharacters) {
    frameApp app(vdtApp::eMainProgram);
    const bHashbIntbString noMap;
    struct Case {
        FTextEncodingT from;
        bool combine;
        const char* text;
        const char* utf8;
    };
    const Case cases[] = {
        // 0x82 0xA0 is a Shift-JIS pair; the lone 0xD1 is FrameRoman's em dash when combining
        // and a half-width katakana otherwise.
        {FMUEncShiftJIS, true, "\x82\xA0\xD1", "\xE3\x81\x82\xE2\x80\x94"},
        {FMUEncShiftJIS, false, "\x82\xA0\xD1", "\xE3\x81\x82\xEF\xBE\x91"},
        // 0xC4 0xA1 is the first CNS hanzi; 0xD1 starts no CNS character.
        {FMUEncCNSEUC, true, "\xC4\xA1\xD1", "\xE4\xB8\x80\xE2\x80\x94"},
        {FMUEncBig5, true, "\xA4\x40\xD1", "\xE4\xB8\x80\xE2\x80\x94"},
        // Rows that do not combine decode the whole text with their own tables.
        {FMUEncHZ, true, "~{R;~}", "\xE4\xB8\x80"},
        {FMUEncISOLatin1, true, "\xD1", "\xC3\x91"},
    };
    for (const Case& c : cases) {
        bString out;
        EXPECT_TRUE(app.fConvertEncoding(c.text, "", c.combine, c.from, FMUEncUTF8, noMap, true,
                                         nullptr, out))
            << c.from << " " << c.combine;
        EXPECT_EQ(bytes(out), c.utf8) << c.from << " " << c.combine;
    }
}

TEST(frameAppConvertTest, DisplayTextAndCharsets) {
    frameAppUnderLanguage german("de", nullptr);
    const auto map = mapOf({{0xE9, "E"}});
    const bHashbIntbString noMap;
    bString out;
    // FrameMaker expects FrameRoman under a Western language.
    EXPECT_TRUE(german->fConvertDisplayToFDKInput("caf\xE9", out));
    EXPECT_EQ(bytes(out), "caf\x8E");
    EXPECT_TRUE(german->fConvertDisplayToCharset("caf\xE9", "UTF-8", noMap, nullptr, out));
    EXPECT_EQ(bytes(out), "caf\xC3\xA9");
    EXPECT_TRUE(german->fConvertDisplayToCharset("caf\xE9", "UTF-8", map, nullptr, out));
    EXPECT_EQ(bytes(out), "cafE");
    // The same encoding under two spellings copies, without the character map.
    EXPECT_TRUE(
        german->fConvertCharsetToCharset("caf\xC3\xA9", "utf-8", "UTF-8", map, nullptr, out));
    EXPECT_EQ(bytes(out), "caf\xC3\xA9");
    EXPECT_TRUE(
        german->fConvertCharsetToCharset("caf\xE9", "unknown", "ISO-8859-1", map, nullptr, out));
    EXPECT_EQ(bytes(out), "caf\xE9");
    EXPECT_TRUE(
        german->fConvertCharsetToCharset("caf\xC3\xA9", "UTF-8", "ISO-8859-1", map, nullptr, out));
    EXPECT_EQ(bytes(out), "cafE");
    EXPECT_TRUE(german->fConvertCharsetToDisplay("caf\xC3\xA9", "UTF-8", out));
    EXPECT_EQ(bytes(out), "caf\xE9");
    EXPECT_TRUE(german->fConvertCharsetToDisplay("caf\xE9", "ISO-8859-1", out));
    EXPECT_EQ(bytes(out), "caf\xE9");

    frameAppUnderLanguage japanese("ja", nullptr);
    EXPECT_TRUE(japanese->fConvertDisplayToFDKInput("\xA4\xA2", out));
    EXPECT_EQ(bytes(out), "\x82\xA0");
    EXPECT_TRUE(japanese->fConvertCharsetToDisplay("\x82\xA0", "SHIFT_JIS", out));
    EXPECT_EQ(bytes(out), "\xA4\xA2");
    out = "stale";
    EXPECT_FALSE(japanese->fConvertCharsetToDisplay("", "SHIFT_JIS", out));
    EXPECT_EQ(bytes(out), "");
}

TEST(frameAppConvertTest, EscapedUnicode) {
    frameAppUnderLanguage app("de", nullptr);
    const std::pair<std::string, std::string> latin1[] = {
        {"\xE9", "\\u00e9"},   {"say \"hi\"", "say \\\"hi\\\""},
        {"a\\b", "a\\\\b"},    {"tab\there", "tab\\u0009here"},
        {"~\xFF", "~\\u00ff"},
    };
    bString out;
    for (const auto& [text, expected] : latin1) {
        EXPECT_TRUE(app->fConvertToEscapedUnicode(bString(text), "ISO-8859-1", out)) << text;
        EXPECT_EQ(bytes(out), expected) << text;
    }
    EXPECT_TRUE(app->fConvertToEscapedUnicode("\xE2\x82\xAC\xEF\xBE\x91", "utf-8", out));
    EXPECT_EQ(bytes(out), "\\u20ac\\uff91");
    // The empty name means the display encoding.
    EXPECT_TRUE(app->fConvertToEscapedUnicode("\xE9", "", out));
    EXPECT_EQ(bytes(out), "\\u00e9");
    // Nothing to decode, or nothing that decodes, is a failure like any other conversion's.
    for (const char* nothing : {"", "\xFF", "\xC3\x41"}) {
        out = "stale";
        EXPECT_FALSE(app->fConvertToEscapedUnicode(nothing, "UTF-8", out)) << nothing;
        EXPECT_EQ(bytes(out), "") << nothing;
    }

    frameAppUnderLanguage japanese("ja", nullptr);
    EXPECT_TRUE(japanese->fConvertToEscapedUnicode("\xA4\xA2", "", out));
    EXPECT_EQ(bytes(out), "\\u3042");
}

TEST(frameAppConvertTest, ValidXMLNames) {
    frameApp app(vdtApp::eMainProgram);
    const std::tuple<std::string, const char*, std::string> cases[] = {
        {"1st-Heading", "ISO-8859-1", "st-Heading"},
        {"-._:x 1", "ISO-8859-1", "_:x1"},
        {"\xDC"
         "ber Kapitel",
         "ISO-8859-1",
         "\xDC"
         "berKapitel"},
        {"9\xE3\x80\x87\xE2\x80\xA2x", "UTF-8", "\xE3\x80\x87x"},
        {"\x82\xA0\x81\x5B\x81\x45", "SHIFT_JIS", "\x82\xA0\x81\x5B"},
        {"a\xB7"
         "b",
         "unknown",
         "a\xB7"
         "b"},
    };
    bString out;
    for (const auto& [text, charset, expected] : cases) {
        EXPECT_TRUE(app.fGenerateValidXMLName(bString(text), charset, out)) << text;
        EXPECT_EQ(bytes(out), expected) << text;
    }
    for (const char* text : {"123", "", "- ."}) {
        out = "stale";
        EXPECT_FALSE(app.fGenerateValidXMLName(text, "ISO-8859-1", out)) << text;
        EXPECT_EQ(bytes(out), "") << text;
    }
}

TEST(frameAppConvertTest, CharacterMapExpandsThroughThePass) {
    frameAppUnderLanguage app("de", nullptr);
    const auto map = mapOf({
        {'a', "[$CODE]"},
        {'b', "\\u00e9"},
        {'c', "\\\\u00e9"},
        {'d', "\\U20AC\\x"},
        {'e', "\\u12"},
        {'f', ""},
    });
    RecordingPass pass;
    bString out;
    EXPECT_TRUE(app->fConvertCharsetToCharset("xabcdef", "ISO-8859-1", "UTF-8", map, &pass, out));
    EXPECT_EQ(bytes(out), "x[97]\xC3\xA9\\\\u00e9\xE2\x82\xAC\\x\\u12");
    EXPECT_EQ(pass.codes, (std::vector<int>{'x', 'a', 'b', 'c', 'd', 'e', 'f', 0}));
    EXPECT_EQ(pass.expansions, 6);
    // Without a pass the mapping text stands as it is.
    EXPECT_TRUE(app->fConvertCharsetToCharset("ab", "ISO-8859-1", "UTF-8", map, nullptr, out));
    EXPECT_EQ(bytes(out), "[$CODE]\xC3\xA9");
    // Mapping every character to nothing leaves nothing to encode.
    out = "stale";
    EXPECT_FALSE(app->fConvertCharsetToCharset("ff", "ISO-8859-1", "UTF-8", map, &pass, out));
    EXPECT_EQ(bytes(out), "");
}

// Units that share a low byte with a mapped one, and maps too large to be read ahead, still map
// exactly the units the map holds.
TEST(frameAppConvertTest, CharacterMapsOfEverySizeMapTheirUnitsOnly) {
    frameAppUnderLanguage app("de", nullptr);
    const auto small = mapOf({{'&', "&amp;"}, {0x20AC, "EUR"}});
    bHashbIntbString large = small;
    for (int code = 0x100; code < 0x140; ++code) {
        large.fInsert(bInt(code), bString("?"));
    }
    // U+0126 shares its low byte with '&', U+00AC with U+20AC.
    const char* const text = "a&\xC4\xA6\xC2\xAC\xE2\x82\xAC";
    bString out;
    EXPECT_TRUE(app->fConvertMIF8ToCharset(text, "", "UTF-8", small, false, nullptr, out));
    EXPECT_EQ(bytes(out),
              "a&amp;\xC4\xA6\xC2\xAC"
              "EUR");
    EXPECT_TRUE(app->fConvertMIF8ToCharset(text, "", "UTF-8", large, false, nullptr, out));
    EXPECT_EQ(bytes(out),
              "a&amp;?\xC2\xAC"
              "EUR");
}

TEST(frameAppConvertTest, MappingTextEscapeUnderEUCJPIsTheYenSign) {
    frameAppUnderLanguage app("ja", nullptr);
    // 0x5C decodes to the yen sign under EUC-JP, so it is the escape character there.
    std::vector<unsigned short> units;
    app->fExpandMacroTextToUnicode("\\u00e9\\\\", nullptr, units);
    EXPECT_EQ(units, (std::vector<unsigned short>{0xE9, 0xA5, 0xA5}));

    frameAppUnderLanguage german("de", nullptr);
    unsigned short area[4] = {0, 0, 0, 0};
    EXPECT_EQ(german->fExpandMacroTextToUnicode("ab\\u0063de", nullptr, 3, area), 3);
    EXPECT_EQ(area[2], 'c');
    EXPECT_EQ(area[3], 0);
    EXPECT_EQ(german->fExpandMacroTextToUnicode("", nullptr, 3, area), 0);
}

TEST(frameAppConvertTest, LongTextsConvertWhole) {
    frameAppUnderLanguage app("de", nullptr);
    const std::size_t n = 10000;
    const bHashbIntbString noMap;
    const std::string latin1(n, '\xE9');
    const std::string utf8 = [&] {
        std::string s;
        for (std::size_t i = 0; i < n; ++i) {
            s += "\xC3\xA9";
        }
        return s;
    }();
    std::string mif;
    for (std::size_t i = 0; i < n; ++i) {
        mif += "\\x8e ";
    }
    bString out;
    EXPECT_TRUE(app->fConvertMIFToCharset(bString(mif), "", false, "", "", "UTF-8", noMap, true,
                                          nullptr, out));
    EXPECT_EQ(bytes(out), utf8);
    EXPECT_TRUE(app->fConvertMIFToDisplay(bString(mif), "", "", out));
    EXPECT_EQ(bytes(out), latin1);
    EXPECT_TRUE(app->fConvertDisplayToFDKInput(bString(latin1), out));
    EXPECT_EQ(bytes(out), std::string(n, '\x8E'));
    EXPECT_TRUE(app->fConvertDisplayToCharset(bString(latin1), "UTF-8", noMap, nullptr, out));
    EXPECT_EQ(bytes(out), utf8);
    EXPECT_TRUE(app->fConvertCharsetToDisplay(bString(utf8), "UTF-8", out));
    EXPECT_EQ(bytes(out), latin1);
    EXPECT_TRUE(app->fGenerateValidXMLName(bString(latin1), "ISO-8859-1", out));
    EXPECT_EQ(bytes(out), latin1);
    EXPECT_TRUE(app->fConvertToEscapedUnicode(bString(latin1), "ISO-8859-1", out));
    EXPECT_EQ(out.length(), 6 * n);
    // Each character mapped to three units: far more than any fixed work area would hold.
    const auto map = mapOf({{0xE9, "e\\u0301!"}});
    RecordingPass pass;
    EXPECT_TRUE(
        app->fConvertCharsetToCharset(bString(utf8), "UTF-8", "ISO-8859-1", map, &pass, out));
    EXPECT_EQ(out.length(), 2 * n);
    EXPECT_EQ(bytes(out).substr(0, 4), "e!e!");
    EXPECT_TRUE(app->fConvertCharsetToCharset(bString(utf8), "UTF-8", "UTF-8", map, &pass, out));
    EXPECT_EQ(out.length(), 2 * n);
}

namespace {

const std::string bprobe = std::string(PAGESMITH_BINARY_DIR) + "/bin/bprobe";

// Runs bprobe with the arguments, its standard input given as printf's format text.
std::string run(const std::string& arguments, int* status, const char* input = nullptr) {
    const std::string feed = input != nullptr ? std::string("printf '") + input + "' | " : "";
    const std::string command = feed + bprobe + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[256];
    std::size_t n = 0;
    while (pipe != nullptr && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        out.append(buffer, n);
    }
    const int result = pipe != nullptr ? pclose(pipe) : -1;
    *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    return out;
}

}  // namespace

TEST(frameAppConvertTest, BprobeMif2Charset) {
    if (!std::filesystem::exists(bprobe)) {
        GTEST_SKIP() << "bprobe is not built in " << bprobe;
    }
    int status = -1;
    EXPECT_EQ(run("mif2charset UTF-8 'a\\xd1 \\Q'", &status), "a\xE2\x80\x94`");
    EXPECT_EQ(status, 0);
    // Read as FrameRoman whatever the language.
    EXPECT_EQ(run("mif2charset ISO-8859-1 '\\x8e \\x8e '", &status), "\xE9\xE9");
    // A character the charset cannot carry is dropped.
    EXPECT_EQ(run("mif2charset SHIFT_JIS 'a\\x8e '", &status), "a");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(run("mif2charset UTF-8 ''", &status), "");
    EXPECT_EQ(status, 1);
    run("mif2charset UTF-8", &status);
    EXPECT_EQ(status, 2);
}

// The shell checks of the encodings: FrameRoman's 0xF0 both ways, a MIF value holding it, and a
// CNS value mixed with FrameRoman.
TEST(frameAppConvertTest, BprobeConvAndMif2CharsetCarryTheCheckedCharacters) {
    if (!std::filesystem::exists(bprobe)) {
        GTEST_SKIP() << "bprobe is not built in " << bprobe;
    }
    struct Case {
        const char* input;  // printf's octal escapes
        const char* arguments;
        const char* expected;
    };
    const Case cases[] = {
        {"\\360", "conv 0 16", "\xC5\xA1"},
        {"\\305\\241", "conv 16 24", "\xF0"},
        {"\\305\\241", "conv 16 0", "\xF0"},
        {"\\304\\241\\321", "conv -c 9 16", "\xE4\xB8\x80\xE2\x80\x94"},
        {"\\304\\241\\321", "conv 9 16", "\xE4\xB8\x80"},
    };
    int status = -1;
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.arguments, &status, c.input), c.expected) << c.arguments;
        EXPECT_EQ(status, 0) << c.arguments;
    }
    EXPECT_EQ(run("mif2charset UTF-8 '\\xf0 '", &status), "\xC5\xA1");
    EXPECT_EQ(status, 0);
}
