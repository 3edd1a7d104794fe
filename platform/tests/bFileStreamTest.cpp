// File streams: the content-type header, content sniffing, open modes, reported write
// failures, line, token and INI reading; the stat-and-type query and its extension table.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "FileTestSupport.h"
#include "RWpstream.h"
#include "files/bIfstream.h"
#include "files/bOfstream.h"
#include "files/bcContentType.h"
#include "app/bpExtensionTypes.h"
#include "files/bpFileInfo.h"

namespace fs = std::filesystem;
using filetest::text;

namespace {

class bFileStreamTest : public filetest::ScratchDir {
  protected:
    // Writes the bytes, then lets the query fill in the type. The name matters as well as the
    // bytes, because the extension decides for text that has no known beginning. A failed query is
    // recorded, but the type is still returned.
    std::string typeOf(const std::string& name, const std::string& bytes) {
        writeFile(name, bytes);
        bFile value = file(name);
        EXPECT_TRUE(value.QueryStatAndType()) << name;
        return text(value.aType());
    }
};

// The number after the bracket is the length of the quoted type: "brenvik-vdt-70" has 14
// characters.
const char vdtHeader[] = ":263\n\\[14\n\"brenvik-vdt-70\"\\]";

// Stands in for an application's table: it knows one extension, matched exactly, and leaves the
// type alone when it returns false.
class TestTable : public bpExtensionTypes {
  public:
    bool fLookupExtension(const bString& extension, bString& type) const override {
        if (extension.fIsEqual("mif")) {
            type = "from/table";
            return true;
        }
        return false;
    }
};

}  // namespace

TEST_F(bFileStreamTest, HeaderWrittenAndSkipped) {
    {
        // The header comes from the type of the file value and is written by the stream itself;
        // the test writes nothing but the body.
        bOfstream out(file("p.vdt", "brenvik-vdt-70"));
        ASSERT_FALSE(out.aFail());
        EXPECT_TRUE(out.fWrite("BODY"));
        EXPECT_TRUE(out.fClose());
    }
    // The sizeof counts the closing zero of the literal, hence the minus 1: 5 bytes for the id
    // line, 5 for the length line, 16 for the quoted type and 2 for the end mark make 28.
    ASSERT_EQ(sizeof vdtHeader - 1, 28u);
    EXPECT_EQ(readFile("p.vdt"), std::string(vdtHeader) + "BODY");

    // Opening with sniffing takes the type from the header and moves past it, so the first byte
    // read is the B of the body.
    bIfstream in(file("p.vdt"));
    ASSERT_FALSE(in.aFail());
    EXPECT_EQ(text(in.aFile().aType()), "brenvik-vdt-70");
    EXPECT_EQ(in.get(), 'B');
    EXPECT_EQ(typeOf("p.vdt", readFile("p.vdt")), "brenvik-vdt-70");

    // Without sniffing the stream starts at byte 0 and the type is the one given.
    bIfstream raw(false, file("p.vdt", "given"));
    EXPECT_EQ(text(raw.aFile().aType()), "given");
    EXPECT_EQ(raw.get(), ':');
}

TEST_F(bFileStreamTest, HeaderRules) {
    {
        // The three streams live in a block of their own: their destruction flushes and closes the
        // files before the contents are compared.
        bOfstream upper(file("u.dat", "BRENVIK-X"));
        bOfstream xmlFile(file("v.XML", "brenvik-vdt-xml"));
        bOfstream plain(file("w.txt", "text/plain"));
        EXPECT_TRUE(upper.fWrite("x") && xmlFile.fWrite("<?xml ") && plain.fWrite("y"));
    }
    // Capitals get a header but are not recognised as one, so the file is typed by its bytes.
    EXPECT_EQ(readFile("u.dat"), ":263\n\\[9\n\"BRENVIK-X\"\\]x");
    EXPECT_EQ(typeOf("u.dat", readFile("u.dat")), "text/plain");
    // The XML form is stored without a header, which leaves the XML declaration at the start of
    // the file.
    EXPECT_EQ(readFile("v.XML"), "<?xml ");
    EXPECT_EQ(readFile("w.txt"), "y");

    // A header of another type is not consumed.
    const std::string other = ":263\n\\[5\n\"other\"\\]rest";
    // The bytes have the shape of a header, but the type inside is not recognised. The file counts
    // as text, the .htm extension then gives text/html, and reading starts at the colon.
    writeFile("o.htm", other);
    bIfstream in(file("o.htm"));
    EXPECT_EQ(text(in.aFile().aType()), "text/html");
    EXPECT_EQ(in.get(), ':');

    // White space before the header: 4 bytes still fit in the 10 tested.
    EXPECT_EQ(typeOf("ws4", " \n\t " + std::string(vdtHeader)), "brenvik-vdt-70");
    // Six blanks leave room for 4 of the 10 bytes, the text :263 without its line end, so the
    // header is no longer recognised.
    EXPECT_EQ(typeOf("ws6", "      " + std::string(vdtHeader)), "text/plain");
    // A header cut short is no header.
    EXPECT_EQ(typeOf("cut", std::string(vdtHeader).substr(0, 20)), "text/plain");
}

