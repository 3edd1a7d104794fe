// mifread book, run as a separate program: a book's components as the book options leave them,
// the engine's line for the book's MIF, and no MIF left in the project's temporary folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ToolRun.h"

namespace {

using tooltest::runTool;

// A book of components under /books: names separated by blanks, "/TOC" or "/IDX" after a name
// for its derive type, "-" for a component whose FileName is empty.
std::string bookText(const std::string& components) {
    // The blank-separated item "toc/TOC" becomes a component with the file name toc.fm and the
    // derive type TOC; a name can therefore contain neither a blank nor a slash.
    std::istringstream in(components);
    std::string text = "<Book 7.00>\n";
    for (std::string item; in >> item;) {
        const std::size_t slash = item.find('/');
        // Without a slash the length is npos, which takes the whole item, so no separate case is
        // needed.
        const std::string name = item.substr(0, slash);
        text += "<BookComponent <FileName `" +
                (name == "-" ? "" : "<r\\><c\\>books<c\\>" + name + ".fm") + "'>";
        if (slash != std::string::npos) {
            text += " <DeriveType " + item.substr(slash + 1) + ">";
        }
        text += ">\n";
    }
    return text;
}

// The component lines of a run's output, as names without "/books/" and ".fm", joined by
// blanks.
std::string components(const std::string& output) {
    std::string out;
    for (const std::string& line : tooltest::splitLines(output)) {
        if (!line.starts_with("component\t")) {
            continue;
        }
        // 10 is the length of "component" and its tab.
        std::string path = line.substr(10);
        if (path.starts_with("/books/") && path.ends_with(".fm")) {
            // Drops 7 characters in front and 3 behind: "/books/ch1.fm" has 13, and 13 - 10 leaves
            // "ch1". Both tests above passed, so the length is at least 10 and cannot wrap. A path
            // of another form is kept whole and shows up in the comparison.
            path = path.substr(7, path.size() - 10);
        }
        out += (out.empty() ? "" : " ") + path;
    }
    return out;
}

class MifreadBookTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip during set-up keeps the test body from running.
        if (!tooltest::built("mifread")) {
            GTEST_SKIP() << "mifread is not built";
        }
    }
    // Also runs after a skip, when no book was written; removing a missing file is no error.
    void TearDown() override { std::filesystem::remove(mBook); }

    // Opening truncates, so a loop can write one book after another to the same path, and the
    // temporary stream closes before the tool starts.
    void fBook(const std::string& bytes) { std::ofstream(mBook, std::ios::binary) << bytes; }

    const std::string mBook =
        ::testing::TempDir() + "mifread_book_" + std::to_string(::getpid()) + ".mif";
};

