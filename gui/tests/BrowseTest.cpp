// Viewing files with the viewer of the preferences, the Help menu's web pages and a dialog's
// Help button, with fake browser programs on PATH. DISPLAY is unset, so no browser window is looked
// for and every viewer starts its command.
#include <sys/stat.h>

#include <QAbstractButton>
#include <optional>
#include <string>
#include <vector>

#include "FakePrograms.h"
#include "MainWindowFixture.h"
#include "bInt.h"
#include "resourceIds.h"
#include "zMenu.h"

namespace {

// The maker's site for a scope, in place of the build's setting.
class SiteScope {
  public:
    explicit SiteScope(const std::string& url) : before_(WMain::sfSetSiteURL(bString(url))) {}
    ~SiteScope() { WMain::sfSetSiteURL(before_); }
    SiteScope(const SiteScope&) = delete;
    SiteScope& operator=(const SiteScope&) = delete;

  private:
    bString before_;
};

class BrowseTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "browse.XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        bin_ = root_ + "/bin";
        std::filesystem::create_directories(bin_);
        path_.emplace(bin_);
        display_.emplace("DISPLAY", nullptr);
    }
    void TearDown() override {
        display_.reset();
        path_.reset();
        std::filesystem::remove_all(root_);
        MainWindowTest::TearDown();
    }

    // A fake program in the PATH folder that logs its runs.
    void fFake(const std::string& name) const {
        fakeprog::writeScript(bin_ + "/" + name, fakeprog::logRunText(fLog()));
    }
    std::string fLog() const { return root_ + "/runs.log"; }

    // Views the file with the viewer option set; the message boxes it showed.
    std::vector<zModalRun> fView(int viewer, const std::string& file) {
        WMain main;
        main.fSetOption("defaultviewer", bInt(viewer));
        std::vector<zModalRun> boxes;
        zKitTest::HandlerScope handler([&](zModalRun& run) {
            boxes.push_back(run);
            return zModalRun::closeRequest;
        });
        main.fBrowseFileByExtension(bFile(bPathType::eNative, bString(file), bString()));
        return boxes;
    }

    std::string root_;
    std::string bin_;

  private:
    std::optional<fakeprog::PathScope> path_;
    std::optional<fakeprog::EnvScope> display_;
};

TEST_F(BrowseTest, TheViewerOfThePreferencesGetsTheFilesURLAsOneArgument) {
    // A name a shell would split and expand.
    const std::string folder = root_ + "/v";
    std::filesystem::create_directories(folder);
    const std::string file = folder + "/a b\"$c.html";
    std::ofstream(file) << "<p>";
    // The URL of that path, which the browser gets as one argument, whatever it holds.
    const std::string url = "file://" + folder + "/a%20b%22$c.html";

    struct Case {
        int viewer;
        const char* program;
        fakeprog::Runs runs;
    };
    const Case cases[] = {
        {2, "netscape", {{url}}},
        {1, "iexplorer", {{"-remote", url}}},
        {0, "xdg-open", {{url}}},
        // The preferences store nothing but 0 to 2; any other value counts as 0.
        {7, "xdg-open", {{url}}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(fLog());
        fFake(c.program);
        EXPECT_TRUE(fView(c.viewer, file).empty()) << c.program;
        EXPECT_EQ(fakeprog::settledRuns(fLog(), 1), c.runs) << c.program;
        std::filesystem::remove(bin_ + "/" + c.program);
    }
}

TEST_F(BrowseTest, AMissingViewerOrFileIsReportedAndStartsNothing) {
    const std::string file = root_ + "/page.html";
    std::ofstream(file) << "<p>";
    struct Case {
        int viewer;
        std::vector<std::string> present;
        std::string viewed;
        const char* text;
    };
    const Case cases[] = {
        {2, {"iexplorer", "xdg-open"}, file, "It appears that Netscape Navigator isn't installed."},
        {1, {"netscape", "xdg-open"}, file, "It appears that Internet Explorer isn't installed."},
        {0, {"netscape", "iexplorer"}, file, "No web browser could be found."},
        {2,
         {"netscape"},
         root_ + "/deleted.html",
         "The application was unable to locate\nthe requested file."},
    };
    for (const Case& c : cases) {
        for (const std::string& program : c.present) {
            fFake(program);
        }
        const std::vector<zModalRun> boxes = fView(c.viewer, c.viewed);
        ASSERT_EQ(boxes.size(), 1u) << c.text;
        EXPECT_EQ(boxes[0].kind, zModalRun::Kind::message);
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[0].caption, "Velmora Publisher");
        EXPECT_EQ(boxes[0].style, 0x30u);
        for (const std::string& program : c.present) {
            std::filesystem::remove(bin_ + "/" + program);
        }
    }
    EXPECT_TRUE(fakeprog::settledRuns(fLog(), 0).empty());
}

