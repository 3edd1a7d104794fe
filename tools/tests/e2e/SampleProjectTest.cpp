// The sample that run.sh installs: mksample makes the template and the project from the
// repository's samples/ folder into a new root, the project window's Generate All writes one
// HTML page per document that an HTML parser reads without an error, and a project its user
// changed is never written again. The help pages hold a section for every help topic.
#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "ToolRun.h"

namespace {

const std::string kSamples = std::string(PAGESMITH_SOURCE_DIR) + "/samples";

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An HTML document read by libxml2, with the parser's errors and warnings counted.
class ParsedPage {
  public:
    explicit ParsedPage(const std::string& path) {
        const std::string bytes = readAll(path);
        htmlParserCtxtPtr context = htmlNewParserCtxt();
        if (context == nullptr) {
            return;
        }
        document_ = htmlCtxtReadMemory(context, bytes.data(), static_cast<int>(bytes.size()),
                                       path.c_str(), "UTF-8", HTML_PARSE_NONET);
        error_ = context->errNo;
        if (const xmlError* last = xmlCtxtGetLastError(context); last && last->message) {
            problem_ = last->message;
        }
        htmlFreeParserCtxt(context);
    }
    ~ParsedPage() { xmlFreeDoc(document_); }
    ParsedPage(const ParsedPage&) = delete;
    ParsedPage& operator=(const ParsedPage&) = delete;

    bool read() const { return document_ != nullptr; }
    // The parser's last error code, 0 when there was none; its message.
    int error() const { return error_; }
    const std::string& problem() const { return problem_; }

    // The text of the first element named `name`, empty when there is none.
    std::string firstText(const char* name) const { return textOf(find(root(), name)); }
    // The element whose id is `id`, as its element name; empty when there is none.
    std::string elementWithId(const std::string& id) const {
        const xmlNode* found = findId(root(), id);
        return found != nullptr ? reinterpret_cast<const char*>(found->name) : "";
    }

  private:
    const xmlNode* root() const {
        return document_ != nullptr ? xmlDocGetRootElement(document_) : nullptr;
    }
    static const xmlNode* find(const xmlNode* node, const char* name) {
        for (; node != nullptr; node = node->next) {
            if (node->type == XML_ELEMENT_NODE &&
                xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0) {
                return node;
            }
            if (const xmlNode* below = find(node->children, name)) {
                return below;
            }
        }
        return nullptr;
    }
    static const xmlNode* findId(const xmlNode* node, const std::string& id) {
        for (; node != nullptr; node = node->next) {
            if (node->type == XML_ELEMENT_NODE) {
                xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>("id"));
                const bool same = value != nullptr && id == reinterpret_cast<const char*>(value);
                xmlFree(value);
                if (same) {
                    return node;
                }
            }
            if (const xmlNode* below = findId(node->children, id)) {
                return below;
            }
        }
        return nullptr;
    }
    static std::string textOf(const xmlNode* node) {
        if (node == nullptr) {
            return "";
        }
        xmlChar* text = xmlNodeGetContent(node);
        std::string out = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        xmlFree(text);
        return out;
    }

    htmlDocPtr document_ = nullptr;
    int error_ = 0;
    std::string problem_;
};

tooltest::ToolRun makeSample(const std::string& root) {
    return tooltest::runTool("mksample",
                             {kSamples + "/sample.desc", root, kSamples + "/docs/welcome.mif",
                              kSamples + "/docs/generating.mif"});
}

class SampleProject : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!tooltest::built("mksample") || !tooltest::built("guiprobe")) {
            GTEST_SKIP() << "mksample or guiprobe is not built";
        }
        ASSERT_FALSE(scratch.path().empty());
    }
    std::string project() const { return scratch / "root/projects/Sample/Sample.vdt"; }

    ScratchFolder scratch{"sample"};
};

}  // namespace