TEST_F(MifreadBookTest, ListsTheComponentsAsTheBookOptionsLeaveThem) {
    struct Case {
        const char* book;
        std::vector<std::string> options;
        const char* expected;
    };
    // A repeated ch1 is listed once. Front matter is what precedes the TOC; an IDX alone marks
    // none, so ch1 and ch2 stay. With both options the removal comes first: ch1 stands before toc
    // and is dropped, whereas after reordering it would have followed toc and stayed.
    const Case cases[] = {
        {"title preface toc/TOC ch1 ch2 ch1 idx/IDX", {}, "title preface toc ch1 ch2 idx"},
        {"title preface toc/TOC ch1 ch2 ch1 idx/IDX", {"--remove-front-matter"}, "toc ch1 ch2 idx"},
        {"ch1 toc/TOC ch2 idx/IDX ch3", {"--reorder"}, "toc ch1 ch2 ch3 idx"},
        {"ch1 toc/TOC ch2 idx/IDX ch3", {"--remove-front-matter", "--reorder"}, "toc ch2 ch3 idx"},
        {"ch1 ch2 idx/IDX", {"--remove-front-matter"}, "ch1 ch2 idx"},
        {"ch1 - ch2", {}, "ch1 ch2"},
    };
    for (const Case& c : cases) {
        fBook(bookText(c.book));
        std::vector<std::string> arguments = {"book"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back(mBook);
        const tooltest::ToolRun run = runTool("mifread", arguments);
        EXPECT_EQ(run.status, 0) << c.book << "\n" << run.output;
        EXPECT_EQ(components(run.output), c.expected) << c.book;
    }
}

TEST_F(MifreadBookTest, MakesTheBooksMIFInTheProjectAndRemovesIt) {
    fBook(bookText("toc/TOC ch1"));
    // --keep names the folder it leaves on standard error, so that stream is collected apart from
    // the output compared below.
    const std::string errors = mBook + ".err";
    const tooltest::ToolRun run =
        tooltest::runLine("mifread book --keep " + tooltest::shellWord(mBook), errors);
    std::filesystem::remove(errors);
    EXPECT_EQ(run.status, 0);
    // The engine line gives the absolute path, while the test's temporary folder may be a relative
    // one.
    const std::string absolute = std::filesystem::absolute(mBook).string();
    EXPECT_EQ(run.output, "engine\tCreateMifFile\t" + absolute +
                              "\nresult\t1\nerror\t\ncomponent\t/books/toc.fm\n"
                              "component\t/books/ch1.fm\n");
    // Fatal, because front() needs at least one line.
    ASSERT_FALSE(run.error.empty());
    const std::string kept = tooltest::splitLines(run.error).front();
    // Fatal too: is_empty throws when the folder does not exist.
    ASSERT_TRUE(std::filesystem::is_directory(kept + "/tmp"));
    EXPECT_TRUE(std::filesystem::is_empty(kept + "/tmp"));
    std::filesystem::remove_all(kept);
}

TEST_F(MifreadBookTest, ARelativeComponentLeadsFromTheBooksMIF) {
    // Without the root code <r\> the path is relative. It is resolved from the project's tmp
    // folder, where the book's MIF is made, and not from the folder of the book.
    fBook("<Book 7.00>\n<BookComponent <FileName `<c\\>ch1.fm'>>\n");
    const tooltest::ToolRun run = runTool("mifread", {"book", mBook});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("\ncomponent\t<P>/tmp/ch1.fm\n"), std::string::npos) << run.output;
}

// The components of a MIF 8 book are named by the book's UTF-8 whatever the language's display
// encoding lacks: Latin-1 has no arrow and no CJK letter, EUC-JP no u-umlaut.
TEST_F(MifreadBookTest, ComponentsWithNonASCIINamesAreListedInEveryLanguage) {
    // The last name is split because a hexadecimal escape takes in all hex digits that follow:
    // "\xa01" would be read as one number.
    const std::string names[] = {"Kapitel-\xc3\xbc", "Kapitel-\xe2\x86\x92",
                                 "\xe7\xab\xa0"
                                 "1"};
    std::string book = "<Book 9.00>\n";
    for (const std::string& name : names) {
        book += "<BookComponent <FileName `<r\\><c\\>books<c\\>" + name + ".mif'>>\n";
    }
    fBook(book);
    for (const char* language : {"en", "ja"}) {
        const tooltest::ToolRun run = runTool("mifread", {"book", "--langpref", language, mBook});
        EXPECT_EQ(run.status, 0) << language;
        std::string listed;
        for (const std::string& line : tooltest::splitLines(run.output)) {
            if (line.starts_with("component\t")) {
                listed += line.substr(10) + "\n";
            }
        }
        // Bytes outside ASCII are printed as escapes, so the same text is expected for both
        // languages.
        EXPECT_EQ(listed,
                  "/books/Kapitel-\\xc3\\xbc.mif\n/books/Kapitel-\\xe2\\x86\\x92.mif\n"
                  "/books/\\xe7\\xab\\xa01.mif\n")
            << language << "\n"
            << run.output;
    }
}

TEST_F(MifreadBookTest, UsageErrors) {
    fBook(bookText("ch1"));
    // No book, two books, and an option that is not known.
    const std::vector<std::vector<std::string>> cases = {
        {"book"}, {"book", mBook, mBook}, {"book", "--front-matter", mBook}};
    for (const auto& arguments : cases) {
        EXPECT_EQ(runTool("mifread", arguments).status, 2) << ::testing::PrintToString(arguments);
    }
}

}  // namespace