TEST_F(BrowseTest, AViewerThatIsNoExecutableProgramCountsAsMissing) {
    const std::string file = root_ + "/page.html";
    std::ofstream(file) << "<p>";
    fFake("netscape");
    chmod((bin_ + "/netscape").c_str(), 0644);
    const std::vector<zModalRun> boxes = fView(2, file);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "It appears that Netscape Navigator isn't installed.");
}

TEST_F(BrowseTest, TheHelpMenusWebPagesAreOnTheMakersSite) {
    const std::string site = "https://www.example.org";
    const SiteScope withSite(site);
    struct Case {
        int command;
        std::string url;
    };
    const Case cases[] = {
        {resid::kCmdHelpHomePage, site},
        {resid::kCmdHelpBrightpathSupport, site + "/support/brightpath.asp"},
        {resid::kCmdHelpUpdateCenter, site + "/support/downloads.asp"},
    };
    // The framework's default browser: refuses remote commands, so it is started on the page.
    fakeprog::writeFakeBrowser(bin_ + "/netscape", fLog(), 0, 1);
    WMain main;
    for (const Case& c : cases) {
        EXPECT_TRUE(main.menu()->hasItem(c.command)) << c.command;
        std::filesystem::remove(fLog());
        std::vector<zModalRun> boxes;
        {
            zKitTest::HandlerScope handler([&](zModalRun& run) {
                boxes.push_back(run);
                return zModalRun::closeRequest;
            });
            EXPECT_EQ(main.sendCommand(c.command), 0);
        }
        EXPECT_TRUE(boxes.empty()) << c.command;
        const fakeprog::Runs runs = fakeprog::settledRuns(fLog(), 3);
        ASSERT_FALSE(runs.empty()) << c.command;
        EXPECT_EQ(runs.back(), std::vector<std::string>{c.url}) << c.command;
    }
}

// An installation that names no site has no Help menu entries that lead to one, and the
// commands do nothing.
TEST_F(BrowseTest, WithoutTheMakersSiteTheHelpMenuLeadsNowhere) {
    const SiteScope withoutSite("");
    fakeprog::writeFakeBrowser(bin_ + "/netscape", fLog(), 0, 1);
    WMain main;
    for (const int command : WMain::siteCommands) {
        EXPECT_FALSE(main.menu()->hasItem(command)) << command;
        EXPECT_EQ(main.sendCommand(command), 0);
    }
    EXPECT_TRUE(main.menu()->hasItem(resid::kCmdHelpContents));
    EXPECT_TRUE(main.menu()->hasItem(resid::kCmdHelpAbout));
    EXPECT_FALSE(std::filesystem::exists(fLog())) << "no browser was asked";
}

// A dialog's Help button hands the browser its topic whole; a browser that fails at once is
// reported.
TEST_F(BrowseTest, AHelpButtonsTopicReachesTheBrowserWhole) {
    fakeprog::writeFakeBrowser(bin_ + "/netscape", fLog(), 0, 1);
    WMain main;
    const auto pressHelp = [&main](std::vector<zModalRun>& boxes) {
        const zKitTest::HandlerScope handler([&](zModalRun& run) {
            if (run.kind == zModalRun::Kind::dialog) {
                qobject_cast<QAbstractButton*>(zKitTest::control(run.window, 998))->click();
            } else {
                boxes.push_back(run);
            }
            return zModalRun::closeRequest;
        });
        main.sendCommand(resid::kCmdFilePreferences);
    };
    std::vector<zModalRun> boxes;
    pressHelp(boxes);
    EXPECT_TRUE(boxes.empty());
    const fakeprog::Runs runs = fakeprog::settledRuns(fLog(), 3);
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.back(),
              std::vector<std::string>{std::string(main.fGetHelpBaseURL()) +
                                       "?context=user_guide&topic=preferences&single=true"});

    // A browser command that ends at once with a failure showed nothing.
    fakeprog::writeScript(bin_ + "/netscape", "[ \"$1\" = -version ] && exit 0\nexit 3\n");
    pressHelp(boxes);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The web browser could not be started.");
}

TEST_F(BrowseTest, AWebPageWithoutABrowserIsReported) {
    if (fakeprog::absoluteBrowserInstalled()) {
        GTEST_SKIP() << "a browser is installed where the framework looks for one";
    }
    const SiteScope withSite("https://www.example.org");
    WMain main;
    std::vector<zModalRun> boxes;
    {
        zKitTest::HandlerScope handler([&](zModalRun& run) {
            boxes.push_back(run);
            return zModalRun::closeRequest;
        });
        EXPECT_EQ(main.sendCommand(resid::kCmdHelpBrightpathSupport), 0);
        EXPECT_FALSE(main.fBrowseURL(bString("https://example.com/x"), false));
    }
    ASSERT_EQ(boxes.size(), 1u) << "the command reports, the call without the flag does not";
    EXPECT_EQ(boxes[0].text, "No web browser could be found.");
    EXPECT_EQ(boxes[0].caption, "Velmora Publisher");
}

}  // namespace
