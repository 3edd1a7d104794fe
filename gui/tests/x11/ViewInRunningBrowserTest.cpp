// Viewing a file while a browser that takes remote commands runs on the display: the browser is
// told the page and no new one starts; a browser that does not answer is passed over for a new
// one. The browsers are mozfake windows and a fake "netscape" command on PATH.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "FakePrograms.h"
#include "MainWindowFixture.h"
#include "bInt.h"

// Xlib's macros (None, Bool, Status) would break the toolkit's headers: it comes last.
#include "FakeBrowserWindow.h"
#include "MozillaRemote.h"

namespace {

class ViewInRunningBrowserTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "viewremote.XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        std::filesystem::create_directories(root_ + "/bin");
        fakeprog::writeScript(root_ + "/bin/netscape", fakeprog::logRunText(fLog()));
        path_.emplace(root_ + "/bin");
        page_ = root_ + "/page.html";
        std::ofstream(page_) << "<p>";
    }
    void TearDown() override {
        mozilla_remote_set_wait_limit(10000);
        path_.reset();
        std::filesystem::remove_all(root_);
        MainWindowTest::TearDown();
    }
    std::string fLog() const { return root_ + "/netscape.log"; }

    // Views the page with viewer 2; true when no message box showed.
    bool fView() {
        WMain main;
        main.fSetOption("defaultviewer", bInt(2));
        bool quiet = true;
        zKitTest::HandlerScope handler([&](zModalRun&) {
            quiet = false;
            return zModalRun::closeRequest;
        });
        main.fBrowseFileByExtension(bFile(bPathType::eNative, bString(page_), bString()));
        return quiet;
    }

    std::string root_;
    std::string page_;

  private:
    std::optional<fakeprog::PathScope> path_;
};

TEST_F(ViewInRunningBrowserTest, ARunningBrowserIsToldThePage) {
    const FakeBrowserWindow browser({"--version", "1.1", "--respond", "200 ok"});
    EXPECT_TRUE(fView());
    EXPECT_EQ(browser.fCommands(), std::vector<std::string>{"openURL(file://" + page_ + ")"});
    EXPECT_TRUE(fakeprog::settledRuns(fLog(), 0).empty()) << "no new browser starts";
}

TEST_F(ViewInRunningBrowserTest, ABrowserThatDoesNotAnswerIsPassedOverForANewOne) {
    const FakeBrowserWindow browser({"--silent"});
    mozilla_remote_set_wait_limit(300);
    EXPECT_TRUE(fView());
    EXPECT_EQ(fakeprog::awaitRuns(fLog(), 1), (fakeprog::Runs{{"file://" + page_}}));
}

}  // namespace
