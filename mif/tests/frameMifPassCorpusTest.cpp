// Real MIF through the one-page writer: every frame anchored in a paragraph line and the first
// tables of each file, one request after the other on one writer; a frame that the anchored
// frames do not hold gives no page. Each output holds one body page, the one written for the
// request, and its statements close as those of the document do.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "CorpusDir.h"
#include "app/bApp.h"
#include "filters/frameMifPass.h"
#include "paths/bPathType.h"

namespace {

namespace fs = std::filesystem;

std::string sfRead(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// How deep the statements stand at the end of the text: '<' opens, '>' closes, outside
// strings, comments and inset data.
int sfDepth(const std::string& text) {
    int depth = 0;
    bool lineStart = true;
    bool inset = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (lineStart && c == '=') {
            inset = text.compare(at, 9, "=EndInset") != 0;
        }
        lineStart = c == '\n';
        if (inset) {
            continue;
        }
        if (c == '`') {
            at = text.find('\'', at + 1);
        } else if (c == '#') {
            at = text.find('\n', at) - 1;
        } else if (c == '\\') {
            ++at;
        } else {
            depth += c == '<' ? 1 : c == '>' ? -1 : 0;
        }
        if (at == std::string::npos - 1 || at >= text.size()) {
            break;
        }
    }
    return depth;
}

std::size_t sfCount(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

// The ids that the statement `name` gives in the text, in order.
std::vector<int> sfIds(const std::string& text, const std::string& name) {
    std::vector<int> ids;
    const std::regex pattern("<" + name + " ([0-9]+)>");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
         it != std::sregex_iterator(); ++it) {
        ids.push_back(std::stoi((*it)[1].str()));
    }
    return ids;
}

TEST(frameMifPassCorpusTest, PutsEveryAnchoredFrameAndTableOnAPageOfItsOwn) {
    PAGESMITH_REQUIRE_CORPUS();
    bApp app("Fam", "Prod", "7.0");
    // The writer puts its reduced MIF beside the document: each document is copied first.
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("mifpass_corpus_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const bFile out(bPathType::eNative, (dir / "out.mif").string(), bString());
    int requests = 0;
    for (const std::filesystem::path& file : pagesmithCorpusMifFiles()) {
        const std::string document = sfRead(file);
        fs::copy_file(file, dir / "doc.mif", fs::copy_options::overwrite_existing);
        frameMifPass pass(bFile(bPathType::eNative, (dir / "doc.mif").string(), bString()));
        ASSERT_FALSE(pass.aFailed()) << file;
        std::vector<std::pair<frameMifPass::MIFToken, int>> asked;
        for (int id : sfIds(document, "AFrame")) {
            asked.emplace_back(frameMifPass::stAFrames, id);
        }
        // Every table is written the same way: a few of each file show it.
        const std::vector<int> tables = sfIds(document, "TblID");
        for (std::size_t at = 0; at < tables.size() && at < 3; ++at) {
            asked.emplace_back(frameMifPass::stTbls, tables[at]);
        }
        const std::size_t frames = document.find("<AFrames");
        const std::string anchored =
            frames == std::string::npos
                ? std::string()
                : document.substr(frames, document.find("# end of AFrames", frames) - frames);
        for (const auto& [kind, id] : asked) {
            ++requests;
            const bool held = kind == frameMifPass::stTbls ||
                              anchored.find("<ID " + std::to_string(id) + ">") != std::string::npos;
            ASSERT_EQ(pass.fPassThru(out, kind, id, bFloat(3.0), bFloat(2.0)), held)
                << file << " " << id;
            if (!held) {
                EXPECT_FALSE(fs::exists(dir / "out.mif"));
                continue;
            }
            const std::string page = sfRead(dir / "out.mif");
            EXPECT_EQ(sfCount(page, "<PageType BodyPage>"), 1u) << file << " " << id;
            EXPECT_EQ(sfDepth(page), sfDepth(document)) << file << " " << id;
            if (kind == frameMifPass::stAFrames) {
                EXPECT_NE(page.find("# Frame to print\n <Frame "), std::string::npos);
                EXPECT_NE(page.find("<ShapeRect 0\" 15.000000\" 3.000000\" 2.000000\">"),
                          std::string::npos)
                    << file << " " << id;
            }
        }
        EXPECT_FALSE(pass.fPassThru(out, frameMifPass::stTbls, 999999, bFloat(1.0), bFloat(1.0)));
    }
    fs::remove_all(dir);
    EXPECT_GT(requests, 0);
}

}  // namespace
