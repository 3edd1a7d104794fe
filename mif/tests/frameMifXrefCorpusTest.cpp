// Real MIF through the cross-reference path filter: FrameMaker writes the source file of a
// cross-reference to another document's paragraph as an empty string, so every file comes out
// byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "CorpusDir.h"
#include "app/bApp.h"
#include "filters/frameMifXref.h"
#include "frameApp.h"
#include "paths/bPathType.h"

namespace {

std::string sfRead(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(frameMifXrefCorpusTest, CopiesEveryFileByteForByte) {
    PAGESMITH_REQUIRE_CORPUS();
    bApp app("Fam", "Prod", "7.0");
    frameApp engine(vdtApp::eMainProgram);
    const std::filesystem::path out = std::filesystem::path(::testing::TempDir()) /
                                      ("mifxref_corpus_" + std::to_string(::getpid()) + ".mif");
    const bFile base(bPathType::eNative, "/proj/docs/ch1.fm", bString());
    int files = 0;
    for (const std::filesystem::path& file : pagesmithCorpusMifFiles()) {
        ++files;
        frameMifXref filter;
        EXPECT_TRUE(filter.fPassThru(bFile(bPathType::eNative, file.string(), bString()),
                                     bFile(bPathType::eNative, out.string(), bString()), base))
            << file;
        EXPECT_TRUE(sfRead(out) == sfRead(file)) << file;
    }
    std::filesystem::remove(out);
    EXPECT_GT(files, 0);
}

}  // namespace
