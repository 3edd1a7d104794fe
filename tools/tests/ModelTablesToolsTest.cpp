// The model's tables from the shell: bprobe rows, a stored condition group without its hash
// under vdtfile, and a macro text with NUL bytes through objstream.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RWpstream.h"
#include "ToolRun.h"
#include "bpEnableRuntimeObjects.h"
#include "document/vdtConditions_Entry.h"
#include "document/vdtFile.h"
#include "document/vdtMacros.h"
#include "tokens/vdtpEnableModelClasses.h"

using namespace std::string_literals;

namespace {

// These tests build model objects in this process, store them in a scratch folder and let vdtfile
// and objstream read them back as separate programs; the bprobe tests pass plain arguments
// instead. The fixture first enables the runtime and model classes and then makes the folder,
// which it removes with everything in it after each test. Two tests delete a component before
// storing, to show which defaults the reader fills in and what it logs about them.
class ModelTablesToolsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        bpEnableRuntimeObjects();
        vdtpEnableModelClasses();
        // mkdtemp replaces the X characters in place, so it needs a writable string and not a
        // literal.
        std::string pattern = std::filesystem::temp_directory_path() / "modeltables.XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // Set only after mkdtemp has succeeded. After a failure the member stays empty, and
        // TearDown has nothing to remove.
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string store(const std::string& name, const RWCollectable& object) const {
        std::ostringstream bytes;
        RWpostream out(bytes);
        // Inserting the pointer writes a full record with the class id in front, from which a tool
        // can tell what object to create.
        out << &object;
        const std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes.str();
        return path;
    }

    std::string dir;
};

}  // namespace

TEST_F(ModelTablesToolsTest, RowsInsertsSortedAndDeletesByRow) {
    // Arguments before the -- are inserted and those after it are row numbers to delete. Alpha and
    // alpha are different rows; only an exact repeat is refused. Deleting row 2 of a, b, c moves
    // the index from 2 to 1, an emptied table gives -1, and the rows 5 and -1 do not exist, so
    // they change nothing.
    const struct {
        std::vector<std::string> arguments;
        const char* output;
    } cases[] = {
        {{"beta", "Alpha", "alpha", "beta"}, "refused beta\nAlpha\nalpha\nbeta\nindex 1\n"},
        {{"a", "b", "c", "--", "2"}, "a\nb\nindex 1\n"},
        {{"a", "--", "0"}, "index -1\n"},
        {{"a", "b", "c", "--", "5", "-1"}, "a\nb\nc\nindex 2\n"},
        {{"--"}, "index -1\n"},
        // A refusal is printed when it happens, before the rows.
        {{"x", "x", "--", "0"}, "refused x\nindex -1\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments{"rows"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const tooltest::ToolRun run = tooltest::runTool("bprobe", arguments);
        EXPECT_EQ(run.status, 0) << c.output;
        EXPECT_EQ(run.output, c.output);
    }
    // A row number must be numeric to its end, so 1x is a usage error and not row 1.
    EXPECT_EQ(tooltest::runTool("bprobe", {"rows", "a", "--", "1x"}).status, 2);
}

TEST_F(ModelTablesToolsTest, AGroupStoredWithoutItsHashReadsAsAnEmptyGroup) {
    vdtConditions_Entry group;
    group.fConstruct();
    group.fInsertData(new bString("a"), new bInt(0));
    group.fInsertData(new bString("b"), new bInt(1));
    // The two entries go in first and the hash is dropped afterwards, so the Index of -1 and the
    // empty Data and Display below show that the reader falls back to an empty group.
    group.fDelete(vdtFSToken(vdtFSToken::eHash));
    const std::string file = store("nohash", group);
    const tooltest::ToolRun status = tooltest::runTool("vdtfile", {"status", file});
    EXPECT_EQ(status.status, 0);
    EXPECT_EQ(status.output,
              "2\nlog 1 A stored vdtConditions_Entry was incomplete: Hash received default "
              "values.\n");
    const tooltest::ToolRun index = tooltest::runTool("vdtfile", {"get", file, "Index"});
    EXPECT_EQ(index.output, "-1\n");
    EXPECT_EQ(tooltest::runTool("vdtfile", {"get", file, "Data"}).output, "");
    EXPECT_EQ(tooltest::runTool("vdtfile", {"get", file, "Display"}).output, "");
}

TEST_F(ModelTablesToolsTest, AMacroTextKeepsItsNulThroughACopy) {
    vdtMacros macros;
    macros.fConstruct();
    // The s suffix keeps the NUL as a fourth character; a plain literal would end the text after
    // abc.
    macros.User().fInsertData(new bString("Hdr"), new bString("abc\0"s));
    const std::string file = store("macros", macros);
    const tooltest::ToolRun copy = tooltest::runTool("objstream", {"copy", file});
    EXPECT_EQ(copy.status, 0);
    std::ifstream in(file, std::ios::binary);
    const std::string stored((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    EXPECT_EQ(copy.output, stored);
    // In the stored file the NUL is spelled as the four characters \x00, so a search for plain
    // text finds it.
    EXPECT_NE(stored.find("\"abc\\x00\""), std::string::npos) << stored;
    const tooltest::ToolRun text = tooltest::runTool("vdtfile", {"get", file, "User/Hash/=Hdr"});
    EXPECT_EQ(text.output, "abc\\x00\n");
}

TEST_F(ModelTablesToolsTest, ADocumentStoredWithoutItsMacrosKeepsTheRestAndSaysSo) {
    vdtFile document;
    document.fConstruct();
    // This mapping is the content that must survive when the macros are missing; it is read back
    // at the end of the test.
    document.Mappings().Paragraphs().fInsertData(new bString("Body"), new bString("Normal"),
                                                 vdtScan_Styles_Set());
    document.fDelete(vdtFSToken(vdtFSToken::eMacros));
    const std::string file = store("nomacros", document);
    const tooltest::ToolRun status = tooltest::runTool("vdtfile", {"status", file});
    EXPECT_EQ(status.status, 0);
    EXPECT_EQ(status.output,
              "2\nlog 1 A stored vdtFile was incomplete: Macros received default values.\n");
    const tooltest::ToolRun kept =
        tooltest::runTool("vdtfile", {"get", file, "Mappings/Paragraphs/Hash/=Body"});
    EXPECT_EQ(kept.output, "Normal\n");
}

TEST(ModelPageSplitToolsTest, PageSplitPrintsTheParagraphsThatStartAPageFile) {
    // Paragraphs are numbered from 1, and the first is not listed even when its value equals the
    // second's: 8 8 prints only 2. No arguments give an empty line and status 0, while a value
    // that is not a number prints nothing and gives status 2.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string output;
    } cases[] = {
        {{"64", "64", "0", "64"}, 0, "4\n"},
        {{"8", "8"}, 0, "2\n"},
        {{"0", "8", "0", "72"}, 0, "2 4\n"},
        {{}, 0, "\n"},
        {{"8", "x"}, 2, ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments{"pagesplit"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const tooltest::ToolRun run = tooltest::runTool("bprobe", arguments);
        EXPECT_EQ(run.status, c.status) << c.output;
        EXPECT_EQ(run.output, c.output);
    }
}