TEST_F(SampleProject, GeneratesAValidPagePerDocumentThroughTheTree) {
    const tooltest::ToolRun made = makeSample(scratch / "root");
    ASSERT_EQ(made.status, 0) << made.output;
    EXPECT_EQ(made.output, "template " + scratch / "root/templates/Sample/Sample.vdt\nproject " +
                               project() + "\n");
    // The template's descriptions, in the four languages the launcher looks for.
    for (const char* name : {"readme.txt", "readme.de.txt", "readme.fr.txt", "readme.ja.txt"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(scratch / "root/templates/Sample/Support/" +
                                                     std::string(name)))
            << name;
    }

    const tooltest::ToolRun run =
        tooltest::runTool("guiprobe",
                          {"--home", scratch / "home", "tree", project(), "generate",
                           "FrameMaker and Generated Files"},
                          "DISPLAY= ZUVEZIZUDEZ=" + tooltest::shellWord(scratch / "root"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("message"), std::string::npos) << run.output;

    const std::string output = scratch / "root/projects/Sample/Output/";
    const struct {
        const char* page;
        const char* heading;
    } pages[] = {
        {"welcome.html", "Welcome to the sample project"},
        {"generating.html", "Generating the pages"},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.page);
        const ParsedPage parsed(output + page.page);
        ASSERT_TRUE(parsed.read());
        EXPECT_EQ(parsed.error(), 0) << parsed.problem();
        EXPECT_EQ(parsed.firstText("h1"), page.heading);
        // The page's first heading names it, before the project.
        EXPECT_EQ(parsed.firstText("title"), std::string(page.heading) + " - Sample");
    }
    // The welcome page holds the list, the table, the link to the other page's heading by the
    // id that heading carries, and the bold and italic the writer set in place, each closed
    // where the run ends; the linked stylesheet was copied beside the pages.
    const std::string welcome = readAll(output + "welcome.html");
    for (const char* part : {"<ul>\n<li id=\"104\">", "<table>", "<a href=\"generating.html#201\">",
                             "made <b>bold</b> or <i>italic</i> in place."}) {
        EXPECT_NE(welcome.find(part), std::string::npos) << part << "\n" << welcome;
    }
    const std::string generating = readAll(output + "generating.html");
    EXPECT_NE(generating.find("<h1 id=\"201\">"), std::string::npos) << generating;
    EXPECT_TRUE(std::filesystem::is_regular_file(output + "sample.css"));
}

TEST_F(SampleProject, AProjectThatExistsIsKeptByteForByte) {
    ASSERT_EQ(makeSample(scratch / "root").status, 0);
    // The user's own bytes, as after a change and a save.
    std::ofstream(project(), std::ios::binary | std::ios::app) << "the user's change";
    const std::string before = readAll(project());
    const std::string docs = scratch / "root/projects/Sample/docs/welcome.mif";
    std::ofstream(docs, std::ios::binary | std::ios::app) << "# the user's line\n";
    const std::string document = readAll(docs);

    const tooltest::ToolRun again = makeSample(scratch / "root");
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_NE(again.output.find("project " + project() + " kept\n"), std::string::npos)
        << again.output;
    EXPECT_EQ(readAll(project()), before);
    EXPECT_EQ(readAll(docs), document);
}

TEST_F(SampleProject, BadArgumentsAreReported) {
    const struct {
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        {{kSamples + "/sample.desc", scratch / "root"}, 2},
        {{kSamples + "/sample.desc", scratch / "root", scratch / "missing.mif"}, 1},
        {{scratch / "missing.desc", scratch / "root", kSamples + "/docs/welcome.mif"}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tooltest::runTool("mksample", c.arguments).status, c.status)
            << c.arguments.back();
    }
    EXPECT_FALSE(std::filesystem::exists(project()));
}

TEST(HelpPages, EachLanguageHasASectionPerTopic) {
    const char* const topics[] = {"launcher", "projwiz1",    "projwiz2", "projwiz3", "projwiz4",
                                  "mappings", "preferences", "add_file", "rearrange"};
    for (const char* language : {"en", "de", "fr", "ja"}) {
        SCOPED_TRACE(language);
        const ParsedPage page(std::string(PAGESMITH_SOURCE_DIR) + "/resources/helpdocs/" +
                              language + "/vmhelp.htm");
        ASSERT_TRUE(page.read());
        EXPECT_EQ(page.error(), 0) << page.problem();
        for (const char* topic : topics) {
            EXPECT_EQ(page.elementWithId(topic), "div") << topic;
        }
    }
}
