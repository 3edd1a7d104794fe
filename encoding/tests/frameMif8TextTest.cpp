// MIF text of version 8 and later: literal UTF-8 with FrameRoman escapes, decoded, shown and
// converted to output charsets; and the shell's view of it through bprobe mif2charset --mif8.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "ToolRun.h"
#include "bTypedContainers.h"
#include "frameApp.h"
#include "frameAppTestSupport.h"
#include "frameMifEscapes.h"

TEST(frameMif8TextTest, EscapesDecodeToUTF8) {
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    };
    // The byte after two hex digits is consumed with the escape, which is why "\\xd1 \\x8a " gives
    // a dash and an umlaut with no blank between them.
    const Case cases[] = {
        {"literal UTF-8 stays", "caf\xC3\xA9 \xE6\x97\xA5", "caf\xC3\xA9 \xE6\x97\xA5"},
        {"quoting escapes", "\\> \\Q \\q \\\\", "> ` ' \\"},
        {"tab is a tab, not FrameRoman's 0x08", "a\\tb", "a\tb"},
        {"FrameRoman above 0x7F", "\\xd1 \\x8a \\xA9 ", "\xE2\x80\x94\xC3\xA4\xC2\xA9"},
        {"special characters below 0x20", "\\x11 \\x08 \\x09 \\x15 ",
         "\xC2\xA0\t\xE2\x80\xA8\xE2\x80\x91"},
        {"no character: zero, soft hyphen", "a\\x00 b\\x04 c", "abc"},
        {"the byte after the digits ends the escape", "\\x41Bc", "Ac"},
        {"a cut-off escape keeps its letter", "a\\x4", "ax4"},
        {"a backslash at the end stays", "a\\", "a\\"},
        {"a UTF-8 byte after a backslash is kept", "\\\xC3\xA9", "\xC3\xA9"},
        {"invalid UTF-8 passes through undecoded", "a\xFF\xC3", "a\xFF\xC3"},
    };
    frameAppUnderLanguage english("en", nullptr);
    for (const Case& c : cases) {
        EXPECT_EQ(frameRemoveMIF8Escapes(c.text), c.expected) << c.name;
        // Filled beforehand so that a result appended to the old text, instead of replacing it,
        // shows up.
        bString out("stale");
        english->fRemoveMIF8EscapeEncoding(c.text, out);
        EXPECT_EQ(bytes(out), c.expected) << c.name;
    }
}

// The UTF-16 units of a MIF 8 value, as the conversion decodes it.
std::u16string decodedUnits(std::string_view text) {
    // Escapes go first, because the loop below reads the bytes as plain UTF-8 and would take a
    // backslash for a character of its own.
    const std::string plain = frameRemoveMIF8Escapes(text);
    std::u16string units;
    const auto* at = reinterpret_cast<const unsigned char*>(plain.c_str());
    while (*at != 0) {
        unsigned short unit = 0;
        // The return value is the number of bytes consumed. The unit is kept whatever the call
        // leaves in it, 0 included, so that undecodable bytes count in the comparison too.
        at += FMUCvToUni(FMUEncUTF8, at, &unit);
        units.push_back(static_cast<char16_t>(unit));
    }
    return units;
}

TEST(frameMif8TextTest, PiecesCutWhereTheyMayDecodeAsTheWholeValue) {
    // Every piece length from one byte up puts a cut at every place the rule allows, next to
    // escapes of every kind, cut-off escapes, UTF-8 sequences and bytes that are no UTF-8.
    const char* const texts[] = {
        "caf\\xd1 e\\>f\\Qg\\qh\\\\i\\tj",
        "a\\x41Bc d\\x4",
        "x\\",
        "\\\\x41 y",
        "\\xA9 \\x00 z\\x0",
        "\xc3\xa9t\xe6\x97\xa5 \xe6\x97\xa5\xe6\x9c\xac"
        "a",
        "a\xe2x b\xf0\x9fyz\xc3 c\xff\\\xc3\xa9",
        "\xe4\xba\x8c\xe6\xac",
    };
    for (const std::string_view text : texts) {
        // Length 0 checks that a piece still moves forward, and size + 1 asks for more than the
        // text holds, so the first piece must be all of it: for the two bytes of "x\\" the lengths
        // run from 0 to 3.
        for (std::size_t length = 0; length <= text.size() + 1; ++length) {
            std::u16string pieces;
            for (std::size_t from = 0; from < text.size();) {
                const std::size_t end = frameMIF8PieceEnd(text, from, length);
                // Fatal rather than expected: a piece that does not advance would keep this loop
                // running forever.
                ASSERT_GT(end, from) << text;
                ASSERT_LE(end, text.size()) << text;
                // Only the last piece may be shorter than asked; a cut that falls in a bad place
                // has to move forward, not back.
                EXPECT_TRUE(end == text.size() || end - from >= length) << text;
                pieces += decodedUnits(text.substr(from, end - from));
                from = end;
            }
            EXPECT_EQ(pieces, decodedUnits(text)) << text << " by " << length;
        }
    }
}

