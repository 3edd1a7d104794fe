// The generation road over the MIF reader's own steps, without FrameMaker (DISPLAY unset):
// adding MIF books, nested ones included, and a FrameMaker book that cannot be made into MIF;
// scanning documents given as MIF; and a document's conditions pushed to a listener that stands
// in for FrameMaker.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CorpusDir.h"
#include "RoadTestSupport.h"
#include "files/bcFileNames.h"
#include "scaninfo/frameRuntimeKeys.h"
#include "scaninfo/frameScanInfo.h"

namespace {

// A MIF book listing the files, each by its device-independent path relative to the book.
std::string bookText(const std::vector<std::string>& components) {
    std::string text = "<Book 7.00>\n";
    for (const std::string& name : components) {
        text += "<BookComponent <FileName `<c\\>" + name + "'>>\n";
    }
    return text;
}

class RoadReader : public ::testing::Test {
  protected:
    RoadReader() {
        for (const char* name : {"ch1.mif", "ch2.mif", "ch3.mif", "ch4.mif"}) {
            fixture.fWriteMif(name);
        }
        fixture.scratch.fWrite("nested.book", bookText({"ch2.mif", "ch3.mif"}));
        fixture.scratch.fWrite("main.book", bookText({"ch1.mif", "nested.book", "ch4.mif"}));
    }
    void fAdd(const std::string& name, int row = 1) {
        frameAddDocument(project, bInt(row), mifmaketest::file(fixture.scratch.root + "/" + name),
                         failed, error);
    }

