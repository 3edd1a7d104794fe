// The preparation filter's copying scanner: openings whose name is not kept, numbers and
// keywords outside the text buffer, and inner frames nested beyond the start-state stack.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "CopyscanSteps.h"
#include "frameMifPrepscan.h"

namespace {

using Steps = CopyscanSteps;

// Each step pairs a token with the text that came with it, so a test checks both what the scanner
// recognised and which characters it handed over with it.
class frameMifPrepscanTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mPath = ::testing::TempDir() + "mifprepscan_" + std::to_string(::getpid()) + ".mif";
    }
    // Removing a path that does not exist is no error, so this also holds for a test that wrote no
    // file.
    void TearDown() override { std::filesystem::remove(mPath); }

    // Pass `copy` to get the copied output as well; with null only the steps are returned.
    Steps fScan(const std::string& text, std::string* copy = nullptr) {
        return fCopyscanSteps<frameMifPrepscan>(mPath, text, copy);
    }

    std::string mPath;
};

TEST_F(frameMifPrepscanTest, KeepsOpeningsAndValuesAsItsTableSays) {
    // The Page opening arrives with empty text while PageType keeps its own. The ID's digits stay
    // as written, 0012, and the keyword's code follows its text as a separate step.
    EXPECT_EQ(fScan("<Page <PageType BodyPage> <TextRect <ID 0012>>>"),
              (Steps{{24, ""},
                     {25, "<PageType "},
                     {4, "BodyPage"},
                     {frameMifPrepscan::kwBodyPage, ""},
                     {27, "> <TextRect "},
                     {28, "<ID "},
                     {2, "0012"},
                     {6, ">>"},
                     {6, ">"},
                     {0, ""}}));
    // A word that is no page type gives 0 where BodyPage gives its keyword code. Scanning goes on
    // after it, so this first 0 does not mean the end of the input.
    EXPECT_EQ(fScan("<Page\n<PageType yes>>"),
              (Steps{{24, ""}, {25, "<PageType "}, {4, "yes"}, {0, ""}, {6, ">>"}, {0, ""}}));
    // The string's text still carries its closing quote, and the opening of PgfNumString is not
    // kept.
    EXPECT_EQ(fScan("<TextFlow <Para <PgfNumString `A.'> <ParaLine <TextRectID 13> <ATbl 1>>>>"),
              (Steps{{29, ""},
                     {30, "<Para "},
                     {31, ""},
                     {5, "A.'"},
                     {32, "> <ParaLine "},
                     {33, "<TextRectID "},
                     {2, "13"},
                     {35, "> <ATbl "},
                     {2, "1"},
                     {6, ">>"},
                     {6, ">"},
                     {6, ">"},
                     {0, ""}}));
    // Table paragraphs know AFrame and ATbl, not TextRectID.
    EXPECT_EQ(fScan("<Tbls <Tbl <TblID 1> <TblBody <Row <Cell <CellContent <Para <ParaLine "
                    "<TextRectID 2> <AFrame 3>>>>>>>>>"),
              (Steps{{11, "<Tbls "},
                     {12, "<Tbl "},
                     {13, "<TblID "},
                     {2, "1"},
                     {17, "> <TblBody "},
                     {19, "<Row "},
                     {20, "<Cell "},
                     {21, "<CellContent "},
                     {30, "<Para "},
                     {32, "<ParaLine "},
                     {34, "<TextRectID 2> <AFrame "},
                     {2, "3"},
                     {6, ">>"},
                     {6, ">"},
                     {6, ">"},
                     {6, ">"},
                     {6, ">"},
                     {6, ">"},
                     {6, ">"},
                     {6, ">"},
                     {0, ""}}));
}

TEST_F(frameMifPrepscanTest, CopiesInnerFramesBeyondTheStackAsText) {
    std::string nested = "<AFrames <Frame <ID 1>";
    for (int depth = 0; depth < 40; ++depth) {
        nested += " <Frame <TextRect <ID 7>>";
    }
    // The 41 brackets close the 40 inner frames and the anchored one; the next closes AFrames.
    nested += std::string(41, '>') + ">\n<AFrames <Frame <ID 2>>>\n";
    std::string copy;
    Steps steps = fScan(nested, &copy);
    EXPECT_EQ(copy, nested);
    int frames = 0;
    for (const auto& [token, text] : steps) {
        frames += token == frameMifPrepscan::stFrame ? 1 : 0;
    }
    // The stack holds AFrames, the anchored frame and the inner frames below them up to its
    // size, with room left for a TextRect and its ID; the second AFrames is read as one.
    EXPECT_LT(frames, 42);
    EXPECT_GE(frames, frameMifCopyscan::kStackSize - 2);
    ASSERT_GE(steps.size(), 7u);
    // The second AFrames ends the input with seven steps: AFrames, Frame, ID, the number, two ends
    // and the final 0. Finding it there shows that the scanner was back at its outer level.
    EXPECT_EQ(steps[steps.size() - 7].first, frameMifPrepscan::stAFrames);
}

}  // namespace
