// The relocating rewriter: which strings are paths to relocate, what is never taken for a
// statement, the MIF 8 byte rule, and output that does not depend on how the text is cut.
#include <gtest/gtest.h>

#include <string>

#include "mifmake/frameMifRelocator.h"

namespace {

// The base: a MIF file in /d/books; nothing here needs it to exist.
const bFile& base() {
    // Built at the first call and shared by the tests. Relative paths are resolved against the
    // directory it lies in, so from /d/books/guide.mif the path `<c\>ch1.mif' becomes
    // `<r\><c\>d<c\>books<c\>ch1.mif'.
    static const bFile file(bPathType::eNative, bString("/d/books/guide.mif"), bString());
    return file;
}

// Runs the text through a fresh relocator, since one carries its state from feed to feed, and
// returns what its calls appended to `out`. The text goes in whole by default, else in pieces of
// `piece` bytes; `piece` must not be 0, or the loop would never advance.
std::string relocate(const std::string& text, std::size_t piece = std::string::npos) {
    frameMifRelocator relocator(base());
    std::string out;
    if (piece == std::string::npos) {
        relocator.fFeed(text, out);
    } else {
        // substr shortens the last piece to what is left, so 7 bytes in threes are fed as 3, 3 and
        // 1.
        for (std::size_t at = 0; at < text.size(); at += piece) {
            relocator.fFeed(std::string_view(text).substr(at, piece), out);
        }
    }
    // The output is complete only after this call: a text may end inside a path string, and what
    // was read of it must still come out as it stood.
    relocator.fFinish(out);
    return out;
}

// `expected` is the whole output, byte for byte; where it equals `input`, the rewriter must leave
// the text alone.
struct Case {
    const char* name;
    std::string input;
    std::string expected;
};

// Must stay defined above kCases, which is initialised from it. Its line end puts the text a case
// adds at the start of a line, where "=", "&" and "#" open data lines and comments.
const std::string kMif9 = "<MIFFile 9.00> # Generated\n";

// A "\\" here is one backslash in the MIF. In "up then down", <u\> takes /d/books up to /d, and
// art and x.gif follow, which gives `<r\><c\>d<c\>art<c\>x.gif'. Many cases about skipped text end
// with a further FileName that is rewritten, which shows that the rewriter finds its way back to
// statements after a comment, facet data or a broken string.
const Case kCases[] = {
    {"relative component", kMif9 + "<FileName `<c\\>ch1.mif'>\n",
     kMif9 + "<FileName `<r\\><c\\>d<c\\>books<c\\>ch1.mif'>\n"},
    {"up then down", kMif9 + " <ImportObFileDI `<u\\><c\\>art<c\\>x.gif'>\n",
     kMif9 + " <ImportObFileDI `<r\\><c\\>d<c\\>art<c\\>x.gif'>\n"},
    {"codes unescaped", kMif9 + "<ImportObFileDI `<c>x.gif'>",
     kMif9 + "<ImportObFileDI `<r\\><c\\>d<c\\>books<c\\>x.gif'>"},
    {"white space before the string", kMif9 + "<FileName\n\t `<c\\>a'>",
     kMif9 + "<FileName\n\t `<r\\><c\\>d<c\\>books<c\\>a'>"},
    {"absolute", kMif9 + "<ImportObFileDI `<r\\><c\\>art<c\\>x.gif'>",
     kMif9 + "<ImportObFileDI `<r\\><c\\>art<c\\>x.gif'>"},
    {"volume", kMif9 + "<ImportObFileDI `<v\\>C<c\\>x.gif'>",
     kMif9 + "<ImportObFileDI `<v\\>C<c\\>x.gif'>"},
    {"empty string", kMif9 + "<FileName `'>", kMif9 + "<FileName `'>"},
    {"other statements", kMif9 + "<FileNameSuffix `<c\\>x'>\n<ImportObFile `<c\\>x'>",
     kMif9 + "<FileNameSuffix `<c\\>x'>\n<ImportObFile `<c\\>x'>"},
    {"a string that mentions the statement",
     kMif9 + "<ParaLine <String `<ImportObFileDI `<c\\>x.gif'>>",
     kMif9 + "<ParaLine <String `<ImportObFileDI `<c\\>x.gif'>>"},
    {"a comment", kMif9 + "# <FileName `<c\\>x'>\n<FileName `<c\\>y'>",
     kMif9 + "# <FileName `<c\\>x'>\n<FileName `<r\\><c\\>d<c\\>books<c\\>y'>"},
    {"facet data",
     kMif9 + "=FrameImage\n&<FileName `<c\\>x'>\n=TIFF\n<FileName `<c\\>x'>\n"
             "=EndInset\n<FileName `<c\\>y'>",
     kMif9 + "=FrameImage\n&<FileName `<c\\>x'>\n=TIFF\n<FileName `<c\\>x'>\n=EndInset\n"
             "<FileName `<r\\><c\\>d<c\\>books<c\\>y'>"},
    {"a lone facet line", kMif9 + "&<FileName `<c\\>x'>\r\n<FileName `<c\\>y'>",
     kMif9 + "&<FileName `<c\\>x'>\r\n<FileName `<r\\><c\\>d<c\\>books<c\\>y'>"},
    {"a string broken by a line end", kMif9 + "<FileName `<c\\>x\n'> <FileName `<c\\>y'>",
     kMif9 + "<FileName `<c\\>x\n'> <FileName `<r\\><c\\>d<c\\>books<c\\>y'>"},
    {"a string cut off by the end", kMif9 + "<FileName `<c\\>x", kMif9 + "<FileName `<c\\>x"},
    {"UTF-8 name in MIF 9", kMif9 + "<ImportObFileDI `<c\\>Bild-\xc3\xa4.gif'>",
     kMif9 + "<ImportObFileDI `<r\\><c\\>d<c\\>books<c\\>Bild-\xc3\xa4.gif'>"},
    {"book", "<Book 7.00>\n<BookComponent <FileName `<c\\>ch1.mif'>>",
     "<Book 7.00>\n<BookComponent <FileName `<r\\><c\\>d<c\\>books<c\\>ch1.mif'>>"},
    {"a name longer than any statement's",
     kMif9 + "<" + std::string(40, 'N') + "FileName `<c\\>x'> <FileName `<c\\>y'>",
     kMif9 + "<" + std::string(40, 'N') +
         "FileName `<c\\>x'> <FileName `<r\\><c\\>d<c\\>books<c\\>y'>"},
    {"long data lines",
     kMif9 + "=FrameImage\n&" + std::string(50, '<') + "\n=" + std::string(30, 'E') +
         "\n=EndInset\n<FileName `<c\\>y'>",
     kMif9 + "=FrameImage\n&" + std::string(50, '<') + "\n=" + std::string(30, 'E') +
         "\n=EndInset\n<FileName `<r\\><c\\>d<c\\>books<c\\>y'>"},
    {"a line end inside a string opens no data",
     kMif9 + "<String `a\n=b' <c\\>'>\n&<FileName `<c\\>x'>\n <FileName `<c\\>y'>",
     kMif9 + "<String `a\n=b' <c\\>'>\n&<FileName `<c\\>x'>\n <FileName "
             "`<r\\><c\\>d<c\\>books<c\\>y'>"},
    {"a comment before a data line", kMif9 + "<Para> # c `\r\n=x <FileName `<c\\>x'>\n",
     kMif9 + "<Para> # c `\r\n=x <FileName `<c\\>x'>\n"},
    {"a name without white space behind it", kMif9 + "<FileName`<c\\>x'><FileName>`<c\\>y'",
     kMif9 + "<FileName`<c\\>x'><FileName>`<c\\>y'"},
    {"no MIF at all", "plain text ` with a quote <and brackets> =x\n&y",
     "plain text ` with a quote <and brackets> =x\n&y"},
};

TEST(frameMifRelocatorTest, RewritesOnlyRelativePathsOfItsStatements) {
    for (const Case& each : kCases) {
        EXPECT_EQ(relocate(each.input), each.expected) << each.name;
        // Whatever the pieces the text comes in.
        EXPECT_EQ(relocate(each.input, 1), each.expected) << each.name << ", byte by byte";
        // Pieces of three cut names and four-byte codes such as <c\> unevenly, so a piece can hold
        // the end of one token and the start of the next, which single bytes never do.
        EXPECT_EQ(relocate(each.input, 3), each.expected) << each.name << ", in threes";
    }
}

// A text that may be copied as it stands is one the rewriter passes on unchanged; the copy's
// plain path is taken for a name followed by anything but a relative path, and not taken where
// the text is cut before the path's first codes.
TEST(frameMifRelocatorTest, OnlyARelativePathOfItsStatementsMayBeRewritten) {
    // Only the answer false is a promise, so only that is checked against the table. True may also
    // be given for a text that comes out unchanged, such as one cut off right after <FileName.
    for (const Case& each : kCases) {
        if (!frameMifRelocator::sfMayRewrite(each.input)) {
            EXPECT_EQ(each.expected, each.input) << each.name;
        }
    }
    // One relative path is enough for true, even behind an absolute one. Where the text is cut,
    // the answer depends on what is still open: after `< a relative code could follow, while `<v
    // already settles that the path is not relative.
    const struct {
        const char* text;
        bool may;
    } texts[] = {
        {"<FileName `<c\\>a'>", true},
        {"<ImportObFileDI\n\t `<u\\><c\\>a'>", true},
        {"<FileName `<c>a'>", true},
        {"<FileName `<r\\><c\\>a'>", false},
        {"<FileName `'>", false},
        {"<FileNameSuffix `<c\\>a'>", false},
        {"<ImportObFile `<c\\>a'>", false},
        {"<FileName `<r\\>a'> <FileName `<c\\>b'>", true},
        {"<FileName", true},
        {"<FileName   ", true},
        {"<FileName `<", true},
        {"<FileName `<v", false},
        {"no statement", false},
    };
    for (const auto& each : texts) {
        EXPECT_EQ(frameMifRelocator::sfMayRewrite(each.text), each.may) << each.text;
        // The same wherever the name stands in a longer text, among other "Fi"s, and with the
        // text running on or ending after it.
        for (std::size_t lead = 0; lead <= 40; ++lead) {
            // This lead-in is 23 bytes long without its blanks, so the text under test starts at
            // each offset from 23 to 63.
            const std::string before = std::string(lead, ' ') + "<Fill 7> <FFamily `a'> ";
            const std::string text = before + each.text;
            EXPECT_EQ(frameMifRelocator::sfMayRewrite(text), each.may) << lead << ": " << text;
            // Texts that answer true are not lengthened: one that does so because it is cut off,
            // such as <FileName, would no longer end there, and its answer could change.
            if (!each.may) {
                const std::string longer = text + " <FileNameSuffix `<c\\>x'> <Fi>";
                EXPECT_FALSE(frameMifRelocator::sfMayRewrite(longer)) << lead << ": " << longer;
            }
        }
    }
}

// The version counts as a number: 10.0 and 2019 are above 8 though their first digits are below
// it. A <MIFFile> without a number, one inside a comment and one behind <Para> do not count, but a
// "<" without a name is no statement, so the <MIFFile 9.00> behind it still decides.
TEST(frameMifRelocatorTest, TheFirstStatementDecidesMif8) {
    struct Version {
        const char* text;
        bool mif8;
    } versions[] = {
        {"<MIFFile 8.00>", true},      {"<MIFFile 2019>", true},         {"<Book 10.0>", true},
        {"<MIFFile 7.00>", false},     {"<Book 5.50>", false},           {"<MIFFile>", false},
        {"# <MIFFile 9.00>\n", false}, {"<Para> <MIFFile 9.00>", false}, {"< <MIFFile 9.00>", true},
    };
    for (const Version& version : versions) {
        frameMifRelocator relocator(base());
        std::string out;
        relocator.fFeed(version.text, out);
        relocator.fFinish(out);
        EXPECT_EQ(relocator.aMif8(), version.mif8) << version.text;
        // None of these texts holds a path, so finding the version must not alter them.
        EXPECT_EQ(out, version.text);
    }
}

// A default bFile gives the relocator no directory to resolve against. The relative paths must
// then pass as they were read, including the one with a root code in its middle.
TEST(frameMifRelocatorTest, WithoutABaseNothingIsRewritten) {
    const std::string text = kMif9 + "<FileName `<c\\>ch1.mif'>\n<FileName `<c\\>x<r\\>abs.gif'>\n";
    frameMifRelocator relocator{bFile()};
    std::string out;
    relocator.fFeed(text, out);
    relocator.fFinish(out);
    EXPECT_EQ(out, text);
}

// Before MIF 8 an escape is what names a byte above 0x7F; from MIF 8 on the byte stands as it
// is, since an escape would mean a FrameRoman character.
TEST(frameMifRelocatorTest, HighBytesOfTheBaseFollowTheVersion) {
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // the "c" of "cher" would be read as part of \xbc.
    const bFile umlaut(bPathType::eNative,
                       bString("/d/B\xc3\xbc"
                               "cher/guide.mif"),
                       bString());
    for (const char* head : {"<MIFFile 9.00>", "<MIFFile 7.00>"}) {
        frameMifRelocator relocator(umlaut);
        std::string out;
        relocator.fFeed(std::string(head) + "<FileName `<c\\>a'>", out);
        relocator.fFinish(out);
        // aMif8 is known only once the head has been fed, so the expectation is chosen here. For
        // 9.00 the bytes C3 BC stand as they are; for 7.00 they become "\xc3 \xbc ", where the
        // blank after each escape ends it and is no part of the name.
        const std::string expected = relocator.aMif8() ? "<r\\><c\\>d<c\\>B\xc3\xbc"
                                                         "cher<c\\>a"
                                                       : "<r\\><c\\>d<c\\>B\\xc3 \\xbc cher<c\\>a";
        EXPECT_EQ(out, std::string(head) + "<FileName `" + expected + "'>") << head;
    }
}

}  // namespace
