// Every MIF file FrameMaker wrote scans, and the scan inventories only what body text uses.
#include <gtest/gtest.h>

#include <filesystem>

#include "CorpusDir.h"
#include "ScanTestSupport.h"

namespace {

// Scans the MIF files of the corpus and checks the record and results a scan leaves in the
// fixture: every file must scan and give body paragraphs, and a table anchored only on reference
// pages must stay out of the styles.
class frameScanPassCorpusTest : public scantest::ScanPassTest {
  protected:
    bFile corpusFile(const std::string& path) {
        return bFile(bPathType::eNative, bString(path), bString());
    }
};

TEST_F(frameScanPassCorpusTest, EveryFileScans) {
    PAGESMITH_REQUIRE_CORPUS();
    int files = 0;
    for (const std::filesystem::path& file : pagesmithCorpusMifFiles()) {
        ++files;
        EXPECT_TRUE(scanFile(corpusFile(file.string()))) << file << ": " << error;
        EXPECT_GT(record().BodyParaOrder().entries(), 0u) << file;
    }
    // Keeps an empty corpus list from passing, as the loop would then check nothing.
    EXPECT_GT(files, 0);
}

TEST_F(frameScanPassCorpusTest, TablesAnchoredOnReferencePagesAreNotInventoried) {
    PAGESMITH_REQUIRE_CORPUS();
    ASSERT_TRUE(scanFile(corpusFile(pagesmithCorpusFile("Test02-v9.mif")))) << error;
    const vdtScan_Styles_Set& tables = results().Styles().Tables();
    EXPECT_TRUE(tables.fContains(bString("Format A")));
    EXPECT_FALSE(tables.fContains(bString("Mapping Table")));
}

}  // namespace
