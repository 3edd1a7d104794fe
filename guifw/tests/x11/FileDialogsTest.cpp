// On the X display: the open dialog, the save dialog and the folder chooser as the framework
// starts them, their screenshots (open-dialog.png, save-dialog.png, folder-chooser.png under
// <build dir>/screenshots), and the chooser's labels read.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <filesystem>
#include <fstream>
#include <string>

#include "../DialogTree.h"
#include "LabelCheck.h"
#include "bzDirSelForm.h"
#include "bzFileForms.h"
#include "zKitTest.h"

namespace fs = std::filesystem;

namespace {

const char* const kFilters[] = {"Projects", "*.vdt", "FrameMaker files", "*.mif;*.book", nullptr};

// A little more to list: the folder p/output and the file p/b.mif.
class FileDialogs : public DialogTree {
  protected:
    void SetUp() override {
        DialogTree::SetUp();
        fs::create_directory(top_ / "p" / "output");
        std::ofstream(top_ / "p" / "b.mif") << "x";
    }
    bFile in(const char* relative) const { return native(at(relative)); }
};

// Screenshots the dialog the run shows, then cancels it.
zModalHandler shooting(const char* name) {
    return [name](zModalRun& run) {
        EXPECT_EQ(QGuiApplication::platformName().toStdString(), "xcb");
        QWidget* dialog = zKitTest::widget(run);
        EXPECT_TRUE(zKitTest::waitShown(dialog)) << name;
        const std::string shot = zKitTest::screenshot(dialog, name);
        EXPECT_FALSE(shot.empty()) << name;
        if (!shot.empty()) {
            EXPECT_GT(fs::file_size(shot), 3000u) << name;
        }
        return 2;
    };
}

}  // namespace

TEST_F(FileDialogs, OpenDialogOnTheDisplay) {
    zKitTest::HandlerScope handler(shooting("open-dialog"));
    bFile chosen;
    EXPECT_FALSE(bzFileOpenForm(nullptr, kFilters, "Open Project", "*.vdt", in("p"), chosen));
}

TEST_F(FileDialogs, SaveDialogOnTheDisplay) {
    zKitTest::HandlerScope handler(shooting("save-dialog"));
    bFile chosen;
    EXPECT_FALSE(
        bzFileSaveAsForm(nullptr, kFilters, "Save Project As", "*.vdt", in("p/a.vdt"), chosen));
}

TEST_F(FileDialogs, FolderChooserOnTheDisplay) {
    QStringList shown;
    std::vector<std::string> unreadable;
    zKitTest::HandlerScope handler([&](zModalRun& run) {
        const QWidget* chooser = zKitTest::widget(run);
        for (const QLabel* label : chooser->findChildren<QLabel*>()) {
            if (label->isVisibleTo(chooser)) {
                shown << label->text();
            }
        }
        unreadable = unreadableLabels(chooser);
        return shooting("folder-chooser")(run);
    });
    const bzDirSelForm form(nullptr, "Select Output Directory", in("p/a.vdt"));
    EXPECT_FALSE(form.aChosen());
    EXPECT_TRUE(shown.contains("Directories"));
    EXPECT_TRUE(shown.contains("Filter"));
    EXPECT_EQ(unreadable, std::vector<std::string>());
}
