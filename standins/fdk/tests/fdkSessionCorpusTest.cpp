// The session over real MIF written by FrameMaker.
#include <sys/stat.h>

#include "CorpusDir.h"
#include "FdkTestSupport.h"

namespace {

class FdkSessionCorpusTest : public FdkSessionTest {
  protected:
    // A corpus file copied into the scratch folder, so saves beside it stay there.
    std::string fCopy(const std::string& name) {
        // The corpus bytes are read whole and written out under the same name; the result is the
        // path of the copy, which callers hand to fOpen and read again as the reference text.
        return fWrite(name, fdkReadAll(pagesmithCorpusFile(name)));
    }
};

// The lines of a text, for comparing where two texts differ.
std::vector<std::string> linesOf(const std::string& text) {
    // Each line keeps its newline, so the parts joined again give the text, and a last line
    // without one differs from the same line with one. "a\nb" gives "a\n" and "b"; an empty text
    // gives no lines.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t eol = text.find('\n', start);
        const std::size_t end = eol == std::string::npos ? text.size() : eol + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

}  // namespace

TEST_F(FdkSessionCorpusTest, EveryFileSavesBackByteForByte) {
    PAGESMITH_REQUIRE_CORPUS();
    int files = 0;
    for (const std::filesystem::path& file : pagesmithCorpusMifFiles()) {
        ++files;
        const std::string name = file.filename().string();
        const std::string original = fdkReadAll(file.string());
        const fdkObj doc = fOpen(fWrite(name, original));
        ASSERT_NE(doc, 0u) << name << "\n" << session.aConsole();
        ASSERT_TRUE(fSave(doc, fPath("saved-" + name))) << name;
        // The texts are compared to a bool, so a mismatch reports the file's name and not two
        // whole documents.
        EXPECT_TRUE(fdkReadAll(fPath("saved-" + name)) == original) << name;
        EXPECT_EQ(F_ApiClose(doc, 1), 0);
    }
    // An empty list of files would pass the loop without a check, so at least one file is
    // demanded.
    EXPECT_GT(files, 0);
}

TEST_F(FdkSessionCorpusTest, EveryFileSavedIntoAnotherFolderChangesOnlyItsRelativePaths) {
    PAGESMITH_REQUIRE_CORPUS();
    std::filesystem::create_directories(folder / "other");
    // The canonical form has symbolic links resolved; the expected lines carry this spelling of
    // the folder, so it must be the one the session writes.
    const std::string here = fdkMifPath(std::filesystem::canonical(folder));
    int relocated = 0;
    for (const std::filesystem::path& file : pagesmithCorpusMifFiles()) {
        const std::string name = file.filename().string();
        const std::vector<std::string> original = linesOf(fdkReadAll(file.string()));
        const fdkObj doc = fOpen(fCopy(name));
        ASSERT_NE(doc, 0u) << name << "\n" << session.aConsole();
        ASSERT_TRUE(fSave(doc, fPath("other/" + name))) << name;
        const std::vector<std::string> saved = linesOf(fdkReadAll(fPath("other/" + name)));
        // Relocating rewrites lines in place and adds or drops none; the loop below relies on
        // equal counts when it indexes both texts with one i.
        ASSERT_EQ(saved.size(), original.size()) << name;
        for (std::size_t i = 0; i < saved.size(); ++i) {
            if (saved[i] == original[i]) {
                continue;
            }
            // FrameMaker writes the files it names below the document's folder as "<c\>NAME".
            std::string expected = original[i];
            const bool namesAFile = expected.find("<FileName `") != std::string::npos ||
                                    expected.find("<ImportObFileDI `") != std::string::npos;
            const std::size_t path = expected.find("`<c\\>");
            // Any other changed line stops the test here, which also keeps npos out of the insert
            // below.
            ASSERT_TRUE(namesAFile && path != std::string::npos)
                << name << ":" << i + 1 << ": " << original[i];
            // path is the backquote, so the folder goes in behind it and before the <c\>:
            // `<c\>ch1.fm' becomes the folder's MIF path followed by <c\>ch1.fm'.
            expected.insert(path + 1, here);
            EXPECT_EQ(saved[i], expected) << name << ":" << i + 1;
            ++relocated;
        }
        EXPECT_EQ(F_ApiClose(doc, 1), 0);
    }
    // The corpus names generated files (tables of contents, lists of markers).
    EXPECT_GT(relocated, 0);
}

TEST_F(FdkSessionCorpusTest, FrameMakerFormOfTest03SavesAsItsMif) {
    PAGESMITH_REQUIRE_CORPUS();
    const std::string mif = fdkReadAll(pagesmithCorpusFile("Test03.mif"));
    // The .fm file is the MIF with one <MakerFile> line in front. Opening accepts that form, and
    // saving under a .mif name leaves the line out, so the result equals the MIF alone.
    const fdkObj doc = fOpen(fWrite("Test03.fm", "<MakerFile 7.00>\n" + mif));
    ASSERT_NE(doc, 0u);
    ASSERT_TRUE(fSave(doc, fPath("Test03.mif")));
    EXPECT_TRUE(fdkReadAll(fPath("Test03.mif")) == mif);
}

TEST_F(FdkSessionCorpusTest, Test01OpensOnceAndReportsBrokenCopies) {
    PAGESMITH_REQUIRE_CORPUS();
    const std::string path = fCopy("Test01.mif");
    std::vector<int> status;
    const fdkObj doc = fOpen(path, &status);
    ASSERT_NE(doc, 0u);
    status.clear();
    EXPECT_EQ(fOpen(path, &status), doc);
    EXPECT_EQ(status, std::vector<int>{48});
    // Closing comes first: while the document is open, another open would give 48 and the old
    // handle, and the read-only state would not show as 4.
    EXPECT_EQ(F_ApiClose(doc, 1), 0);

    session.fSetReadOnly(path, true);
    status.clear();
    EXPECT_NE(fOpen(path, &status), 0u);
    EXPECT_EQ(status, std::vector<int>{4});

    const std::string cut = fWrite("cut.mif", fdkReadAll(path).substr(0, 1000));
    status.clear();
    const std::string consoleBefore = session.aConsole();
    EXPECT_EQ(fOpen(cut, &status), 0u);
    EXPECT_EQ(status, std::vector<int>{103});
    // Only what this open added to the console is looked at: one line, starting with the cut
    // file's path and a colon (rfind from position 0 is a starts-with test).
    const std::string line = session.aConsole().substr(consoleBefore.size());
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
    EXPECT_EQ(line.rfind(cut + ":", 0), 0u) << line;
}

TEST_F(FdkSessionCorpusTest, Test01VariablesBecomeText) {
    PAGESMITH_REQUIRE_CORPUS();
    const std::string path = fCopy("Test01.mif");
    const fdkObj doc = fOpen(path);
    ASSERT_NE(doc, 0u);
    int variables = 0;
    for (fdkObj v = F_ApiGetId(doc, doc, 115); v != 0; v = F_ApiGetId(doc, v, 1046)) {
        ++variables;
    }
    EXPECT_EQ(variables, 2);
    fConvertVariables(doc);
    ASSERT_TRUE(fSave(doc, fPath("out.mif")));
    const std::string saved = fdkReadAll(fPath("out.mif"));
    EXPECT_EQ(saved.find("<Variable "), std::string::npos);
    // The first variable became the string `1'; the second left no string at all, so `, Chapter
    // Title=' is followed directly by `.'.
    EXPECT_NE(saved.find("   <String `Variables: Page count='>\n"
                         "   <String `1'>\n"
                         "   <String `, Chapter Title='>\n"
                         "   <String `.'>\n"),
              std::string::npos);
    // Nothing changed outside that paragraph: the lines before and after it are the same.
    const std::vector<std::string> before = linesOf(fdkReadAll(path));
    const std::vector<std::string> after = linesOf(saved);
    std::size_t head = 0;
    // Bounded by after, the shorter text: 9 lines of before shrink to 2, so before has 7 more.
    while (head < after.size() && before[head] == after[head]) {
        ++head;
    }
    std::size_t tail = 0;
    while (tail < after.size() &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
        ++tail;
    }
    // Between them: the two variables and the string they enclose became the inserted "1"
    // and that string.
    EXPECT_NE(before[head - 1].find("Variables: Page count="), std::string::npos);
    EXPECT_EQ(before.size() - head - tail, 9u);
    EXPECT_EQ(after.size() - head - tail, 2u);
}

TEST_F(FdkSessionCorpusTest, Test01CrossReferenceFormats) {
    PAGESMITH_REQUIRE_CORPUS();
    const std::string path = fCopy("Test01.mif");
    const fdkObj doc = fOpen(path);
    fdkObj heading = 0;
    fdkObj page = 0;
    for (fdkObj f = F_ApiGetId(doc, doc, 118); f != 0; f = F_ApiGetId(doc, f, 1074)) {
        char* name = F_ApiGetString(doc, f, 20);
        // Each handle is kept once its name matches and carried along otherwise; 0 left after the
        // loop means the format is not in the file.
        heading = std::string(name) == "Heading & Page" ? f : heading;
        page = std::string(name) == "Page" ? f : page;
        F_Free(name);
    }
    ASSERT_NE(heading, 0u);
    ASSERT_NE(page, 0u);
    char* definition = F_ApiGetString(doc, heading, 1050);
    EXPECT_EQ(std::string(definition), "\xD2<$paratext>\xD3 on page\x11<$pagenum>");
    F_Free(definition);

    const std::string original = fdkReadAll(path);
    const std::string line = "<XRefDef `page\\x11 <$pagenum\\>'>";
    const struct {
        std::string definition;
        std::string written;
    } cases[] = {
        {"<$pagenum>", "<XRefDef `<$pagenum\\>'>"},
        {"\x8E\x11", "<XRefDef `\xC3\xA9\\x11 '>"},
    };
    // Each case replaces the whole definition and is compared with the original file, so the cases
    // do not build on each other. In the second, byte 8E comes out as the UTF-8 bytes C3 A9, and
    // byte 11 as the MIF escape \x11 with the space that ends it.
    for (const auto& c : cases) {
        F_ApiSetString(doc, page, 1050, c.definition.c_str());
        ASSERT_TRUE(fSave(doc, fPath("out.mif")));
        std::string expected = original;
        // If the line were missing, find would give npos and replace would throw, so the test
        // cannot pass on an unchanged expectation.
        expected.replace(expected.find(line), line.size(), c.written);
        EXPECT_TRUE(fdkReadAll(fPath("out.mif")) == expected) << c.written;
    }
}

TEST_F(FdkSessionCorpusTest, ImportedTextConditions) {
    PAGESMITH_REQUIRE_CORPUS();
    const std::string path = fCopy("ImportedText.mif");
    const fdkObj doc = fOpen(path);
    ASSERT_NE(doc, 0u);
    for (fdkObj c = F_ApiGetId(doc, doc, 124); c != 0; c = F_ApiGetId(doc, c, 1138)) {
        char* name = F_ApiGetString(doc, c, 20);
        if (std::string(name) == "Comment") {
            F_ApiSetInt(doc, c, 1139, 0);
        }
        F_Free(name);
    }
    F_ApiSetInt(doc, doc, 155, 0);
    ASSERT_TRUE(fSave(doc, fPath("out.mif")));
    std::string expected = fdkReadAll(path);
    const auto swap = [&](const std::string& from, const std::string& to) {
        expected.replace(expected.find(from), from.size(), to);
    };
    // Two lines are matched together, because <CState CShown> alone could belong to another
    // condition.
    swap("<CTag `Comment'>\n  <CState CShown>", "<CTag `Comment'>\n  <CState CHidden>");
    swap("<DShowAllConditions Yes>", "<DShowAllConditions No>");
    EXPECT_TRUE(fdkReadAll(fPath("out.mif")) == expected);
}
