// Removal of files a project names: only regular files and links inside the given folders, and
// with `tree` folders strictly below them, never through a link that leads outside.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FileTestSupport.h"
#include "naming/vdtpRemoveInFolders.h"

namespace fs = std::filesystem;

namespace {

class vdtpRemoveInFoldersTest : public filetest::ScratchDir {
  protected:
    void SetUp() override {
        filetest::ScratchDir::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        fs::create_directories(root + "/out/sub/deeper");
        fs::create_directories(root + "/outside/dir");
        touch("/out/page.html");
        touch("/out/sub/deeper/image.gif");
        touch("/outside/secret");
        touch("/outside/dir/kept");
        fs::create_symlink(root + "/outside/secret", root + "/out/link-to-file");
        fs::create_symlink(root + "/outside/dir", root + "/out/link-to-dir");
        folders.fAdd(file("/out"));
    }

    void touch(const std::string& path) const { std::ofstream(root + path) << "x"; }
    bool exists(const std::string& path) const {
        return fs::exists(fs::symlink_status(root + path));
    }
    bFile file(const std::string& path) const {
        return bFile(bPathType::eNative, bString(root + path), "");
    }

    vdtRemovalFolders folders;
};

TEST_F(vdtpRemoveInFoldersTest, RemovesFilesAndLinksInsideTheFoldersOnly) {
    EXPECT_TRUE(vdtpRemoveInFolders(file("/out/page.html"), folders));
    EXPECT_FALSE(exists("/out/page.html"));

    // The link goes; what it names stays.
    EXPECT_TRUE(vdtpRemoveInFolders(file("/out/link-to-file"), folders));
    EXPECT_FALSE(exists("/out/link-to-file"));
    EXPECT_TRUE(exists("/outside/secret"));

    // A file reached through a linked folder that leads outside, and a file outside.
    EXPECT_FALSE(vdtpRemoveInFolders(file("/out/link-to-dir/kept"), folders));
    EXPECT_TRUE(exists("/outside/dir/kept"));
    EXPECT_FALSE(vdtpRemoveInFolders(file("/outside/secret"), folders));
    EXPECT_FALSE(vdtpRemoveInFolders(file("/out/../outside/secret"), folders));
    EXPECT_TRUE(exists("/outside/secret"));
    EXPECT_FALSE(vdtpRemoveInFolders(file("/out/missing"), folders));
    EXPECT_FALSE(vdtpRemoveInFolders(file("/out/page.html"), vdtRemovalFolders()));
}

TEST_F(vdtpRemoveInFoldersTest, FoldersGoOnlyAsTreesStrictlyBelowAGivenFolder) {
    EXPECT_FALSE(vdtpRemoveInFolders(file("/out/sub"), folders));
    EXPECT_TRUE(exists("/out/sub/deeper/image.gif"));
    EXPECT_FALSE(vdtpRemoveInFolders(file("/out"), folders, true));
    EXPECT_FALSE(vdtpRemoveInFolders(file("/out/"), folders, true));
    EXPECT_TRUE(exists("/out/page.html"));
    EXPECT_FALSE(vdtpRemoveInFolders(file("/outside/dir"), folders, true));

    EXPECT_TRUE(vdtpRemoveInFolders(file("/out/sub"), folders, true));
    EXPECT_FALSE(exists("/out/sub"));

    // A link to a folder is a link: it goes, the folder it names stays whole.
    EXPECT_TRUE(vdtpRemoveInFolders(file("/out/link-to-dir"), folders, true));
    EXPECT_FALSE(exists("/out/link-to-dir"));
    EXPECT_TRUE(exists("/outside/dir/kept"));
}

TEST_F(vdtpRemoveInFoldersTest, AGivenFolderReachedThroughALinkCountsWhereItLies) {
    fs::create_symlink(root + "/out", root + "/out-link");
    const vdtRemovalFolders linked({file("/out-link")});
    EXPECT_TRUE(vdtpRemoveInFolders(file("/out/page.html"), linked));
    EXPECT_FALSE(exists("/out/page.html"));
    // A folder whose name merely begins like a given one is not inside it.
    fs::create_directories(root + "/out2");
    touch("/out2/other");
    EXPECT_FALSE(vdtpRemoveInFolders(file("/out2/other"), folders));
    EXPECT_TRUE(exists("/out2/other"));
}

}  // namespace