TEST_F(bFileStreamTest, Sniffing) {
    // Names without an extension show what the bytes alone decide; the "n." names hold the neutral
    // text "plain", so there the extension decides, in either case of letters. The text "<Boo"
    // stops short of a known beginning and falls back to plain text.
    const struct {
        const char* name;
        // A string and not a char pointer, so that the "nul" case can hold a zero byte: it passes
        // the length 9 for 4 + 1 + 4 bytes.
        std::string bytes;
        const char* type;
    } cases[] = {
        {"a", "<MIFFile 5.50> # doc\n", "application/vnd.mif"},
        {"b", "<MIFFile", "application/vnd.mif"},
        {"c", "<Book 5.5>\n", "application/vnd.mifbook"},
        {"d", "<BookFile 5.5>", "application/vnd.framemakerbook"},
        {"e", "<BOOKFILE", "application/vnd.framemakerbook"},
        {"f", "<MakerFile 5.5>", "application/vnd.framemaker"},
        {"g", "GIF89a", "image/gif"},
        {"h", "%!PS-Adobe-3.0\n", "text/postscript"},
        {"i", "<HTML><body>", "text/html"},
        {"j", "<!DOCTYPE html>", "text/html"},
        {"k", "\n<?xml version=\"1.0\"?>\n<VDT>", "brenvik-vdt-xml"},
        {"l", "<?xml version=\"1.0\"?><doc/>", "text/xml"},
        {"m", "<Boo", "text/plain"},
        {"n.shmtl", "plain", "text/html"},
        {"n.shtml", "plain", "text/html"},
        {"n.HTM", "plain", "text/html"},
        {"n.JPE", "plain", "image/jpeg"},
        {"n.png", "plain", "image/png"},
        {"n.xml", "plain", "text/xml"},
        {"empty", "", "text/plain"},
        {"nul", std::string("text\0more", 9), "binary"},
        {"latin", "caf\xe9 \xa4\xa2", "text/plain"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(typeOf(c.name, c.bytes), c.type) << c.name;
    }
    // Runs the same query on two complete documents from the corpus folder, whose path comes in
    // through a macro.
    for (const char* name : {"/mif/Test01.mif", "/mif/JATest.mif"}) {
        bFile real(bPathType::eNative, bString(std::string(PAGESMITH_CORPUS_DIR) + name),
                   bString());
        EXPECT_TRUE(real.QueryStatAndType()) << name;
        EXPECT_EQ(text(real.aType()), "application/vnd.mif") << name;
    }
    // Only the first 1024 bytes are looked at.
    EXPECT_EQ(typeOf("late-nul", std::string(1024, 'a') + std::string(1, '\0')), "text/plain");
    // Here the zero byte is at offset 1023, the last one looked at; in the case above it is at
    // 1024, just past the end.
    EXPECT_EQ(typeOf("early-nul", std::string(1023, 'a') + std::string(1, '\0')), "binary");
}

TEST_F(bFileStreamTest, StatAndTypeQuery) {
    fs::create_directory(path("dir"));
    bFile dir = file("dir");
    EXPECT_TRUE(dir.QueryStatAndType());
    EXPECT_EQ(text(dir.aType()), "directory");
    // When the file cannot be stat-ed, the query returns false and the type stays as it was given.
    bFile missing = file("none", "kept");
    EXPECT_FALSE(missing.QueryStatAndType());
    EXPECT_EQ(text(missing.aType()), "kept");

    // The application's table decides by exact extension before any byte is read.
    writeFile("doc.mif", "<MIFFile 5.50>");
    writeFile("doc.MIF", "<MIFFile 5.50>");
    const TestTable table;
    // The table is registered by address for the whole process and lives on this test's stack, so
    // it has to be taken out again before the test ends.
    bpExtensionTypes::sfRegister(&table);
    bFile byTable = file("doc.mif");
    bFile upper = file("doc.MIF");
    EXPECT_TRUE(byTable.QueryStatAndType());
    EXPECT_TRUE(upper.QueryStatAndType());
    bpExtensionTypes::sfRegister(nullptr);
    EXPECT_EQ(text(byTable.aType()), "from/table");
    // The table does not match MIF in capitals, so the bytes of the file decide.
    EXPECT_EQ(text(upper.aType()), "application/vnd.mif");
    // A successful query replaces a type that is already set: without the table, "from/table"
    // gives way to what the bytes say.
    EXPECT_TRUE(byTable.QueryStatAndType());
    EXPECT_EQ(text(byTable.aType()), "application/vnd.mif");
}

TEST_F(bFileStreamTest, OpenModes) {
    // Output truncates by default; append adds; no-create refuses a missing file; no-replace
    // refuses an existing one; the protection applies to a new file.
    {
        // The mode has owner bits alone, so a usual umask, which strips group and other bits,
        // leaves it at 0600.
        bOfstream out(file("m.txt"), bpFileStreambuf::eOut, 0600);
        EXPECT_TRUE(out.fWrite("first"));
    }
    struct stat st {};
    ASSERT_EQ(stat(path("m.txt").c_str(), &st), 0);
    // The mask removes the file type bits that stat stores beside the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    {
        // Writing a line adds the newline; nothing is put between the old end of the file and the
        // new text.
        bOfstream out(file("m.txt"), bpFileStreambuf::eAppend);
        EXPECT_TRUE(out.fWriteLine("+more"));
    }
    EXPECT_EQ(readFile("m.txt"), "first+more\n");
    {
        bOfstream out(file("m.txt"));
        EXPECT_TRUE(out.fWrite("x"));
    }
    EXPECT_EQ(readFile("m.txt"), "x");
    // The temporary stream is gone by the end of the statement, so the next check sees the final
    // state of the folder.
    EXPECT_TRUE(bOfstream(file("absent"), bpFileStreambuf::eNoCreate).aFail());
    EXPECT_FALSE(fs::exists(path("absent")));
    EXPECT_TRUE(bOfstream(file("m.txt"), bpFileStreambuf::eNoReplace).aFail());
    // A refused open must not have truncated the file on the way.
    EXPECT_EQ(readFile("m.txt"), "x");
    EXPECT_FALSE(bOfstream(file("fresh"), bpFileStreambuf::eNoReplace).aFail());

    // Output on a value without an absolute path fails at the open; input on a missing file
    // fails without creating it.
    bOfstream unresolved(bFile(bPathType::eNative, "loose.txt", bString()));
    EXPECT_TRUE(unresolved.aFail());
    // Writing to a stream whose open failed returns false as well, so an error missed at the open
    // still shows up here.
    EXPECT_FALSE(unresolved.fWrite("x"));
    bIfstream in(file("missing"));
    EXPECT_TRUE(in.aFail());
    EXPECT_FALSE(fs::exists(path("missing")));
    // A stream that was never given a file reports failure, so aFail() covers this state too.
    bOfstream never;
    EXPECT_TRUE(never.aFail());
}

