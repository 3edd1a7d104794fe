// Where generated pages may land. A page named from document text (a template that names pages
// after their headings) and a page record read from a project file stay inside the output
// folder: an absolute name, a ".." segment or a link that points out is refused with a message
// and the page keeps its name; a name with folders below the output folder lands there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ConvertPassTestSupport.h"
#include "RoadTestSupport.h"
#include "document/vdtExternFiles.h"
#include "document/vdtFile.h"
#include "frameTemplateDescription.h"

namespace {

namespace fs = std::filesystem;

using convertpasstest::readAll;

// Headings start pages, and name them after their text.
const char* const kByHeading = R"(charmap Web UTF-8 unicode
style paragraph Body
  Macro <p>$DATA;</p>
  Options 0x02
style paragraph Heading1
  Macro <h1>$DATA;</h1>@SET_FILENAME($DATA;);
  Options 0x0A
style page Default
  Macro <html>$DATA;</html>
  prop raz:extension html
)";

// A Body paragraph, then one Heading1 per text (already escaped as MIF strings are).
std::string headings(const std::vector<std::string>& texts) {
    std::string mif =
        "<MIFFile 2015>\n<Page <PageType BodyPage> <TextRect <ID 7>>>\n<TextFlow\n"
        " <Para <Unique 100> <PgfTag `Body'> <ParaLine <TextRectID 7> <String `intro'>>>\n";
    int unique = 101;
    for (const std::string& text : texts) {
        mif += " <Para <Unique " + std::to_string(unique++) +
               "> <PgfTag `Heading1'> <ParaLine <String `" + text + "'>>>\n";
    }
    return mif + ">\n";
}

class frameOutputPlacesTest : public convertpasstest::PassTest {
  protected:
    std::string fOut(const std::string& name = std::string()) const {
        return fixture.scratch.root + "/project/out" + (name.empty() ? "" : "/" + name);
    }
    // The regular files below the output folder (links not followed), by their contents.
    std::vector<std::string> fPagesHolding(const std::string& text) const {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(fOut())) {
            if (entry.is_regular_file() && !entry.is_symlink() &&
                readAll(entry.path().string()).find(text) != std::string::npos) {
                found.push_back(fs::relative(entry.path(), fOut()).string());
            }
        }
        return found;
    }
    bool fLogged(const std::string& line) const {
        const std::vector<std::string> log = fLog();
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    const std::string outside = fixture.scratch.fFolder("outside");
};

TEST_F(frameOutputPlacesTest, ANameFromDocumentTextStaysInsideTheOutputFolder) {
    const struct {
        std::string heading;  // as the MIF string holds it
        std::string name;     // as SET_FILENAME receives it
        std::string lands;    // below the output folder; empty when refused
    } cases[] = {
        {outside + "/abs", outside + "/abs", ""},
        {"../../outside/up", "../../outside/up", ""},
        {"link/escaped", "link/escaped", ""},
        {"sub/../../../outside/hidden", "sub/../../../outside/hidden", ""},
        {"a/b", "a/b", "a/b.html"},
        {"..\\\\x", "..\\x", "..\\x.html"},
    };
    std::vector<std::string> texts;
    for (const auto& c : cases) {
        texts.push_back(c.heading);
    }
    texts.push_back("");
    fMakeDocument(headings(texts), kByHeading);
    fs::create_directories(fOut());
    fs::create_directory_symlink(outside, fOut("link"));
    app.logged.clear();
    bString error;
    EXPECT_TRUE(frameConvertAll(project, error)) << error.str() << "\n"
                                                 << ::testing::PrintToString(fLog());
    EXPECT_TRUE(fs::is_empty(outside)) << "nothing is written outside the output folder";
    for (const auto& c : cases) {
        const std::vector<std::string> pages = fPagesHolding("<h1>" + c.name + "</h1>");
        ASSERT_EQ(pages.size(), 1u) << c.name;
        const std::string refused =
            "2 The file name " + c.name + " leads out of its folder and was refused.";
        if (c.lands.empty()) {
            EXPECT_TRUE(fLogged(refused)) << c.name;
            // The page keeps the name it had, in the output folder itself.
            EXPECT_EQ(pages[0].find('/'), std::string::npos) << pages[0];
        } else {
            EXPECT_FALSE(fLogged(refused)) << c.name;
            EXPECT_EQ(pages[0], c.lands);
        }
    }
    EXPECT_EQ(fPagesHolding("<p>intro</p>"), std::vector<std::string>{"d.html"});
    // An empty name names no file: its page keeps the name it had, without a message.
    const std::vector<std::string> unnamed = fPagesHolding("<h1></h1>");
    ASSERT_EQ(unnamed.size(), 1u);
    EXPECT_EQ(unnamed[0].find('/'), std::string::npos) << unnamed[0];
    EXPECT_FALSE(fLogged("2 The file name  leads out of its folder and was refused."));
}

