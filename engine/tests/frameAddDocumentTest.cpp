// Adding documents and books with steps that list the books' components as told: book order,
// nested books in place, nothing added twice, what is passed over, and a book that cannot be
// read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RoadTestSupport.h"

namespace {

class AddDocuments : public ::testing::Test {
  protected:
    AddDocuments() {
        for (const char* name : {"ch1.mif", "ch2.mif", "ch3.mif", "ch4.mif"}) {
            fPath(name, fixture.fWriteMif(name));
        }
        fPath("main.book", fixture.scratch.fWrite("main.book", "<Book 2015>\n"));
        fPath("nested.book", fixture.scratch.fWrite("nested.book", "<Book 2015>\n"));
        steps.books[paths["main.book"]] = {paths["ch1.mif"], paths["nested.book"],
                                           paths["ch4.mif"]};
        steps.books[paths["nested.book"]] = {paths["ch2.mif"], paths["ch3.mif"]};
    }
    void fPath(const std::string& name, const std::string& path) { paths[name] = path; }
    void fAdd(const std::string& name, int row = 1) {
        frameAddDocument(project, bInt(row), mifmaketest::file(paths[name]), failed, error);
    }

    roadtest::App app;
    roadtest::FakeSteps steps{app};
    roadtest::Project fixture{{"x.mif"}};
    vdtFileSet& project = fixture.project;
    std::map<std::string, std::string> paths;
    bool failed = true;
    bString error{"old"};
};

TEST_F(AddDocuments, ABookAddsItsComponentsInPlace) {
    fAdd("main.book");
    EXPECT_FALSE(failed);
    EXPECT_EQ(error, "");
    EXPECT_EQ(fixture.fNames(),
              (std::vector<std::string>{"ch1.mif", "ch2.mif", "ch3.mif", "ch4.mif", "x.mif"}));
    EXPECT_EQ(app.statuses, (std::vector<std::string>{
                                "The application is adding document main.book. Please wait...",
                                "The application is examining main.book.  Please wait...",
                                "The application is examining nested.book.  Please wait..."}));
    app.fExpectBalanced();

    // Every document is in the project now: adding the book again adds nothing.
    fAdd("main.book", 3);
    EXPECT_EQ(fixture.fRows(), 6);
}

TEST_F(AddDocuments, NothingIsAddedTwiceInOneOperation) {
    // ch3 is already in the project; ch4 is listed by both books; the nested book lists the
    // book that holds it, and itself.
    project.fAddNormalDocumentToEnd(mifmaketest::file(paths["ch3.mif"]));
    steps.books[paths["nested.book"]] = {paths["ch2.mif"], paths["ch3.mif"], paths["ch4.mif"],
                                         paths["main.book"], paths["nested.book"]};
    fAdd("main.book", 2);
    EXPECT_FALSE(failed);
    EXPECT_EQ(fixture.fNames(),
              (std::vector<std::string>{"x.mif", "ch1.mif", "ch2.mif", "ch4.mif", "ch3.mif"}));
    EXPECT_EQ(steps.listed, (std::vector{paths["main.book"], paths["nested.book"]}));
    app.fExpectBalanced();
}

TEST_F(AddDocuments, MissingFilesAndProjectsArePassedOver) {
    bool openFailed = false;
    bool writeFailed = false;
    const std::string saved = fixture.scratch.root + "/saved.vdt";
    ASSERT_TRUE(vdtFileSet::fSaveToVDTFile(mifmaketest::file(saved), bFile::vdtFileSet70, project,
                                           openFailed, writeFailed));
    steps.books[paths["main.book"]] = {fixture.scratch.root + "/gone.mif", saved, paths["ch1.mif"]};
    fAdd("main.book");
    EXPECT_FALSE(failed);
    EXPECT_EQ(fixture.fNames(), (std::vector<std::string>{"ch1.mif", "x.mif"}));

    for (const std::string& path : {saved, fixture.scratch.root + "/gone.mif"}) {
        frameAddDocument(project, bInt(1), mifmaketest::file(path), failed, error);
        EXPECT_FALSE(failed);
        EXPECT_EQ(error, "");
    }
    EXPECT_EQ(fixture.fRows(), 3);
    app.fExpectBalanced();
}

// A book that cannot be read adds nothing of its own; the others' components stay added.
TEST_F(AddDocuments, AnUnreadableBookFails) {
    steps.books.erase(paths["nested.book"]);
    fAdd("main.book");
    EXPECT_TRUE(failed);
    EXPECT_EQ(error, "no book");
    EXPECT_EQ(fixture.fNames(), (std::vector<std::string>{"ch1.mif", "ch4.mif", "x.mif"}));
    app.fExpectBalanced();
}

TEST_F(AddDocuments, TheNextRowFollowsWhatWasInserted) {
    bSetbFile visited;
    bInt next(1);
    frameAddNormalDocument(project, visited, bInt(1), mifmaketest::file(paths["ch1.mif"]), next);
    EXPECT_EQ(next.aValue(), 2);
    // Beyond the end of the list the project takes nothing, and the row stays.
    frameAddNormalDocument(project, visited, bInt(9), mifmaketest::file(paths["ch2.mif"]), next);
    EXPECT_EQ(next.aValue(), 2);
    EXPECT_EQ(fixture.fRows(), 3);

    // A book seen before is refused without a word.
    bool bookFailed = false;
    EXPECT_TRUE(frameAddBookDocument(project, visited, bInt(1),
                                     mifmaketest::file(paths["nested.book"]), next, bookFailed,
                                     error));
    EXPECT_FALSE(frameAddBookDocument(project, visited, bInt(1),
                                      mifmaketest::file(paths["nested.book"]), next, bookFailed,
                                      error));
    EXPECT_FALSE(bookFailed);
    EXPECT_EQ(next.aValue(), 1);
    app.fExpectBalanced();
}

}  // namespace
