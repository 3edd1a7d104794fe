// framelink makemif without FrameMaker: MIF given directly, and the checks that ask FrameMaker
// nothing. No X display is used: DISPLAY is unset for every run.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "CorpusDir.h"
#include "ToolRun.h"

namespace {

using tooltest::shellWord;

class FramelinkMakeMif : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!tooltest::built("framelink")) {
            GTEST_SKIP() << "framelink not built";
        }
        // mkdtemp writes the final name over the six X's in place, so it needs a writable string
        // and not a literal.
        std::string pattern = std::filesystem::temp_directory_path() / "makemif.XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // The expected outputs are built from root and compared as text, so links in the temporary
        // folder's path are resolved once here.
        root = std::filesystem::canonical(pattern).string();
        std::filesystem::create_directory(root + "/T");
    }
    void TearDown() override {
        // GoogleTest calls TearDown after a skipped SetUp as well; root is then still empty and
        // there is nothing to remove.
        if (!root.empty()) {
            std::filesystem::remove_all(root);
        }
    }
    // framelink makemif in the scratch folder.
    tooltest::ToolRun makemif(const std::string& operands) const {
        // The operands go to the shell as they stand: blanks separate them, and a path that may
        // hold special characters must pass through shellWord first. The cd makes relative
        // operands count from root.
        return tooltest::runLine("cd " + shellWord(root) + " && env -u DISPLAY framelink makemif " +
                                 operands);
    }
    // Creates the folders on the way and gives the absolute path. The temporary stream has closed
    // the file by the end of its statement, so a following run sees all the bytes.
    std::string write(const std::string& relative, const std::string& bytes) const {
        const std::string path = root + "/" + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::string root;
};

TEST_F(FramelinkMakeMif, AMifDocumentGivenDirectly) {
    write("D/a.mif", "<MIFFile 9.00>\n<ImportObFileDI `<c\\>x.gif'>\n");
    const tooltest::ToolRun first = makemif("D/a.mif T");
    const std::regex made("result 1\ntarget " + root + "/T/(a[0-9]+\\.mif)\nmessage \n");
    // The match results hold iterators into first.output, which must therefore outlive every use
    // of `name`, down to the comparison with the second run.
    std::smatch name;
    ASSERT_TRUE(std::regex_match(first.output, name, made)) << first.output;
    std::ifstream in(root + "/T/" + name[1].str(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The relative import path is resolved against the document's folder D and written from the
    // root, one <c\> per component. Under a root /tmp/m it would read
    // <r\><c\>tmp<c\>m<c\>D<c\>x.gif; relative_path() drops the leading slash, which would
    // otherwise count as a component.
    EXPECT_EQ(
        bytes, "<MIFFile 9.00>\n<ImportObFileDI `<r\\>" + [this] {
            std::string out;
            for (const auto& part : std::filesystem::path(root + "/D/x.gif").relative_path()) {
                out += "<c\\>" + part.string();
            }
            return out;
        }() + "'>\n");

    // Another run, another name; T holds the two MIF files and nothing else.
    const tooltest::ToolRun second = makemif("D/a.mif T");
    std::smatch other;
    ASSERT_TRUE(std::regex_match(second.output, other, made)) << second.output;
    EXPECT_NE(other[1].str(), name[1].str());
    // A default-constructed directory_iterator is the end, so the distance is the number of
    // entries in T.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root + "/T"),
                            std::filesystem::directory_iterator()),
              2);
}

// A newline inside a message is printed as a backslash and n, which keeps the message on one
// output line. The missing document is named T/none.fm, as typed, and not by its absolute path.
TEST_F(FramelinkMakeMif, MessagesNameThePathsAsGiven) {
    write("D/a.mif", "<MIFFile 9.00>\n");
    EXPECT_EQ(makemif("D/a.mif T/missing").output,
              "result 0\ntarget \nmessage The destination directory is invalid or\\ndoes not "
              "exist.\n");
    EXPECT_EQ(makemif("T/none.fm T").output,
              "result 0\ntarget \nmessage The application was unable to locate\\nT/none.fm.\n");
}

// A target outside the folder is never written: the MIF gets a name in the folder.
TEST_F(FramelinkMakeMif, ATargetOutsideTheFolder) {
    write("D/a.mif", "<MIFFile 9.00>\n");
    const std::string elsewhere = write("elsewhere.mif", "kept");
    // A fourth operand ends in status 2, the status ToolCommand.h gives a wrong command line.
    const tooltest::ToolRun run = makemif("D/a.mif T " + shellWord(elsewhere) + " D/none.mif");
    EXPECT_EQ(run.status, 2);
    // The outside target does not make the run fail: the result is 1 and the name comes from the
    // document a.mif, with digits added.
    const tooltest::ToolRun made = makemif("D/a.mif T " + shellWord(elsewhere));
    EXPECT_TRUE(std::regex_match(
        made.output, std::regex("result 1\ntarget " + root + "/T/a[0-9]+\\.mif\nmessage \n")))
        << made.output;
    // Reading the outside file again shows that neither run has touched it.
    std::ifstream in(elsewhere);
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "kept");
}

TEST(FramelinkMakeMifCorpusTest, ARealDocumentIsCopiedWhole) {
    PAGESMITH_REQUIRE_CORPUS();
    if (!tooltest::built("framelink")) {
        GTEST_SKIP() << "framelink not built";
    }
    std::string pattern = std::filesystem::temp_directory_path() / "makemif.XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const tooltest::ToolRun made =
        tooltest::runLine("env -u DISPLAY framelink makemif " +
                          shellWord(pagesmithCorpusFile("Test01.mif")) + " " + shellWord(pattern));
    // The folder is matched loosely here, since `pattern` is not made canonical as root is in the
    // fixture; the captured path is then opened as printed.
    std::smatch target;
    ASSERT_TRUE(std::regex_match(made.output, target,
                                 std::regex("result 1\ntarget (.*/Test[0-9]+\\.mif)\nmessage \n")))
        << made.output;
    // Test01 has no relative path and its one cross-reference names its own document: the copy
    // is the document byte for byte.
    std::ifstream copy(target[1].str(), std::ios::binary);
    // Both files are read in binary mode and compared whole, so a changed line end or a cut would
    // show.
    std::ifstream source(pagesmithCorpusFile("Test01.mif"), std::ios::binary);
    EXPECT_EQ(
        std::string((std::istreambuf_iterator<char>(copy)), std::istreambuf_iterator<char>()),
        std::string((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>()));
    std::filesystem::remove_all(pattern);
}

}  // namespace