// A project file is written by anyone: a page record that leads out of the output folder is
// dropped when the project loads, and the next generation names the page afresh inside it.
TEST_F(frameOutputPlacesTest, AStoredRecordOutsideTheOutputFolderIsDroppedOnLoading) {
    fMakeDocument(headings({"one", "two"}), R"(style paragraph Body
  Macro <p>$DATA;</p>
style paragraph Heading1
  Macro <h1>$DATA;</h1>
  Options 0x0A
style page Default
  Macro <html>$DATA;</html>
  prop raz:extension html
)");
    bString error;
    ASSERT_TRUE(frameConvertAll(project, error)) << error.str();
    vdtExternFiles_Entry& pages = fixture.fDocument(1).ExternFiles().NewFiles();
    ASSERT_EQ(pages.aRows(), 3);
    const std::vector<std::string> names = {pages.fRecordAt(0)->RegFileInfo().basename().str(),
                                            pages.fRecordAt(1)->RegFileInfo().basename().str(),
                                            pages.fRecordAt(2)->RegFileInfo().basename().str()};
    const bFile out = mifmaketest::folder(fOut());
    const struct {
        int row;
        std::string path;
    } hostile[] = {{1, outside + "/proj-abs.html"}, {2, "sub/../../proj-up.html"}};
    for (const auto& h : hostile) {
        pages.fRecordAt(h.row)->RegFileInfo() = bFile(out, bPathType::eNative, h.path, "");
    }
    const std::string saved = fixture.scratch.root + "/project/p.vdt";
    bool openFailed = false;
    bool writeFailed = false;
    ASSERT_TRUE(vdtFileSet::fSaveToVDTFile(mifmaketest::file(saved), bFile::vdtFileSet70, project,
                                           openFailed, writeFailed));
    fs::remove_all(fOut());
    app.logged.clear();

    vdtFileSet* loaded = nullptr;
    bool attempted = false;
    vdtpObject::ConstructMessage status{};
    ASSERT_TRUE(
        vdtFileSet::fConstructFromFile(mifmaketest::file(saved), loaded, attempted, status));
    const std::unique_ptr<vdtFileSet> owned(loaded);
    vdtExternFiles_Entry& read = loaded->Files().Data().fAt(1).ExternFiles().NewFiles();
    EXPECT_NE(read.fRecordAt(0), nullptr);
    for (const auto& h : hostile) {
        EXPECT_EQ(read.fRecordAt(h.row), nullptr) << h.path;
    }
    EXPECT_TRUE(fLogged("1 The output file " + outside +
                        "/proj-abs.html stored in the project lies outside the project's "
                        "folders; it was dropped and is named again on the next generation."));
    EXPECT_EQ(app.logged.size(), 2u) << ::testing::PrintToString(fLog());

    ASSERT_TRUE(frameConvertAll(*loaded, error)) << error.str();
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_FALSE(fs::exists(fixture.scratch.root + "/proj-up.html"));
    // The pages are named again inside, in their order.
    ASSERT_EQ(read.aRows(), 3);
    for (int row = 0; row < 3; ++row) {
        ASSERT_NE(read.fRecordAt(row), nullptr);
        EXPECT_EQ(read.fRecordAt(row)->RegFileInfo().basename().str(),
                  names[static_cast<std::size_t>(row)]);
        EXPECT_TRUE(fs::exists(fOut(names[static_cast<std::size_t>(row)])));
    }
    EXPECT_NE(readAll(fOut(names[1])).find("<h1>one</h1>"), std::string::npos);
}

}  // namespace
