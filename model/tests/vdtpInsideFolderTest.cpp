// Where a file the system writes may lie: inside its folder or a folder below it, whatever the
// name leads through (folders still to be made, "..", links), never outside.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FileTestSupport.h"
#include "naming/vdtpInsideFolder.h"

namespace fs = std::filesystem;

namespace {

class vdtpInsideFolderTest : public filetest::ScratchDir {
  protected:
    void SetUp() override {
        filetest::ScratchDir::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        fs::create_directories(root + "/out/sub");
        fs::create_directories(root + "/outside");
        fs::create_directory_symlink(root + "/outside", root + "/out/link");
        fs::create_directory_symlink(root + "/out/sub", root + "/out/inner");
        fs::create_symlink(root + "/nowhere", root + "/out/dangling");
        fs::create_symlink(root + "/outside/secret", root + "/out/page-link.html");
        // The output folder reached through a link of its own.
        fs::create_directory_symlink(root + "/out", root + "/alias");
    }
    // A path below the scratch folder; an absolute or empty one as it stands.
    bFile file(const std::string& path) const {
        const bool asItStands = path.empty() || path[0] == '/';
        return bFile(bPathType::eNative, bString(asItStands ? path : root + "/" + path), "");
    }
};

TEST_F(vdtpInsideFolderTest, AWriteLandsInsideItsFolderOrIsRefused) {
    const struct {
        const char* path;
        bool inside;
    } cases[] = {
        {"out/page.html", true},
        {"out/sub/page.html", true},
        {"out/new/deeper/page.html", true},  // folders still to be made
        {"out/inner/page.html", true},       // a link that stays inside
        {"out/page-link.html", true},        // the name itself is replaced, never followed
        {"out/..\\x.html", true},            // a backslash is part of the name
        {"out/sub/../page.html", true},
        {"out/../outside/page.html", false},
        {"out/sub/../../outside/page.html", false},
        {"out/new/../../outside/page.html", false},  // ".." in what is still to be made
        {"out/link/page.html", false},               // a link that points out
        {"out/dangling/page.html", false},           // a link that points nowhere
        {"outside/page.html", false},
        {"out", false},
        {"out/.", false},
        {"out/..", false},
        {"/", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vdtpLiesInside(file(c.path), file("out")), c.inside) << c.path;
    }
    // The folder is judged with its links resolved too, and need not exist yet.
    EXPECT_TRUE(vdtpLiesInside(file("out/page.html"), file("alias")));
    EXPECT_TRUE(vdtpLiesInside(file("out/images/a.gif"), file("out/images")));
    EXPECT_FALSE(vdtpLiesInside(file("out/a.gif"), file("out/images")));
}

}  // namespace