TEST_F(bFileStreamTest, WriteFailuresAreReported) {
    // The device accepts an open but fails writes with a full-disk error; systems without it skip
    // the test.
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    bOfstream out(bFile(bPathType::eNative, "/dev/full", bString()));
    ASSERT_FALSE(out.aFail());
    // A small write stays buffered; the flush at close finds the full disk.
    EXPECT_TRUE(out.fWrite("abc"));
    // The successful fWrite above shows that its result alone does not prove the data reached the
    // disk; the result of fClose has to be checked too.
    EXPECT_FALSE(out.fClose());
    bOfstream big(bFile(bPathType::eNative, "/dev/full", bString()));
    // With 10000 bytes the text does not stay in the buffer, so the error is already reported by
    // the write.
    EXPECT_FALSE(big.fWrite(bString(std::string(10000, 'x'))));
}

TEST_F(bFileStreamTest, LargeWritesAndReads) {
    const std::string body(10000, 'z');
    {
        bOfstream out(file("big.txt"));
        EXPECT_TRUE(out.fWrite(bString(body)));
    }
    EXPECT_EQ(readFile("big.txt"), body);
    bIfstream in(file("big.txt"));
    bString part;
    // Takes 3000 of the 10000 bytes; streaming the rest then continues at that point and yields
    // 7000.
    EXPECT_TRUE(in.fRead(part, 3000));
    EXPECT_EQ(part.length(), 3000u);
    std::ostringstream rest;
    rest << in;
    EXPECT_EQ(rest.str().size(), 7000u);
    // A read at the end returns false and empties the string, so no bytes of the previous read are
    // left in it.
    EXPECT_FALSE(in.fRead(part, 10));
    EXPECT_TRUE(part.isNull());
}

