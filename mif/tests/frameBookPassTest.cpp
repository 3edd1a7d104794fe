// The book pass through the reader's book driver: listing a book's components once each, the
// book options that drop the front matter and move the table of contents and the index, what
// component paths are relative to, the MIF made of a writable and of a read-only book, and a
// MIF that cannot be made.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "MifReadSupport.h"
#include "files/bFileContainers.h"
#include "frameCopyingEngine.h"
#include "passes/frameBookPass.h"

namespace {

namespace fs = std::filesystem;

// The copying engine, noting what it was given, and failing with `failure` when that is set.
class CopyingEngine : public frameCopyingEngine {
  public:
    struct Call {
        std::string source;
        std::string folder;
        // The source's permission bits when the engine was called; -1 when it was missing.
        int mode = -1;
    };

    bool fCreateMifFile(const bFile& source, const bFile& folder, bFile& mif,
                        bString& message) override {
        struct stat st {};
        const std::string from(source.aAbsPath().view());
        calls.push_back(
            {from, std::string(folder.aAbsPath().view()),
             ::stat(from.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1});
        if (!failure.empty()) {
            message = bString(failure);
            return false;
        }
        return frameCopyingEngine::fCreateMifFile(source, folder, mif, message);
    }

    std::string failure;
    std::vector<Call> calls;
};

// A book in the table's notation: components separated by blanks, each a name with "/TOC" or
// "/IDX" for its derive type; the name "-" stands for an empty FileName.
std::string bookText(const std::string& components, const char* version = "7.00") {
    std::istringstream in(components);
    std::string text = std::string("<Book ") + version + ">\n";
    for (std::string item; in >> item;) {
        const std::size_t slash = item.find('/');
        const std::string name = item.substr(0, slash);
        text += "<BookComponent <FileName `" + (name == "-" ? "" : "<c\\>" + name + ".fm") + "'>";
        if (slash != std::string::npos) {
            text += " <DeriveType " + item.substr(slash + 1) + ">";
        }
        text += ">\n";
    }
    return text;
}

// The listed files as names without ".fm" where they lie in `folder`, else whole, joined by
// blanks.
std::string listed(const bSlistbFile& files, const std::string& folder) {
    std::string out;
    for (std::size_t i = 0; i < files.entries(); ++i) {
        std::string path(files.fFileAt(i).aAbsPath().view());
        if (path.starts_with(folder + "/") && path.ends_with(".fm")) {
            path = path.substr(folder.size() + 1, path.size() - folder.size() - 4);
        }
        out += (out.empty() ? "" : " ") + path;
    }
    return out;
}

// The entries of a folder, by name; none when it is missing.
std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

class frameBookPassTest : public passtest::MifRead {
  protected:
    // Lists the book `components` (table notation) with the two options.
    std::string list(const std::string& components, bool frontMatter, bool reorder) {
        writeFile("book.mif", bookText(components));
        project.Options().BookRemoveFrontMatter() = bInt(frontMatter ? 1 : 0);
        project.Options().BookReorderTOCIX() = bInt(reorder ? 1 : 0);
        bSlistbFile files;
        frameMif reader(project);
        if (!reader.ScanMIFBook(file("book.mif"), files)) {
            return "failed: " + std::string(reader.error.view());
        }
        return listed(files, path("Temp"));
    }

