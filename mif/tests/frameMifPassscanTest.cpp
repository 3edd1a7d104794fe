// The one-page writer's copying scanner: lengths with their unit codes, a statement passed
// over after its token, and one name that opens different statements in different contexts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "CopyscanSteps.h"
#include "frameMifPassscan.h"

namespace {

using Steps = CopyscanSteps;

class frameMifPassscanTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mPath = ::testing::TempDir() + "mifpassscan_" + std::to_string(::getpid()) + ".mif";
    }
    void TearDown() override { std::filesystem::remove(mPath); }

    Steps fScan(const std::string& text, std::string* copy = nullptr) {
        return fCopyscanSteps<frameMifPassscan>(mPath, text, copy);
    }

    std::string mPath;
};

TEST_F(frameMifPassscanTest, ReadsLengthsWithTheirUnitCodes) {
    std::string copy;
    // A number without a unit is text; what followed it is read again.
    EXPECT_EQ(fScan("<Document <DPageSize 8.5\" 11,0 cm 7 x 7p .5pt 2\tmillimeter> <X 1>>", &copy),
              (Steps{{10, "<Document "},
                     {11, "<DPageSize "},
                     {3, "8.5"},
                     {frameMifPassscan::unInches, ""},
                     {3, "11,0"},
                     {frameMifPassscan::unCentimeters, ""},
                     {3, ".5"},
                     {frameMifPassscan::unPoints, ""},
                     {3, "2"},
                     {frameMifPassscan::unMillimeters, ""},
                     {6, ">"},
                     {6, " <X 1>>"},
                     {0, ""}}));
    EXPECT_EQ(copy, "<Document <DPageSize 8.5 11,0 7 x 7p .5 2> <X 1>>");
}

TEST_F(frameMifPassscanTest, KnowsTheStatementsOfItsTable) {
    // TblFormat is one statement in the catalog and another in a table; the number of columns
    // comes as text after its token, with no End of its own.
    EXPECT_EQ(fScan("<TblCatalog <TblFormat <TblTitlePgf1 <Pgf <PgfTag `T'>>>>>"
                    "<Tbls <Tbl <TblID 3> <TblFormat <TblAlignment Center>> <TblNumColumns 2> "
                    "<TblH>>>"),
              (Steps{{12, "<TblCatalog "},
                     {13, "<TblFormat "},
                     {14, "<TblTitlePgf1 "},
                     {15, "<Pgf "},
                     {6, "<PgfTag `T'>>"},
                     {6, ">"},
                     {6, ">"},
                     {6, ">"},
                     {26, "<Tbls "},
                     {27, ""},
                     {28, "<TblID "},
                     {2, "3"},
                     {29, "> <TblFormat "},
                     {30, "<TblAlignment "},
                     {6, "Center>"},
                     {6, ">"},
                     {32, " "},
                     {6, "2> <TblH>>"},
                     {6, ">"},
                     {0, ""}}));
    // An inner frame is text; the anchored frame's own statements are known.
    EXPECT_EQ(fScan("<AFrames <Frame <ID 4> <Frame <ID 9>> <TextLine <Font <FTag `F'>>>>>"
                    "<TextFlow <Para <ParaLine <TextRectID 20>>>>"),
              (Steps{{16, "<AFrames "},
                     {17, ""},
                     {18, "<ID "},
                     {2, "4"},
                     {24, "> <Frame <ID 9>> <TextLine "},
                     {25, "<Font "},
                     {6, "<FTag `F'>>"},
                     {6, ">"},
                     {6, ">"},
                     {6, ">"},
                     {34, ""},
                     {35, "<Para "},
                     {36, "<ParaLine "},
                     {37, "<TextRectID "},
                     {2, "20"},
                     {6, ">>"},
                     {6, ">"},
                     {6, ">"},
                     {0, ""}}));
}

}  // namespace
