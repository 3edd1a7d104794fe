// The generation road with documents given as MIF, with no X display: pagegen --link makes their
// MIF itself and never starts FrameMaker, which a "maker" first on PATH would show.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "E2eTestSupport.h"

namespace {

class DirectRoad : public e2etest::E2eTest {
  protected:
    void SetUp() override {
        E2eTest::SetUp();
        fakeprog::writeScript(bin + "/maker", fakeprog::logRunText(path("maker.log")));
    }
    // No display, and the logging "maker" first on PATH.
    std::string fNoDisplay() const {
        return "unset DISPLAY; export PATH=" + tooltest::shellWord(bin) + ":\"$PATH\";";
    }
    void fExpectNoMaker() const { EXPECT_TRUE(fakeprog::readRuns(path("maker.log")).empty()); }
    // The report from its list of files on.
    static std::string fFilesOn(const std::string& report) {
        const std::size_t files = report.find("--- files\n");
        return files == std::string::npos ? report : report.substr(files);
    }
    // The fixture's documents added where they lie: two temporary MIFs, nothing in docs/, and
    // the same pages and list of files as the copying form gives; FrameMaker never runs.
    void fExpectPagesOfCopies(const char* name) {
        const e2etest::Fixture fixture = e2etest::readFixture(name);
        const tooltest::ToolRun linked = fRunFixture(fixture, fNoDisplay());
        EXPECT_EQ(fTemporaryMifs().size(), 2u);
        EXPECT_TRUE(std::filesystem::is_empty(project + "/docs"));

        e2etest::Fixture copied = fixture;
        copied.words.erase(std::find(copied.words.begin(), copied.words.end(), "--link"));
        const tooltest::ToolRun copies = fPagegen(copied, {}, fNoDisplay());
        EXPECT_EQ(fFilesOn(linked.output), fFilesOn(copies.output));
        EXPECT_FALSE(std::filesystem::is_empty(project + "/docs"));
        fExpectNoMaker();
    }
    // The MIF files in the project's temporary folder.
    std::vector<std::string> fTemporaryMifs() const {
        std::vector<std::string> found;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(project + "/tmp", error)) {
            if (entry.path().extension() == ".mif") {
                found.push_back(entry.path().filename().string());
            }
        }
        return found;
    }
};

TEST_F(DirectRoad, MifDocumentsWhereTheyLieGiveThePagesOfTheirCopies) {
    fExpectPagesOfCopies("own-documents");
}

TEST_F(DirectRoad, CorpusMifDocumentsWhereTheyLieGiveThePagesOfTheirCopies) {
    PAGESMITH_REQUIRE_CORPUS();
    fExpectPagesOfCopies("mif-documents");
}

TEST_F(DirectRoad, AMifBookGeneratesItsComponentsInBookOrder) {
    fRunFixture(e2etest::readFixture("mif-book"), fNoDisplay());
    fExpectNoMaker();
}

// Conditions to set are FrameMaker's to set, even in MIF; without a display it cannot be
// reached, and each MIF document goes on as it is: the settings hide what it shows, a section
// they hide whole begins no page file, and what the MIF holds hidden out of its flows stays
// hidden, each said in the log.
TEST_F(DirectRoad, ConditionSettingsApplyToTheMifAsItIsWithoutFrameMaker) {
    for (const char* name : {"own-conditions-unreachable", "own-conditions-split"}) {
        SCOPED_TRACE(name);
        fRunFixture(e2etest::readFixture(name), fNoDisplay());
    }
    fExpectNoMaker();
}

// Cross-reference formats that differ between chapters given as MIF are reported, never set:
// every page is written, for Generate All and for one chapter alone.
TEST_F(DirectRoad, DifferingCrossReferenceFormatsKeepTheTextTheirMifHolds) {
    fRunFixture(e2etest::readFixture("mif-xref-formats"), fNoDisplay());
    fExpectNoMaker();
}