TEST_F(bFileStreamTest, Lines) {
    // Mixes the three line ends, an empty line and a last line without an end. CR LF counts as one
    // end, or an empty line would follow "a".
    writeFile("lines", "a\r\nb\rc\n\nd");
    bIfstream in(file("lines"));
    bString line;
    const char* expected[] = {"a", "b", "c", "", "d"};
    for (const char* want : expected) {
        ASSERT_TRUE(in.fGetLine(line));
        EXPECT_EQ(text(line), want);
    }
    EXPECT_FALSE(in.fGetLine(line));
    EXPECT_TRUE(line.isNull());

    writeFile("tokens", "alpha  beta,gamma\n");
    bIfstream tokensIn(file("tokens"));
    bSlistbString tokens;
    // Left in the list on purpose: the count of 3 below shows that reading a line clears old
    // tokens first.
    tokens.fInsert(bString("stale"));
    // The expression describes the tokens and not the separators: "alpha  beta,gamma" gives three
    // matches, and the blanks and the comma are dropped.
    ASSERT_TRUE(tokensIn.fGetLineTokens(tokens, bRegExp(bString("[a-z]+"))));
    ASSERT_EQ(tokens.entries(), 3u);
    tokens.fLast();
    EXPECT_EQ(text(tokens.aKey()), "gamma");
    // At the end of the file the call returns false, and the list is emptied here too.
    EXPECT_FALSE(tokensIn.fGetLineTokens(tokens, bRegExp(bString("[a-z]+"))));
    EXPECT_EQ(tokens.entries(), 0u);
}

TEST_F(bFileStreamTest, IniFiles) {
    // Entries before the first heading go under a null key, and a section's key keeps its
    // brackets. In "b=2=3" the key is b and the value 3; the later "b=4" does not replace it. A
    // line without "=" adds no entry, and "[t" without its closing bracket opens no section.
    writeFile("x.ini", "a=1\n[s]\nb=2=3\nb=4\nnoise\n[t\n");
    bIfstream in(file("x.ini"));
    bHashbStringbHbSbS sections;
    in.fParseAsINI(sections);
    EXPECT_EQ(sections.entries(), 2u);
    ASSERT_TRUE(sections.fLookup(bString()));
    ASSERT_TRUE(sections.aValue().fLookup(bString("a")));
    EXPECT_EQ(text(sections.aValue().aValue()), "1");
    ASSERT_TRUE(sections.fLookup(bString("[s]")));
    EXPECT_EQ(sections.aValue().entries(), 1u);
    ASSERT_TRUE(sections.aValue().fLookup(bString("b")));
    EXPECT_EQ(text(sections.aValue().aValue()), "3");
}

TEST_F(bFileStreamTest, WorkingDirectoryIsRestored) {
    // Taken before the stream is built, since opening and typing the file must leave the working
    // directory as it was.
    const fs::path before = fs::current_path();
    writeFile("w.txt", "w");
    bIfstream in(file("w.txt"));
    EXPECT_FALSE(in.aFail());
    EXPECT_EQ(fs::current_path(), before);
}

TEST_F(bFileStreamTest, QuotePositions) {
    int first = 0;
    int second = 0;
    // The quotes are at offsets 2, 5 and 7; the first two are reported and the third is ignored.
    EXPECT_TRUE(bIfstream::fLocateQuotes("ab\"cd\"e\"", 8, first, second));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 5);
    // The length 5 ends the search just before the quote at offset 5. With one quote found, both
    // positions are set to -1, not the second alone.
    EXPECT_FALSE(bIfstream::fLocateQuotes("ab\"cd\"", 5, first, second));
    EXPECT_EQ(first, -1);
    EXPECT_EQ(second, -1);
}
