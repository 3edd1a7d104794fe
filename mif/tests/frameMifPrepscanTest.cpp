// The preparation filter's copying scanner: openings whose name is not kept, numbers and
// keywords outside the text buffer, and inner frames nested beyond the start-state stack.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "frameMifPrepscan.h"

namespace {

using Steps = std::vector<std::pair<int, std::string>>;

class frameMifPrepscanTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mPath = ::testing::TempDir() + "mifprepscan_" + std::to_string(::getpid()) + ".mif";
    }
    void TearDown() override { std::filesystem::remove(mPath); }

    // Each token with the value's lexeme (numbers, keywords, strings) or else the text buffer
    // as it stands at the token; the text buffer is cleared after each.
    Steps fScan(const std::string& text, std::string* copy = nullptr) {
        std::ofstream(mPath, std::ios::binary) << text;
        frameMifPrepscan scanner;
        EXPECT_TRUE(scanner.BeginFile(mPath.c_str()));
        Steps steps;
        int token;
        do {
            token = scanner.getNext();
            EXPECT_LE(scanner.aDepth(), frameMifCopyscan::kStackSize);
            bool value = token == frameMifPrepscan::tkNumber ||
                         token == frameMifPrepscan::tkString ||
                         token == frameMifPrepscan::tkKeyword;
            std::string text(value ? scanner.rere().view() : scanner.aText().view());
            steps.emplace_back(token, text);
            if (copy != nullptr) {
                copy->append(scanner.aText().view());
                if (value) {
                    copy->append(scanner.rere().view());
                }
            }
            scanner.fClearText();
            if (token == frameMifPrepscan::tkKeyword) {
                steps.emplace_back(scanner.getNext(), "");
            }
        } while (token != frameMifPrepscan::tkEndOfInput);
        return steps;
    }

    std::string mPath;
};

TEST_F(frameMifPrepscanTest, KeepsOpeningsAndValuesAsItsTableSays) {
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
    EXPECT_EQ(fScan("<Page\n<PageType yes>>"),
              (Steps{{24, ""}, {25, "<PageType "}, {4, "yes"}, {0, ""}, {6, ">>"}, {0, ""}}));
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
    EXPECT_EQ(steps[steps.size() - 7].first, frameMifPrepscan::stAFrames);
}

}  // namespace
