// On the X display: the four pages of the new-project wizard over a template of our own, one
// screenshot each (wizard-551.png to wizard-554.png under <build dir>/screenshots), page 3 left
// with Return in its table. The road's steps add the document and report the formats a scan
// would find.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableView>
#include <QTest>

#include "../MainWindowFixture.h"
#include "DProjectWizard.h"
#include "DProjectWizardPage1.h"
#include "DProjectWizardPage2.h"
#include "DProjectWizardPage3.h"
#include "DProjectWizardRoad.h"
#include "KitScreenshot.h"
#include "ProjectOnDisk.h"
#include "ScratchFolder.h"
#include "frameApp.h"
#include "frameTemplateDescription.h"
#include "resourceIds.h"
#include "zEditLine.h"

namespace {

void addDocument(vdtFileSet& project, const bInt& row, const bFile& file, bool& failed, bString&) {
    failed = false;
    project.fAddNormalDocument(row, file);
}

bool scanDocuments(vdtFileSet& project, bString&) {
    bHashbStringbString found;
    for (const char* name : {"Body", "Heading1", "Heading2", "Numbered", "Title"}) {
        found.fInsert(bString(name), bString());
    }
    for (int row = 0; row < project.Files().aRows(); ++row) {
        project.Files().Data().fAt(row).Mappings().fUpdateEntries(
            vdtFSToken(vdtFSToken::eParagraphs), found, true);
    }
    return true;
}

class WizardOnTheDisplay : public MainWindowTest {
  protected:
    void TearDown() override {
        DProjectWizardRoad::sfSetRoad(road_);
        zApp::setModalHandler(nullptr);
        MainWindowTest::TearDown();
    }

    ScratchFolder folder{"wizardshot"};
    DProjectWizardRoad road_ = DProjectWizardRoad::sfSetRoad({addDocument, scanDocuments});
};

}  // namespace

TEST_F(WizardOnTheDisplay, EveryPage) {
    std::filesystem::create_directories(folder / "projects");
    std::ofstream(folder / "guide.mif") << "<MIFFile 2019>\n";
    const bFile projects(bPathType::eNative, bString(folder / "projects"), bFile::directory);
    fStore({{"projectdir", &projects}});
    app->initIntPack();
    ProjectOnDisk made(folder / "template");
    frameTemplateDescription description;
    bString error;
    ASSERT_TRUE(
        description.fRead("style paragraph Body\nstyle paragraph Heading\n"
                          "style paragraph Numbered\ncharmap Western ISO-8859-1\n"
                          "charmap Unicode UTF-8\n",
                          "template", made.project(), error))
        << error.view();
    description.fApply(made.project());
    WMain main;
    frameApp engine(vdtApp::eMainProgram);
    zApp::setModalHandler([&](zModalRun& run) {
        if (run.kind != zModalRun::Kind::fileOpen) {
            return zModalRun::closeRequest;
        }
        run.path = folder / "guide.mif";
        return zModalRun::confirm;
    });
    DProjectWizard wizard(&main, made.project());
    wizard.aPage1()->aNameEdit()->setFileText("Guide");
    for (int page = resid::kDlgWizardPage1; page <= resid::kDlgWizardPage4; ++page) {
        ASSERT_EQ(wizard.currentPageId(), page);
        if (page == resid::kDlgWizardPage2) {
            wizard.aPage2()->clickedBrowse(nullptr);
        }
        expectScreenshot(&wizard, ("wizard-" + std::to_string(page)).c_str());
        if (page == resid::kDlgWizardPage3) {
            // Return with the focus in the table, after a click on a row, presses Next. The
            // display is shared with the other test programs, whose windows may take the input
            // focus at any moment: the window is made active again and the click repeated.
            QWidget* window = zKitTest::widget(&wizard);
            auto* table = qobject_cast<QTableView*>(zKitTest::widget(wizard.aPage3()->aTable()));
            ASSERT_NE(table, nullptr);
            const QRect row = table->visualRect(table->model()->index(0, 0));
            for (int attempt = 0; attempt < 5; ++attempt) {
                window->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(window));
                QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                  table->viewport()->mapTo(window, row.center()));
                if (QApplication::focusWidget() == table) {
                    break;
                }
            }
            ASSERT_EQ(QApplication::focusWidget(), table);
            QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        } else if (page < resid::kDlgWizardPage4) {
            wizard.next();
        }
    }
}