// What FrameMaker would have done before saving the MIF: variables expanded from the
// document's own catalog, hidden text withheld.
TEST_F(DirectRoad, VariablesExpandAndHiddenTextIsWithheld) {
    for (const char* name : {"mif-variables", "mif-hidden-text"}) {
        SCOPED_TRACE(name);
        fRunFixture(e2etest::readFixture(name), fNoDisplay());
    }
    fExpectNoMaker();
}

// Tables are block content of the writer's: each reaches the page, whatever its format.
TEST_F(DirectRoad, TablesReachThePageWhateverTheirFormat) {
    fRunFixture(e2etest::readFixture("mif-tables"), fNoDisplay());
    fExpectNoMaker();
}

// Tables no page shows are passed over unread, and the paragraphs after them find what their
// reading would have left behind.
TEST_F(DirectRoad, TablesNoPageShowsLeaveWhatTheirReadingWould) {
    fRunFixture(e2etest::readFixture("mif-reference-tables"), fNoDisplay());
    fExpectNoMaker();
}

// Links out of a chapter: a web address reaches its style as the address, and a chapter named
// as FrameMaker saw it (b.fm) is found as the project's MIF of that name.
TEST_F(DirectRoad, LinksReachWebAddressesAndChaptersGivenAsMif) {
    for (const char* name : {"mif-url-links", "mif-chapter-links"}) {
        SCOPED_TRACE(name);
        fRunFixture(e2etest::readFixture(name), fNoDisplay());
    }
    fExpectNoMaker();
}

// Images by reference: named as the files they refer to, and named in the log when the page
// refers to a file that is not there.
TEST_F(DirectRoad, ImagesByReferenceKeepTheirNamesAndAreReportedWhenMissing) {
    fRunFixture(e2etest::readFixture("mif-images-by-reference"), fNoDisplay());
    fExpectNoMaker();
}

// A frame that shows one EPS graphic and nothing else is made into its image without
// FrameMaker.
TEST_F(DirectRoad, AFrameOfOneEpsGraphicIsMadeWithoutFrameMaker) {
    fRunFixture(e2etest::readFixture("mif-eps-frames"), fNoDisplay());
    fExpectNoMaker();
}

// A frame of drawn objects, with or without imported graphics, is drawn from the MIF without
// FrameMaker; one with a text column still needs FrameMaker's print.
TEST_F(DirectRoad, AFrameOfDrawnObjectsIsDrawnWithoutFrameMaker) {
    fRunFixture(e2etest::readFixture("mif-drawn-frames"), fNoDisplay());
    fExpectNoMaker();
}

// So is a frame that shows one raster image copied into the document.
TEST_F(DirectRoad, AFrameOfOneCopiedInImageIsMadeWithoutFrameMaker) {
    fRunFixture(e2etest::readFixture("mif-raster-frames"), fNoDisplay());
    fExpectNoMaker();
}

TEST_F(DirectRoad, CorpusAFrameOfOneCopiedInImageIsMadeWithoutFrameMaker) {
    PAGESMITH_REQUIRE_CORPUS();
    fRunFixture(e2etest::readFixture("mif-test03-raster"), fNoDisplay());
    fExpectNoMaker();
}

TEST_F(DirectRoad, CorpusVariablesOnlyFrameMakerFillsInAreNamedOnce) {
    PAGESMITH_REQUIRE_CORPUS();
    fRunFixture(e2etest::readFixture("mif-variables-corpus"), fNoDisplay());
    fExpectNoMaker();
}

TEST_F(DirectRoad, CorpusConditionSettingsApplyToTheMifAsItIsWithoutFrameMaker) {
    PAGESMITH_REQUIRE_CORPUS();
    for (const char* name : {"mif-conditions-unreachable", "mif-markers"}) {
        SCOPED_TRACE(name);
        fRunFixture(e2etest::readFixture(name), fNoDisplay());
    }
    fExpectNoMaker();
}

}  // namespace