    // FrameMaker cannot be reached: nothing may start it.
    const bool unset = unsetenv("DISPLAY") == 0;
    LinkFixture link;
    roadtest::App app;
    roadtest::Project fixture{{"x.mif"}};
    vdtFileSet& project = fixture.project;
    bool failed = true;
    bString error{"old"};
};

TEST_F(RoadReader, MifBooksAddTheirComponentsInPlace) {
    fAdd("main.book");
    EXPECT_FALSE(failed);
    EXPECT_EQ(error, "");
    EXPECT_EQ(fixture.fNames(),
              (std::vector<std::string>{"ch1.mif", "ch2.mif", "ch3.mif", "ch4.mif", "x.mif"}));
    EXPECT_EQ(fixture.fDocument(1).FileInfo().aAbsPath(), fixture.scratch.root + "/ch1.mif");
    app.fExpectBalanced();
    // The book's MIF was a work file of the temporary folder.
    EXPECT_TRUE(mifmaketest::namesIn(fixture.scratch.root + "/project/tmp").empty());
}

TEST_F(RoadReader, ADocumentOfTheProjectAndABookSeenBeforeAreNotAddedAgain) {
    project.fAddNormalDocumentToEnd(mifmaketest::file(fixture.scratch.root + "/ch3.mif"));
    // The nested book lists itself, a file that does not exist and a project file.
    bool openFailed = false;
    bool writeFailed = false;
    ASSERT_TRUE(vdtFileSet::fSaveToVDTFile(mifmaketest::file(fixture.scratch.root + "/p.vdt"),
                                           bFile::vdtFileSet70, project, openFailed, writeFailed));
    fixture.scratch.fWrite("nested.book",
                           bookText({"ch2.mif", "nested.book", "gone.mif", "p.vdt", "ch3.mif"}));
    fAdd("main.book");
    EXPECT_FALSE(failed);
    EXPECT_EQ(fixture.fNames(),
              (std::vector<std::string>{"ch1.mif", "ch2.mif", "ch4.mif", "x.mif", "ch3.mif"}));
    // Each book was examined once.
    EXPECT_EQ(app.statuses, (std::vector<std::string>{
                                "The application is adding document main.book. Please wait...",
                                "The application is examining main.book.  Please wait...",
                                "The application is examining nested.book.  Please wait..."}));
    app.fExpectBalanced();
}

TEST_F(RoadReader, AFrameMakerBookWithoutFrameMakerFails) {
    fixture.scratch.fWrite("fm.book", "<BookFile 7.00>\n" + bookText({"ch1.mif"}));
    fAdd("fm.book");
    EXPECT_TRUE(failed);
    EXPECT_EQ(error,
              "fm.book: The application is unable to communicate with FrameMaker.\nFrameMaker was "
              "unable to generate\nthe specified MIF file.");
    EXPECT_EQ(fixture.fNames(), (std::vector<std::string>{"x.mif"}));
    app.fExpectBalanced();
}

// A document's scan record, when it has one.
const frameScanInfo* scanRecord(vdtFile& document) {
    const bString key(frameRuntimeKey::FileScanInfo);
    return dynamic_cast<const frameScanInfo*>(document.aRunTime().findValue(&key));
}

class RoadReaderCorpusTest : public RoadReader {};

// Adds the documents to a new project and scans them all without FrameMaker: each gets its
// temporary MIF in the temporary folder, a scan record and its scan flag cleared.
void expectScannedWithoutFrameMaker(roadtest::App& app, const std::vector<std::string>& files) {
    roadtest::Project fixture;
    bool failed = true;
    bString error;
    std::vector<std::string> names;
    std::vector<std::string> statuses;
    for (const std::string& path : files) {
        frameAddDocument(fixture.project, bInt(fixture.fRows()), mifmaketest::file(path), failed,
                         error);
        ASSERT_FALSE(failed) << path;
        names.push_back(std::filesystem::path(path).filename().string());
        statuses.push_back("The application is scanning " + names.back() + ".  Please wait...");
    }
    ASSERT_EQ(fixture.fNames(), names);
    const auto added = static_cast<std::ptrdiff_t>(app.statuses.size());
    EXPECT_TRUE(frameUpdateAllScan(fixture.project, error)) << error.view();
    EXPECT_EQ(std::vector<std::string>(app.statuses.begin() + added, app.statuses.end()), statuses);
    for (int row = 1; row < fixture.fRows(); ++row) {
        vdtFile& document = fixture.fDocument(row);
        EXPECT_TRUE(bcFileInDirHier(fixture.project.fTempFolder(), document.TempFile())) << row;
        EXPECT_TRUE(std::filesystem::is_regular_file(document.TempFile().aAbsPath().data()));
        EXPECT_NE(scanRecord(document), nullptr) << row;
        EXPECT_FALSE(document.aNeedsScan()) << row;
    }
    app.fExpectBalanced();
}

TEST_F(RoadReader, DocumentsGivenAsMifAreScannedWithoutFrameMaker) {
    expectScannedWithoutFrameMaker(
        app, {fixture.scratch.root + "/ch1.mif", fixture.scratch.root + "/ch2.mif"});
}

TEST_F(RoadReaderCorpusTest, DocumentsGivenAsMifAreScannedWithoutFrameMaker) {
    PAGESMITH_REQUIRE_CORPUS();
    expectScannedWithoutFrameMaker(
        app, {pagesmithCorpusFile("Test03.mif"), pagesmithCorpusFile("TestFootnote.mif")});
}

// A document of our own that shows the conditions Comment and CondABC, as the corpus's
// TestMarkers.mif does.
constexpr const char* kShowsCommentAndCondABC =
    "<MIFFile 7.00>\n"
    "<ConditionCatalog <Condition <CTag `Comment'> <CState CShown>>\n"
    " <Condition <CTag `CondABC'> <CState CShown>>>\n"
    "<TextFlow <Para <PgfTag `Body'> <ParaLine <Conditional <InCondition `Comment'>>\n"
    " <String `c'> <Conditional <InCondition `CondABC'>> <String `a'> <Unconditional >>>>\n";

// A project whose one document is a copy of `source` (a document that shows the conditions
// Comment and CondABC), with the given conditions in its Show and Hide groups; our own
// document when `source` is empty.
std::unique_ptr<roadtest::Project> markersProject(const std::vector<const char*>& show,
                                                  const std::vector<const char*>& hide,
                                                  const std::string& source = "") {
    auto fixture = std::make_unique<roadtest::Project>();
    const std::string copy = fixture->scratch.root + "/markers.mif";
    if (source.empty()) {
        fixture->scratch.fWrite("markers.mif", kShowsCommentAndCondABC);
    } else {
        std::filesystem::copy_file(source, copy);
    }
    fixture->project.fAddNormalDocumentToEnd(mifmaketest::file(copy));
    vdtConditions& conditions = fixture->fDocument(1).Conditions();
    for (const char* name : show) {
        conditions.Show().fInsertData(new bString(name), new bInt(0));
    }
    for (const char* name : hide) {
        conditions.Hide().fInsertData(new bString(name), new bInt(0));
    }
    return fixture;
}

// The address FrameMaker's client is taken to listen on.
void useAddress(const std::string& host, const std::string& port) {
    framepPlatformCmd::smHost = bString(host);
    framepPlatformCmd::smPort = bString(port);
}

// With Comment hidden in the project, FrameMaker is asked once to show only CondABC, and
// Comment stays hidden.
void expectPushedOnce(roadtest::App& app, const std::string& source) {
    const auto hidden = markersProject({}, {"Comment"}, source);
    Listener listener("None", 2);
    useAddress(listener.host, listener.port);
    bString error;
    EXPECT_TRUE(frameUpdateAllScan(hidden->project, error)) << error.view();
    listener.fStop();
    vdtFile& document = hidden->fDocument(1);
    ASSERT_EQ(listener.requests.size(), 1u);
    EXPECT_EQ(
        listener.requests[0],
        "Set Conditions\n" + std::string(document.TempFile().aAbsPath().view()) + "\nCondABC\n\n");
    EXPECT_GE(document.Conditions().Hide().fRowOf(bString("Comment")), 0);
    EXPECT_FALSE(document.aNeedsScan());
    app.fExpectBalanced();
}

TEST_F(RoadReader, ConditionsThatDifferFromTheMifArePushedOnce) {
    expectPushedOnce(app, "");
}

TEST_F(RoadReaderCorpusTest, ConditionsThatDifferFromTheMifArePushedOnce) {
    PAGESMITH_REQUIRE_CORPUS();
    expectPushedOnce(app, pagesmithCorpusFile("TestMarkers.mif"));
}

// Without FrameMaker the push fails; the document, given as MIF, is scanned as it is with its
// settings applied, saying so, and its settings still differ from the MIF, so that the next
// generation asks FrameMaker again.
TEST_F(RoadReader, ConditionsThatCannotBePushedLeaveTheMifAsItIs) {
    const auto hidden = markersProject({}, {"Comment"});
    useAddress("127.0.0.1", "1");
    EXPECT_TRUE(frameUpdateAllScan(hidden->project, error)) << error.view();
    EXPECT_EQ(error, "");
    vdtFile& document = hidden->fDocument(1);
    EXPECT_FALSE(document.aNeedsScan());
    EXPECT_TRUE(document.fNeedToSetConditions());
    const std::pair<int, std::string> notSet{
        1,
        "FrameMaker could not set the conditions of file markers.mif; the file is a MIF file, "
        "so its conditional text is shown and hidden as the file's settings say."};
    EXPECT_EQ(std::count(app.logged.begin(), app.logged.end(), notSet), 1);
    app.fExpectBalanced();
}

TEST_F(RoadReader, ConditionsThatAgreeWithTheMifSendNothing) {
    const auto agreeing = markersProject({"Comment", "CondABC"}, {});
    Listener listener("None", 1);
    useAddress(listener.host, listener.port);
    bool scanned = false;
    EXPECT_TRUE(frameUpdateScan(agreeing->project, bInt(1), scanned, error)) << error.view();
    EXPECT_TRUE(scanned);
    listener.fStop();
    EXPECT_TRUE(listener.requests.empty());
    app.fExpectBalanced();
}
}  // namespace