    CopyingEngine engine;
};

TEST_F(frameBookPassTest, BookOptionsDropTheFrontMatterAndMoveTheTOCAndIndex) {
    struct Case {
        const char* book;
        bool frontMatter;
        bool reorder;
        const char* expected;
    };
    const Case cases[] = {
        // A component listed again keeps its first place.
        {"title preface toc/TOC ch1 ch2 ch1 idx/IDX", false, false,
         "title preface toc ch1 ch2 idx"},
        {"title preface toc/TOC ch1 ch2 ch1 idx/IDX", true, false, "toc ch1 ch2 idx"},
        {"title preface toc/TOC ch1 ch2 ch1 idx/IDX", false, true, "toc title preface ch1 ch2 idx"},
        {"ch1 toc/TOC ch2 idx/IDX ch3", false, true, "toc ch1 ch2 ch3 idx"},
        // The front matter goes first, so the reordering no longer sees ch1.
        {"ch1 toc/TOC ch2 idx/IDX ch3", true, true, "toc ch2 ch3 idx"},
        {"ch1 toc/TOC ch2 idx/IDX ch3", true, false, "toc ch2 idx ch3"},
        // Without a table of contents nothing is front matter.
        {"ch1 ch2 idx/IDX", true, false, "ch1 ch2 idx"},
        {"ch1 ch2 idx/IDX", true, true, "ch1 ch2 idx"},
        // A component of another derive type in front of the TOC is no front matter.
        {"idx/IDX preface toc/TOC ch1", true, false, "idx toc ch1"},
        {"idx/IDX preface toc/TOC ch1", true, true, "toc ch1 idx"},
        // Only the first TOC and the first IDX move.
        {"ch1 toc/TOC toc2/TOC idx/IDX idx2/IDX ch2", false, true, "toc ch1 toc2 idx2 ch2 idx"},
        // A file listed again keeps its first place and its first derive type, or takes one
        // when it had none.
        {"ch1 toc/TOC ch1/IDX ch2", false, true, "toc ch2 ch1"},
        {"toc/TOC toc/IDX ch1", false, true, "toc ch1"},
        // An empty FileName lists nothing, and its derive type goes to no component: ch1 does
        // not become the table of contents.
        {"ch1 -/TOC ch2", true, true, "ch1 ch2"},
        {"ch1 - ch2", false, false, "ch1 ch2"},
        // Derive types other than TOC and IDX are no order.
        {"ch1 lof/LOF toc/TOC", true, true, "toc"},
        {"", true, true, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list(c.book, c.frontMatter, c.reorder), c.expected)
            << c.book << (c.frontMatter ? " front matter" : "") << (c.reorder ? " reorder" : "");
    }
}

TEST_F(frameBookPassTest, AWritableBookIsMadeIntoMIFDirectlyAndItsMIFRemoved) {
    writeFile("book.mif",
              "<Book 7.00>\n<BookComponent <FileName `<c\\>ch1.fm'>>\n"
              "<BookComponent <FileName `<r\\><c\\>books<c\\>ch2.fm'>>\n");
    bSlistbFile files;
    frameMif reader(project);
    ASSERT_TRUE(reader.ScanMIFBook(file("book.mif"), files)) << reader.error.view();
    ASSERT_EQ(engine.calls.size(), 1u);
    EXPECT_EQ(engine.calls[0].source, path("book.mif"));
    EXPECT_EQ(engine.calls[0].folder, path("Temp"));
    // A relative path leads from the book's MIF, which the engine wrote relocated.
    EXPECT_EQ(listed(files, path("Temp")), "ch1 /books/ch2.fm");
    EXPECT_EQ(entries(path("Temp")), std::vector<std::string>{});
}

TEST_F(frameBookPassTest, AUTF8NameOfAMIF8BookNamesItsFile) {
    writeFile("book.mif", "<Book 8.00>\n<BookComponent <FileName `<c\\>Kapitel-\xC3\xBC.fm'>>\n");
    bSlistbFile files;
    frameMif reader(project);
    ASSERT_TRUE(reader.ScanMIFBook(file("book.mif"), files)) << reader.error.view();
    EXPECT_EQ(listed(files, path("Temp")), "Kapitel-\xC3\xBC");
}

TEST_F(frameBookPassTest, AMIFThatCannotBeMadeFailsWithTheEnginesMessage) {
    writeFile("book.mif", bookText("ch1 ch2"));
    engine.failure = "FrameMaker is not running.";
    bSlistbFile files;
    frameMif reader(project);
    EXPECT_FALSE(reader.ScanMIFBook(file("book.mif"), files));
    EXPECT_EQ(std::string(reader.error.view()), engine.failure);
    EXPECT_EQ(files.entries(), 0u);
}

TEST_F(frameBookPassTest, ABookMIFThatFailsToReadIsRemovedAllTheSame) {
    // A stray '>' before the first statement fails the read, so fCleanup never runs.
    writeFile("book.mif", "> <Book 7.00>\n<BookComponent <FileName `<c\\>ch1.fm'>>\n");
    bSlistbFile files;
    frameMif reader(project);
    EXPECT_FALSE(reader.ScanMIFBook(file("book.mif"), files));
    EXPECT_FALSE(reader.error.isNull());
    ASSERT_EQ(engine.calls.size(), 1u);
    EXPECT_EQ(entries(path("Temp")), std::vector<std::string>{});
}

// A book its user may not write: FrameMaker is given a private copy in the temporary folder,
// which is gone once the MIF is made, and component paths lead from the book itself. Run as an
// unprivileged user, since root may write any file.
TEST_F(frameBookPassTest, AReadOnlyBookIsMadeIntoMIFThroughAPrivateCopy) {
    const std::string failure = filetest::runInChild(
        [this](const std::string& dir) -> std::string {
            const std::string temp = dir + "/Temp";
            project.Options().fSetTempDir(
                bFile(bPathType::eNative, bString(temp), bFile::directory));
            const std::string book = dir + "/book.mif";
            std::ofstream(book) << bookText("ch1 toc/TOC");
            ::chmod(book.c_str(), 0444);
            const bFile bookFile(bPathType::eNative, bString(book), bString());
            std::string wrong;
            {
                bSlistbFile files;
                frameBookPass pass(project, bookFile, files);
                if (!pass.fSetup()) {
                    return "fSetup failed: " + std::string(pass.aError().view());
                }
                if (engine.calls.size() != 1 || engine.calls[0].folder != temp ||
                    !engine.calls[0].source.starts_with(temp + "/") ||
                    engine.calls[0].mode != 0600) {
                    wrong += "the engine was not given a private copy in Temp; ";
                }
                if (fs::exists(engine.calls.empty() ? book : engine.calls[0].source)) {
                    wrong += "the copy outlived fSetup; ";
                }
                if (entries(temp).size() != 1) {
                    wrong += "Temp does not hold the MIF alone; ";
                }
            }
            if (!entries(temp).empty()) {
                wrong += "the MIF outlived the pass; ";
            }
            bSlistbFile files;
            frameMif reader(project);
            project.Options().BookReorderTOCIX() = bInt(1);
            if (!reader.ScanMIFBook(bookFile, files)) {
                return wrong + "ScanMIFBook failed: " + std::string(reader.error.view());
            }
            if (listed(files, dir) != "toc ch1") {
                wrong += "listed " + listed(files, dir);
            }
            ::chmod(book.c_str(), 0644);
            return wrong;
        },
        filetest::eUnprivileged);
    EXPECT_EQ(failure, "");
}

}  // namespace
