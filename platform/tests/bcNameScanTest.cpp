// The direct name scans against the fixed expressions they stand for: every answer, at every
// start, on hard cases and on generated path texts.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "bPathPatterns.h"
#include "paths/bcNameScan.h"

namespace {

// Both sides use RW_NPOS in at for no match, and the comparisons then expect a length of 0 as
// well.
struct Answer {
    std::size_t at;
    std::size_t length;
};

Answer byExpression(const bRegExp& pattern, const std::string& text, std::size_t start) {
    std::size_t length = 0;
    const std::size_t at = pattern.index(bString(text.data(), text.size()), &length, start);
    return {at, length};
}

// The answer of a scan that runs to the end of the text, in the expression's terms.
Answer toEnd(const std::string& text, std::size_t at) {
    // Scans of this kind return just a start, so the length is the rest of the text: in
    // "name.tar.gz" the last extension starts at 9 and 11 - 9 gives 2.
    return {at, at == RW_NPOS ? 0 : text.size() - at};
}

// Every scan at every start (and one past the end) agrees with its expression.
void expectSameAsExpressions(const std::string& text) {
    SCOPED_TRACE("text \"" + text + "\"");
    // Start equal to size() tries the empty remainder, and size() + 1 tries a start outside the
    // text, which has to be answered like the expression too.
    for (std::size_t start = 0; start <= text.size() + 1; ++start) {
        const Answer entry = byExpression(aUNIXEntryTemplate(), text, start);
        // The run scan returns a bare length with no position, so 0 stands for no match and
        // RW_NPOS is mapped to 0 before comparing.
        const std::size_t run = bcNameRunLength(text, start);
        // "^" holds only at the start, so any match is there.
        EXPECT_EQ(entry.at == RW_NPOS ? 0 : entry.length, run) << "entry at " << start;
        EXPECT_TRUE(entry.at == RW_NPOS || entry.at == start);

        const Answer extension = byExpression(aExtensionTemplate(), text, start);
        const Answer scanned = toEnd(text, bcAfterLastDot(text, start));
        EXPECT_EQ(extension.at, scanned.at) << "extension from " << start;
        EXPECT_EQ(extension.length, scanned.length) << "extension from " << start;
    }
    // The remaining three scans take no start argument, so they are compared once, from 0, outside
    // the loop.
    const Answer base = byExpression(aUNIXBasenameTemplate(), text, 0);
    const Answer baseScan = toEnd(text, bcLastNameStart(text));
    EXPECT_EQ(base.at, baseScan.at);
    EXPECT_EQ(base.length, baseScan.length);

    const Answer run = byExpression(bcAlphaNumericTemplate(), text, 0);
    Answer runScan{};
    // This run can stop before the end of the text, so toEnd does not fit and the scan reports its
    // own length.
    runScan.at = bcFirstAlphaNumericRun(text, &runScan.length);
    EXPECT_EQ(run.at, runScan.at);
    EXPECT_EQ(run.length, runScan.length);

    const Answer dot = byExpression(bcDotAndExtensionTemplate(), text, 0);
    const Answer dotScan = toEnd(text, bcLastDotOfName(text));
    EXPECT_EQ(dot.at, dotScan.at);
    EXPECT_EQ(dot.length, dotScan.length);
}

}  // namespace

TEST(bcNameScanTest, HardCasesAnswerAsTheExpressions) {
    // Besides dots and slashes in awkward places, the list has bytes above 0x7f, text that is not
    // valid UTF-8, and line feeds. "@[`{/:" holds the ASCII neighbours of A-Z, a-z and 0-9, which
    // catches a range check that is off by one.
    const std::vector<std::string> cases = {
        "",
        "/",
        "//",
        "a",
        ".",
        "..",
        "...",
        "/a/b/",
        "//a//b//",
        "a/./b/../c",
        "./..",
        "../a",
        ".hidden",
        "/dir/.hidden",
        "/dir/name.",
        "/dir/name..",
        "name.tar.gz",
        "dir.d/file",
        "dir.d/file.",
        "/a.b/c.d/",
        "a b/c d.e f",
        "\xc3\xa9t\xc3\xa9/r\xc3\xa9sum\xc3\xa9.html",
        "\x80/\xff.\xfe",
        "line\nfeed/x.y\n",
        "\t/\r.\x01",
        "/usr/local/share/doc/file.htm",
        "--x9",
        "@[`{/:",
        "Az09_za",
    };
    for (const std::string& text : cases) {
        expectSameAsExpressions(text);
    }
}

TEST(bcNameScanTest, GeneratedPathsAnswerAsTheExpressions) {
    // "/" is listed twice to double its share to 2 in 16, giving more separators and empty names.
    const std::vector<std::string> pieces = {"/",    "/",        ".",  "..", "a", "Zq", " ", "\x80",
                                             "\xff", "\xc3\xa9", "\n", "-",  "~", "9",  "_", "@"};
    // The fixed seed repeats the same texts from run to run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(6502);
    std::uniform_int_distribution<std::size_t> pieceCount(0, 12);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    for (int i = 0; i < 4000; ++i) {
        std::string text;
        for (std::size_t n = pieceCount(random); n > 0; --n) {
            text += pieces[pick(random)];
        }
        expectSameAsExpressions(text);
        // The checks inside do not stop the test by themselves; leaving after the first bad text
        // keeps one fault from being reported thousands of times.
        if (HasFailure()) {
            return;
        }
    }
}
