// On the X display, with one language module bound by start-up's own step (one language per
// test program: a module is never unloaded): the main window with no project and the project
// launcher, and their screenshots (main-window-LANGUAGE.png, launcher-LANGUAGE.png under
// <build dir>/screenshots); and the toolkit's own file dialog in the language. The build names the
// language (PAGESMITH_WINDOWS_LANGUAGE), the folder of the modules (PAGESMITH_WINDOWS_MODULES) and
// the test suite (PAGESMITH_WINDOWS_SUITE).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <string>

#include "../MainWindowFixture.h"
#include "DProjectLauncher.h"
#include "KitScreenshot.h"
#include "WStartup.h"
#include "bzFileForms.h"
#include "frameApp.h"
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
    main.fStartStatus(main.fLoadString(2129));
    // The menu bar is the module's: its File menu is not the English one.
    const std::vector<ziMenuEntry> bar = ziReadMenu(566);
    ASSERT_FALSE(bar.empty());
    EXPECT_NE(std::string(bar[0].text.data()), "&File");
    expectScreenshot(&main, ("main-window-" + kLanguage).c_str());
}

TEST_F(PAGESMITH_WINDOWS_SUITE, Launcher) {
    WMain main;
    DProjectLauncher launcher(&main, zResId(DProjectLauncher::dialogId));
    expectScreenshot(&launcher, ("launcher-" + kLanguage).c_str());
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
