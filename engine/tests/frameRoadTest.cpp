// The generation road's control flow over a small project, with steps that record their calls:
// the order of the stages, what ends them, what is logged, the progress and status reports, the
// work flags and the convert-all flag.
#include <gtest/gtest.h>
#include <utime.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "RoadTestSupport.h"
#include "files/bOfstream.h"

namespace {

using roadtest::kCancelled;

class Road : public ::testing::Test {
  protected:
    roadtest::App app;
    roadtest::FakeSteps steps{app};
    roadtest::Project fixture{{"a.mif", "b.mif", "c.mif"}};
    vdtFileSet& project = fixture.project;
    bString error{"old"};

    // The log as (level, text) with every time made "T".
    std::vector<std::pair<int, std::string>> fLog() const {
        static const std::regex time(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)");
        std::vector<std::pair<int, std::string>> log;
        for (const auto& [level, text] : app.logged) {
            log.emplace_back(level, std::regex_replace(text, time, "T"));
        }
        return log;
    }
};

const std::pair<int, std::string> kBegan{0, "Generate All began at T."};
const std::pair<int, std::string> kFinished{0, "Generate All finished at T."};

TEST_F(Road, AProjectWithoutDocumentsGeneratesNothing) {
    roadtest::Project empty;
    EXPECT_TRUE(frameConvertAll(empty.project, error));
    EXPECT_EQ(fLog(), (std::vector{kBegan, kFinished}));
    EXPECT_TRUE(frameUpdateAllScan(empty.project, error));
    EXPECT_TRUE(framePreConvertAll(empty.project, error));
    EXPECT_TRUE(steps.calls.empty());
    app.fExpectBalanced();
}

TEST_F(Road, AFailingConversionEndsGenerateAll) {
    steps.failures[{"convert", 2}] = "boom";
    EXPECT_FALSE(frameConvertAll(project, error));
    EXPECT_EQ(error, "boom");
    EXPECT_EQ(fLog(), (std::vector{kBegan, {2, "boom"}, kFinished}));
    EXPECT_EQ(app.clears, 1);
    EXPECT_EQ(steps.fRows("scan"), (std::vector{1, 2, 3}));
    EXPECT_EQ(steps.fRows("preconvert"), (std::vector{1, 2, 3}));
    EXPECT_EQ(steps.fRows("convert"), (std::vector{1, 2}));
    // Scans come first, then pre-conversions, then conversions.
    EXPECT_EQ(steps.calls[3].kind, "preconvert");
    EXPECT_EQ(steps.calls[6].status,
              "The application is generating output for a.mif.  Please wait...");
    EXPECT_EQ(steps.calls[0].status, "The application is scanning a.mif.  Please wait...");
    EXPECT_EQ(steps.calls[4].status, "The application is scanning b.mif.  Please wait...");
    for (const roadtest::Call& call : steps.calls) {
        EXPECT_TRUE(call.convertAll) << call.kind << call.row;
        // The stages' level, the documents' level and the document's own level.
        EXPECT_EQ(call.depth, 3) << call.kind << call.row;
    }
    EXPECT_FALSE(frameConvertAllInProgress());
    app.fExpectBalanced();

    // One document: every document brought up to date, only that one converted, no 4006 or
    // 4008, and no Generate All in progress for the pass.
    steps.failures.clear();
    steps.calls.clear();
    EXPECT_TRUE(frameConvert(project, bInt(2), error));
    EXPECT_EQ(error, "");
    EXPECT_TRUE(app.logged.empty());
    EXPECT_EQ(app.clears, 2);
    // No document has a temporary MIF, so each is scanned, and so pre-converted, again.
    EXPECT_EQ(steps.fRows("scan"), (std::vector{1, 2, 3}));
    EXPECT_EQ(steps.fRows("preconvert"), (std::vector{1, 2, 3}));
    EXPECT_EQ(steps.fRows("convert"), (std::vector{2}));
    for (const roadtest::Call& call : steps.calls) {
        EXPECT_FALSE(call.convertAll) << call.kind << call.row;
    }
    app.fExpectBalanced();
}

// Each scan marks every document for pre-conversion again, as the reconciliation after a real
// scan does, so every document is pre-converted; one whose flag is clear is passed over.
TEST_F(Road, PreConversionFollowsTheFlag) {
    fixture.fSetAllCurrent();
    fixture.fDocument(2).fSetNeedsConvertScan(true);
    bool converted = true;
    EXPECT_TRUE(framePreConvertFile(project, bInt(1), converted, error));
    EXPECT_FALSE(converted);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(framePreConvertAll(project, error));
    EXPECT_EQ(steps.fRows("preconvert"), (std::vector{2}));
    EXPECT_FALSE(fixture.fDocument(2).aNeedsConvertScan());

    steps.calls.clear();
    bool scanned = false;
    EXPECT_TRUE(frameUpdateScan(project, bInt(3), scanned, error));
    EXPECT_TRUE(scanned);
    EXPECT_TRUE(framePreConvertAll(project, error));
    EXPECT_EQ(steps.fRows("preconvert"), (std::vector{1, 2, 3}));

    steps.failures[{"preconvert", 2}] = "no plan";
    for (int row = 1; row < fixture.fRows(); ++row) {
        fixture.fDocument(row).fSetNeedsConvertScan(true);
    }
    EXPECT_FALSE(framePreConvertFile(project, bInt(2), converted, error));
    EXPECT_FALSE(converted);
    EXPECT_EQ(error, "no plan");
    EXPECT_TRUE(fixture.fDocument(2).aNeedsConvertScan());
    app.fExpectBalanced();
}

// A valid temporary MIF of a document that needs no scan is only reconciled; one older than its
// document is removed and the document scanned.
TEST_F(Road, AValidTemporaryMifIsReusedAndAStaleOneRemoved) {
    fixture.fSetAllCurrent();
    vdtFile& document = fixture.fDocument(1);
    const std::string temp = fixture.scratch.fWrite("project/tmp/a.mif", "<MIFFile 2015>\n");
    const utimbuf older{1000000000, 1000000000};
    const utimbuf newer{1100000000, 1100000000};
    ASSERT_EQ(utime(document.FileInfo().aAbsPath().data(), &older), 0);
    ASSERT_EQ(utime(temp.c_str(), &newer), 0);
    document.TempFile() = mifmaketest::file(temp);
    document.fSetNeedsSync(true);

    bool scanned = true;
    EXPECT_TRUE(frameUpdateScan(project, bInt(1), scanned, error));
    EXPECT_FALSE(scanned);
    EXPECT_EQ(error, "");
    EXPECT_FALSE(document.aNeedsSync());
    EXPECT_TRUE(steps.calls.empty());
    EXPECT_TRUE(app.statuses.empty());

    ASSERT_EQ(utime(document.FileInfo().aAbsPath().data(), &newer), 0);
    ASSERT_EQ(utime(temp.c_str(), &older), 0);
    document.TempFile() = mifmaketest::file(temp);
    steps.onCall = [&](const roadtest::Call&) { EXPECT_FALSE(std::filesystem::exists(temp)); };
    EXPECT_TRUE(frameUpdateScan(project, bInt(1), scanned, error));
    EXPECT_TRUE(scanned);
    EXPECT_FALSE(document.aNeedsScan());
    EXPECT_FALSE(std::filesystem::exists(temp));
    EXPECT_EQ(steps.fRows("scan"), (std::vector{1}));

    // A failing scan leaves the document to be scanned again, with the reader's text.
    steps.failures[{"scan", 1}] = "unreadable";
    document.fSetNeedsScan(true);
    EXPECT_FALSE(frameUpdateScan(project, bInt(1), scanned, error));
    EXPECT_FALSE(scanned);
    EXPECT_EQ(error, "unreadable");
    EXPECT_TRUE(document.aNeedsScan());
    app.fExpectBalanced();
}

// Generating one document brings the others up to date first, and a failing scan of another
// document stops it.
TEST_F(Road, OneDocumentStopsAtAFailingScanOfAnother) {
    steps.failures[{"scan", 1}] = "bad scan";
    EXPECT_FALSE(frameConvert(project, bInt(2), error));
    EXPECT_EQ(error, "bad scan");
    EXPECT_EQ(fLog(), (std::vector<std::pair<int, std::string>>{{2, "bad scan"}}));
    EXPECT_EQ(steps.fRows("scan"), (std::vector{1}));
    EXPECT_TRUE(steps.fRows("convert").empty());
    app.fExpectBalanced();
}

TEST_F(Road, CancelEndsEveryEntryWithTheCancelText) {
    // During row 2's conversion, which succeeds: row 3 is not converted.
    steps.aborts[{"convert", 2}] = true;
    EXPECT_FALSE(frameConvertAll(project, error));
    EXPECT_EQ(error, kCancelled);
    EXPECT_EQ(fLog(), (std::vector{kBegan, {2, kCancelled}, kFinished}));
    EXPECT_EQ(steps.fRows("convert"), (std::vector{1, 2}));
    app.fExpectBalanced();

    // Between the stages: after the last scan, before any pre-conversion.
    steps.aborts = {{{"scan", 3}, true}};
    steps.calls.clear();
    EXPECT_FALSE(frameConvertAll(project, error));
    EXPECT_EQ(error, kCancelled);
    EXPECT_EQ(fLog(), (std::vector{kBegan, {2, kCancelled}, kFinished}));
    EXPECT_TRUE(steps.fRows("preconvert").empty());
    app.fExpectBalanced();

    // At frameUpdateScan's own poll before it scans row 2, inside frameUpdateAllScan's level.
    steps.aborts.clear();
    steps.calls.clear();
    for (int row = 1; row < fixture.fRows(); ++row) {
        fixture.fDocument(row).fSetNeedsScan(true);
    }
    app.abortWhen = [&] { return app.depth == 2 && steps.calls.size() == 1; };
    error = "old";
    EXPECT_FALSE(frameUpdateAllScan(project, error));
    EXPECT_EQ(error, kCancelled);
    EXPECT_EQ(steps.fRows("scan"), (std::vector{1}));
    app.fExpectBalanced();

    // The same poll in frameUpdateScan alone.
    app.abortWhen = [] { return true; };
    bool scanned = true;
    EXPECT_FALSE(frameUpdateScan(project, bInt(2), scanned, error));
    EXPECT_FALSE(scanned);
    EXPECT_EQ(error, kCancelled);
    EXPECT_TRUE(fixture.fDocument(2).aNeedsScan());

    // framePreConvertAll polls before each row.
    EXPECT_FALSE(framePreConvertAll(project, error));
    EXPECT_EQ(error, kCancelled);
    EXPECT_EQ(steps.fRows("scan"), (std::vector{1}));
    EXPECT_TRUE(steps.fRows("preconvert").empty());
    app.fExpectBalanced();
}

// Row 0 holds the defaults, and past the last row there is no document: nothing runs.
TEST_F(Road, RowsWithoutADocumentAreRefused) {
    bool ran = true;
    for (int row : {0, 4, -1}) {
        error = "old";
        EXPECT_FALSE(frameConvert(project, bInt(row), error)) << row;
        EXPECT_EQ(error, "");
        error = "old";
        EXPECT_FALSE(frameUpdateScan(project, bInt(row), ran, error)) << row;
        EXPECT_EQ(error, "");
        error = "old";
        EXPECT_FALSE(framePreConvertFile(project, bInt(row), ran, error)) << row;
        EXPECT_EQ(error, "");
    }
    EXPECT_TRUE(steps.calls.empty());
    EXPECT_EQ(app.opened, 0);
    EXPECT_EQ(app.clears, 0);
}

// Within Generate All a file's status is read once: a page made behind the system's back stays
// missing for the generation until the generation itself writes a file, and once Generate All
// has ended nothing of what it read is left.
TEST_F(Road, GenerateAllReadsAStatusOnceUntilItWritesAFile) {
    const auto exists = [](const std::string& path) {
        return !mifmaketest::file(path).aNotFound();
    };
    const std::string target = fixture.scratch.root + "/project/out/target.html";
    std::vector<bool> seen;
    steps.onCall = [&](const roadtest::Call& call) {
        if (call.kind != "convert" || call.row != 1) {
            return;
        }
        seen.push_back(exists(target));
        std::ofstream(target) << "made elsewhere";
        seen.push_back(exists(target));
        bOfstream page;
        ASSERT_TRUE(page.fOpen(mifmaketest::file(fixture.scratch.root + "/project/out/a.html")));
        page.fWrite(bString("page"));
        page.fClose();
        seen.push_back(exists(target));
    };
    EXPECT_TRUE(frameConvertAll(project, error));
    EXPECT_EQ(seen, (std::vector{false, false, true}));

    const std::string later = fixture.scratch.root + "/project/out/later.html";
    EXPECT_FALSE(exists(later));
    std::ofstream(later) << "made after";
    EXPECT_TRUE(exists(later));
}

}  // namespace
