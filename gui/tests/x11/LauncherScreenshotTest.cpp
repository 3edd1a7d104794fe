// On the X display: the project launcher with two templates, the first one's description and
// one recent project, and its screenshot (launcher.png under <build dir>/screenshots).
#include <gtest/gtest.h>

#include "../MainWindowFixture.h"
#include "DProjectLauncher.h"
#include "KitScreenshot.h"
#include "zEditLine.h"
#include "zListBox.h"

namespace {

class LauncherOnTheDisplay : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        folder_ = (std::filesystem::temp_directory_path() / "launcher.XXXXXX").string();
        ASSERT_NE(mkdtemp(folder_.data()), nullptr);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        MainWindowTest::TearDown();
    }
    void fWrite(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path path = std::filesystem::path(folder_) / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    bFile fFile(const std::string& relative) const {
        return bFile(bPathType::eNative, bString((folder_ + "/" + relative).c_str()), bString());
    }

    std::string folder_;
};

}  // namespace

TEST_F(LauncherOnTheDisplay, ATemplateWithItsDescription) {
    fWrite("templates/Web/Web.vdt", "t");
    fWrite("templates/Web/Support/readme.txt",
           "Web\r\n\r\nA set of linked HTML pages, one for each heading of level 1, with a "
           "table of contents and an index.\r\n");
    fWrite("templates/Help/Help.vdt", "t");
    fWrite("projects/guide.vdt", "p");
    const bFile templates = fFile("templates");
    const bString web("Web");
    bSlistbFile recent;
    recent.fInsert(fFile("projects/guide.vdt"));
    fStore({{"templatedir", &templates}, {"templatedef", &web}, {"recentlyset", &recent}});

    WMain main;
    DProjectLauncher launcher(&main, zResId(DProjectLauncher::dialogId));
    EXPECT_EQ(launcher.aTemplateCombo()->selection(), 1);
    EXPECT_NE(std::string(launcher.aDescriptionBox()->text().view()).find("HTML pages"),
              std::string::npos);
    EXPECT_EQ(launcher.aRecentList()->count(), 2);
    expectScreenshot(&launcher, "launcher");
}
