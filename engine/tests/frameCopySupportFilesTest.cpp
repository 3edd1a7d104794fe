// Copying support files into the output folder before each conversion: which files, where to,
// when a copy already there is replaced, and an output folder inside the support folder.
#include <gtest/gtest.h>
#include <utime.h>

#include <filesystem>
#include <string>

#include "RoadTestSupport.h"

namespace {

namespace fs = std::filesystem;

class SupportFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        project.Options().fSetCopyImagesToOutput(true);
        project.Options().fSetCopyFilesExtensions(bString("*.gif  \t*.css"));
        fixture.scratch.fWrite("support/a.gif", "GIF89a new");
        fixture.scratch.fWrite("support/sub/b.css", "p {}");
        fixture.scratch.fWrite("support/c.txt", "text");
    }
    std::string fOut(const std::string& relative) const {
        return fixture.scratch.root + "/project/out/" + relative;
    }
    static void fSetTime(const std::string& path, time_t seconds) {
        const utimbuf times{seconds, seconds};
        ASSERT_EQ(utime(path.c_str(), &times), 0) << path;
    }

    roadtest::App app;
    roadtest::FakeSteps steps{app};
    roadtest::Project fixture{{"a.mif", "b.mif"}};
    vdtFileSet& project = fixture.project;
    bString error;
};

TEST_F(SupportFiles, MatchingFilesAreCopiedBeforeEachConversion) {
    // Each conversion takes the copies away, so the next can only find them copied again.
    std::vector<int> found;
    steps.onCall = [&](const roadtest::Call& call) {
        if (call.kind == "convert") {
            found.push_back(call.row);
            EXPECT_EQ(mifmaketest::readAll(fOut("a.gif")), "GIF89a new");
            EXPECT_EQ(mifmaketest::readAll(fOut("sub/b.css")), "p {}");
            EXPECT_FALSE(fs::exists(fOut("c.txt")));
            fs::remove(fOut("a.gif"));
            fs::remove_all(fOut("sub"));
        }
    };
    ASSERT_TRUE(frameConvertAll(project, error));
    EXPECT_EQ(found, (std::vector{1, 2}));
    ASSERT_TRUE(frameConvert(project, bInt(2), error));
    EXPECT_EQ(found, (std::vector{1, 2, 2}));
    steps.onCall = nullptr;

    // Nothing is copied while the project does not ask for it.
    project.Options().fSetCopyImagesToOutput(false);
    ASSERT_TRUE(frameConvert(project, bInt(2), error));
    EXPECT_FALSE(fs::exists(fOut("a.gif")));
}

TEST_F(SupportFiles, AnOlderCopyIsReplacedAndANewerOneKept) {
    const std::string support = fixture.scratch.root + "/support/";
    fixture.scratch.fWrite("project/out/a.gif", "GIF89a old");
    fixture.scratch.fWrite("project/out/sub/b.css", "p { newer }");
    fSetTime(support + "a.gif", 1100000000);
    fSetTime(fOut("a.gif"), 1000000000);
    fSetTime(support + "sub/b.css", 1000000000);
    fSetTime(fOut("sub/b.css"), 1100000000);
    frameCopySupportFiles(project);
    EXPECT_EQ(mifmaketest::readAll(fOut("a.gif")), "GIF89a new");
    EXPECT_EQ(mifmaketest::readAll(fOut("sub/b.css")), "p { newer }");
}

// The walk reaches the output folder it fills: what lies there is never copied again, so the
// copying ends with one copy of each support file.
TEST_F(SupportFiles, AnOutputFolderInsideTheSupportFolderIsNotCopiedIntoItself) {
    const std::string output = fixture.scratch.fFolder("support/out");
    project.Options().fSetOutputDir(mifmaketest::folder(output));
    fixture.scratch.fWrite("support/out/old.gif", "an earlier output");
    frameCopySupportFiles(project);
    EXPECT_EQ(mifmaketest::readAll(output + "/a.gif"), "GIF89a new");
    EXPECT_EQ(mifmaketest::readAll(output + "/sub/b.css"), "p {}");
    EXPECT_FALSE(fs::exists(output + "/out"));
    EXPECT_FALSE(fs::exists(output + "/c.txt"));

    // The support folder inside the output folder copies as usual.
    const std::string outer = fixture.scratch.root;
    project.Options().fSetOutputDir(mifmaketest::folder(outer));
    frameCopySupportFiles(project);
    EXPECT_EQ(mifmaketest::readAll(outer + "/a.gif"), "GIF89a new");
    EXPECT_EQ(mifmaketest::readAll(outer + "/out/old.gif"), "an earlier output");
}

}  // namespace