TEST(frameMif8TextTest, ShownInTheDisplayEncoding) {
    bString out;
    frameAppUnderLanguage german("de", nullptr);
    // ISO-8859-1 has no em dash and writes a hyphen for it; invalid UTF-8 is dropped.
    EXPECT_TRUE(german->fConvertMIF8ToDisplay("caf\xC3\xA9\\xd1 \xFF!", out));
    EXPECT_EQ(bytes(out), "caf\xE9-!");
    // Built while the German object lives, it saves the unset LANG; destruction in reverse order
    // restores that state first and the original value last.
    frameAppUnderLanguage japanese("system", "ja_JP.eucJP");
    EXPECT_TRUE(japanese->fConvertMIF8ToDisplay("\xE6\x97\xA5\\x8a ", out));
    // These are the EUC-JP bytes of the first character; what the umlaut after it becomes is not
    // checked.
    EXPECT_EQ(bytes(out).substr(0, 2), "\xC6\xFC");
    // Empty input returns false but must still clear the Japanese text left in out.
    EXPECT_FALSE(japanese->fConvertMIF8ToDisplay("", out));
    EXPECT_EQ(bytes(out), "");
}

TEST(frameMif8TextTest, ConvertedToOutputCharsets) {
    frameAppUnderLanguage english("en", nullptr);
    const bHashbIntbString noMap;
    bHashbIntbString eacute;
    // The key is the decoded Unicode value, not a byte of the text: C3 A9 gives 3 * 64 + 0x29 =
    // 0xE9.
    eacute.fInsert(bInt(0xE9), bString("&eacute;"));
    struct Case {
        const char* name;
        const char* text;
        const char* font;
        const char* charset;
        const bHashbIntbString& map;
        const char* expected;
    };
    // In the first row the blank after the literal sign is text and stays, while the last one ends
    // the escape and goes.
    const Case cases[] = {
        {"UTF-8 to Latin-1", "\xC2\xA9 \\xa9 ", "", "ISO-8859-1", noMap, "\xA9 \xA9"},
        {"an unknown charset is Latin-1", "\xC3\xA9", "", "NO-SUCH", noMap, "\xE9"},
        {"the character map applies", "caf\xC3\xA9", "", "ISO-8859-1", eacute, "caf&eacute;"},
        {"a Euro font's characters are euro signs", "ab", "EuroSans", "UTF-8", noMap,
         "\xE2\x82\xAC\xE2\x82\xAC"},
        {"Shift_JIS", "\xE6\x97\xA5", "", "SHIFT_JIS", noMap, "\x93\xFA"},
    };
    for (const Case& c : cases) {
        bString out;
        EXPECT_TRUE(
            english->fConvertMIF8ToCharset(c.text, c.font, c.charset, c.map, true, nullptr, out))
            << c.name;
        EXPECT_EQ(bytes(out), c.expected) << c.name;
    }
}

TEST(frameMif8TextTest, BprobeMif2CharsetReadsMif8TextOnRequest) {
    if (!tooltest::built("bprobe")) {
        GTEST_SKIP() << "bprobe is not built in " << tooltest::toolPath("bprobe");
    }
    const std::string bprobe = tooltest::toolPath("bprobe");
    const std::string copyright = "\xC2\xA9";
    tooltest::ToolRun run = tooltest::runCommand(bprobe + " mif2charset --mif8 ISO-8859-1 " +
                                                 tooltest::shellWord(copyright));
    EXPECT_EQ(run.output, "\xA9");
    EXPECT_EQ(run.status, 0);
    run =
        tooltest::runCommand(bprobe + " mif2charset ISO-8859-1 " + tooltest::shellWord(copyright));
    EXPECT_EQ(run.output, "\xAC\xA9");
    run = tooltest::runCommand(bprobe + " mif2charset --mif8 UTF-8 " +
                               tooltest::shellWord("a\\xd1 b\\x11 c\\td\\>"));
    EXPECT_EQ(run.output,
              "a\xE2\x80\x94"
              "b\xC2\xA0"
              "c\td>");
    // With no text argument the command must exit with status 2; its message is discarded by the
    // shell.
    run = tooltest::runCommand(bprobe + " mif2charset --mif8 UTF-8 2>/dev/null");
    EXPECT_EQ(run.status, 2);
}
