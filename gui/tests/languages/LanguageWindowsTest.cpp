// On the X display, with one language module bound by start-up's own step (one language per
// test program: a module is never unloaded): the main window with no project and the project
// launcher, and their screenshots (main-window-LANGUAGE.png, launcher-LANGUAGE.png under
// <build dir>/screenshots); a project's Options tab, whose columns leave room for the
// language's labels (project-options-LANGUAGE.png); and the toolkit's own file dialog in the
// language. The build names the language (PAGESMITH_WINDOWS_LANGUAGE), the folder of the modules
// (PAGESMITH_WINDOWS_MODULES) and the test suite (PAGESMITH_WINDOWS_SUITE).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <string>
#include <utility>

#include "../MainWindowFixture.h"
#include "../OptionsTabWindow.h"
#include "DProjectLauncher.h"
#include "KitScreenshot.h"
#include "OptionPane.h"
#include "ProjectOnDisk.h"
#include "ProjectTabCtrl.h"
#include "ScratchFolder.h"
#include "WProject.h"
#include "WStartup.h"
#include "bzFileForms.h"
#include "frameApp.h"
#include "resourceIds.h"
#include "zMenuRecord.h"
#include "zResource.h"

namespace {

const std::string kLanguage = PAGESMITH_WINDOWS_LANGUAGE;

class PAGESMITH_WINDOWS_SUITE : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        WStartup::Language language;
        language.code = bString(kLanguage.c_str());
        language.displayEncoding = frameDisplayEncodingFor(language.code);
        language.moduleFolder = bString(PAGESMITH_WINDOWS_MODULES);
        WStartup::sfApplyLanguage(language);
        const std::string expected =
            std::string(PAGESMITH_WINDOWS_MODULES) + "/pagesmith" + kLanguage + ".so";
        ASSERT_EQ(std::string(ziResourceModulePath().data()), expected);
    }
};

}  // namespace

TEST_F(PAGESMITH_WINDOWS_SUITE, MainWindow) {
    WMain main;
    main.fAppStartup();
    main.move(zRect{50, 50, 690, 530});
    main.fStartStatus(main.fLoadString(resid::kStrReady));
    // The menu bar is the module's: its File menu is not the English one.
    const std::vector<ziMenuEntry> bar = ziReadMenu(resid::kMenuMain);
    ASSERT_FALSE(bar.empty());
    EXPECT_NE(std::string(bar[0].text.data()), "&File");
    expectScreenshot(&main, ("main-window-" + kLanguage).c_str());
}

TEST_F(PAGESMITH_WINDOWS_SUITE, Launcher) {
    WMain main;
    DProjectLauncher launcher(&main, zResId(DProjectLauncher::dialogId));
    expectScreenshot(&launcher, ("launcher-" + kLanguage).c_str());
}

// The file generation group's check boxes take the width of the widest label in the language,
// and the line endings' label and combo begin right of them: no two texts overlap.
TEST_F(PAGESMITH_WINDOWS_SUITE, OptionsTab) {
    ScratchFolder folder{"optionslanguage"};
    ProjectOnDisk disk(folder.path());
    disk.addDocument("docs/guide.mif");
    WMain main;
    WProject* window = openOptionsTab(main, disk);
    const OptionPane* pane = window->aOptionPane();
    ASSERT_NE(pane, nullptr);
    // Where a control begins and ends across the pane.
    const auto across = [pane](const QWidget* widget) {
        const int left = widget->mapTo(zKitTest::widget(pane), QPoint(0, 0)).x();
        return std::pair<int, int>(left, left + widget->width());
    };
    int column = 0;
    const QWidget* combo = nullptr;
    for (const zControl* control : pane->aControls()) {
        const int id = control->id();
        if (id == OptionPane::useDOSId || id == OptionPane::newFilesId ||
            id == OptionPane::anchoredFramesId) {
            EXPECT_GE(control->exterior().width(), control->naturalSize().width) << id;
            column = std::max(column, across(zKitTest::widget(control)).second);
        } else if (id == OptionPane::lineEndingsId) {
            combo = zKitTest::widget(control);
        }
    }
    ASSERT_NE(combo, nullptr);
    EXPECT_GE(across(combo).first, column);
    int labels = 0;
    for (const QLabel* label : zKitTest::widget(pane)->findChildren<QLabel*>()) {
        if (label->buddy() == combo) {
            ++labels;
            EXPECT_GE(across(label).first, column) << label->text().toStdString();
        }
    }
    EXPECT_EQ(labels, 1);
    expectScreenshot(&main, ("project-options-" + kLanguage).c_str());
}

// The toolkit's own dialogs speak the language too: the file dialog's labels are its
// translation, not English.
TEST_F(PAGESMITH_WINDOWS_SUITE, FileDialog) {
    WMain main;
    std::vector<std::string> labels;
    const zKitTest::HandlerScope scope([&](zModalRun& run) {
        const auto* dialog = static_cast<QFileDialog*>(run.toolkitWindow);
        for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
            const auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
            labels.push_back(label != nullptr ? label->text().toStdString() : std::string());
        }
        return zModalRun::closeRequest;
    });
    const char* const filters[] = {"Project Files (*.vdt)", "*.vdt", nullptr};
    bFile chosen;
    EXPECT_FALSE(bzFileOpenForm(&main, filters, "Open", "*.vdt",
                                bFile(bPathType::eNative, "/tmp", bFile::directory), chosen));
    std::vector<std::string> translated;
    for (const char* english : {"Look in:", "File &name:", "Files of type:"}) {
        const QString text = QCoreApplication::translate("QFileDialog", english);
        EXPECT_NE(text, QString::fromLatin1(english)) << "no translation of " << english;
        translated.push_back(text.toStdString());
    }
    EXPECT_EQ(labels, translated);
}
