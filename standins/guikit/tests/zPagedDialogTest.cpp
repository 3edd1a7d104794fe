// Notebooks and wizards over test pages: tabs from the pages' titles, onOk, storage on pages,
// their fixed size, the wizard's moves, its Finish and its greyed Back.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "KitTestTable.h"
#include "zApp.h"
#include "zButton.h"
#include "zDialogReader.h"
#include "zEditLine.h"
#include "zKitTest.h"
#include "zPagedDialog.h"

namespace {

// Matches the whole visible text, so a caller must spell the label exactly, as in "< Back".
// Returns null when no push button carries it, which the notebook test uses to check that OK,
// Cancel and Help exist.
QPushButton* button(const zWindow* dialog, const char* label) {
    for (auto* found : zKitTest::widget(dialog)->findChildren<QPushButton*>()) {
        if (found->text() == QString::fromLatin1(label)) {
            return found;
        }
    }
    return nullptr;
}

// A notebook of two pages with a check box on the first one bound to `global`. The counters tell
// how often OK and Help reached the program.
class Notebook : public zNotebookDialog {
  public:
    explicit Notebook(zPageDef* first)
        : zNotebookDialog(nullptr, first, WS_POPUP | WS_CAPTION | WS_SYSMENU, "File Properties") {
        for (int id : {kitTestPageFirst, kitTestPageSecond}) {
            // Each page takes two steps: its definition is added to the dialog, then a zDialogPage
            // is built from that same definition. The tab count of 2 in the test shows that
            // `first`, given to the base, adds no tab beyond these.
            auto* page = new zPageDef(zResId(id));
            addPage(page);
            new zDialogPage(this, page);
        }
        // Must follow the loop, since pages()[0] exists only once the pages are built. 174 is the
        // id of the check box on the first page.
        new zCheckBox(pages()[0], 174, &global);
    }
    // A nonzero result keeps the notebook open. The first OK is therefore refused and the second
    // one, with `oks` at 2, ends the dialog.
    int onOk(zEvent*) override { return ++oks == 1 ? 1 : 0; }
    int onHelp(zEvent*) override { return ++helps; }
    int oks = 0;
    int helps = 0;
    int global = 0;
};

// Logs every call the wizard makes to the program, in order, so one string comparison checks the
// whole run.
class Wizard : public zWizardDialog {
  public:
    Wizard() : zWizardDialog(nullptr, &first_, WS_POPUP | WS_CAPTION | WS_SYSMENU, "New Project") {
        for (int i = 0; i < kitTestWizardPages; ++i) {
            auto* page = new zPageDef(zResId(kitTestWizardFirst + i));
            addPage(page);
            new zDialogPage(this, page);
        }
    }
    int onNext(zEvent*) override {
        // Logged before the decision, so a refused move leaves an entry too. The id is that of the
        // page being left, not the one to come.
        log += "next " + std::to_string(currentPageId()) + ";";
        // The first Next is refused and later ones are let through, as with onOk in Notebook.
        return ++nexts == 1 ? 1 : 0;
    }
    int onBack(zEvent*) override {
        log += "back;";
        return 0;
    }
    int onFinish(zEvent*) override {
        log += "finish;";
        return 0;
    }
    int onCancel(zEvent*) override {
        log += "cancel;";
        return 0;
    }
    int nexts = 0;
    std::string log;

  private:
    zPageDef first_{zResId(kitTestWizardFirst)};
};

}  // namespace

TEST(zNotebookDialog, ShowsPagesAsTabsAndEndsThroughOnOk) {
    zPageDef first{zResId(kitTestPageFirst)};
    Notebook notebook(&first);
    auto* tabs = zKitTest::widget(&notebook)->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "Mappings");
    EXPECT_EQ(tabs->tabText(1), "Output");
    EXPECT_EQ(notebook.text(), "File Properties");
    for (const char* label : {"OK", "Cancel", "Help"}) {
        EXPECT_NE(button(&notebook, label), nullptr) << label;
    }
    // Reads the control with id 186 from the second page, which shows that this page's controls
    // exist before anyone has turned to it.
    zEditLine onSecond(notebook.pages()[1], 186);
    EXPECT_EQ(onSecond.text(), "page two");

    // The handler runs inside modal() below and plays the user: tick the box, ask for help, press
    // OK twice.
    zKitTest::HandlerScope handler([&](zModalRun&) {
        qobject_cast<QAbstractButton*>(zKitTest::control(notebook.pages()[0], 174))->click();
        button(&notebook, "Help")->click();
        button(&notebook, "OK")->click();
        EXPECT_TRUE(notebook.isVisible()) << "onOk kept the notebook open";
        // The box is ticked by now, but a refused OK must not store it. The value reaches `global`
        // only when the notebook really ends.
        EXPECT_EQ(notebook.global, 0);
        button(&notebook, "OK")->click();
        return 0;
    });
    EXPECT_EQ(notebook.modal(), zNotebookDialog::accepted);
    EXPECT_EQ(notebook.oks, 2);
    EXPECT_EQ(notebook.helps, 1);
    EXPECT_EQ(notebook.global, 1) << "a page's bound check box is stored on OK";
}

TEST(zNotebookDialog, CancelStoresNothing) {
    zPageDef first{zResId(kitTestPageFirst)};
    Notebook notebook(&first);
    zKitTest::HandlerScope handler([&](zModalRun& run) {
        // The box is ticked before Escape so that there is a change to throw away. Without it the
        // check that `global` is 0 would prove nothing.
        qobject_cast<QAbstractButton*>(zKitTest::control(notebook.pages()[0], 174))->click();
        QTest::keyClick(zKitTest::widget(run), Qt::Key_Escape);
        return 0;
    });
    EXPECT_EQ(notebook.modal(), zNotebookDialog::cancelled);
    EXPECT_EQ(notebook.global, 0);
    EXPECT_EQ(notebook.oks, 0);
}

TEST(zNotebookDialog, EachPageHasItsRecordsSizeBelowTheTabs) {
    zPageDef first{zResId(kitTestPageFirst)};
    Notebook notebook(&first);
    notebook.show();
    // Sizes are read only after the window is up, because Qt settles the layout when it is shown.
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(&notebook)));
    for (zDialogPage* page : notebook.pages()) {
        const zDimension record = ziDialogReader(zResId(page->pageId())).size();
        const QSize shown = zKitTest::widget(page)->size();
        // A page may be larger than its record but not smaller, or controls near its edges would
        // be cut off.
        EXPECT_GE(shown.width(), record.width) << page->pageId();
        EXPECT_GE(shown.height(), record.height) << page->pageId();
    }
    // The pages do not grow, so neither does the dialog: it is not resizable.
    const QWidget* dialog = zKitTest::widget(&notebook);
    // In Qt a widget whose minimum and maximum sizes are equal cannot be resized by the user.
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_EQ(dialog->size(), dialog->minimumSize());
}

TEST(zWizardDialog, MovesThroughItsPagesAndFinishes) {
    Wizard wizard;
    zKitTest::HandlerScope handler([&](zModalRun&) {
        QPushButton* back = button(&wizard, "< Back");
        QPushButton* next = button(&wizard, "Next >");
        EXPECT_EQ(wizard.currentPageId(), kitTestWizardFirst);
        EXPECT_FALSE(back->isEnabled()) << "Back is greyed on the first page";
        next->click();
        EXPECT_EQ(wizard.currentPageId(), kitTestWizardFirst) << "onNext kept the page";
        next->click();
        EXPECT_EQ(wizard.currentPageId(), kitTestWizardFirst + 1);
        EXPECT_TRUE(back->isEnabled());
        back->click();
        EXPECT_EQ(wizard.currentIndex(), 0);
        // From page 0 three clicks lead to page 3 and log 9120, 9121 and 9122, the pages left
        // behind.
        for (int i = 0; i < 3; ++i) {
            next->click();
        }
        EXPECT_EQ(wizard.currentPageId(), kitTestWizardFirst + 3);
        EXPECT_EQ(next->text(), "Finish");
        // On the last page the same button reads Finish and calls onFinish instead of onNext, so
        // the log ends without another "next".
        next->click();
        return 0;
    });
    EXPECT_EQ(wizard.modal(), zWizardDialog::accepted);
    // 9120 appears three times: the refused click, the one that moved on, and the first click
    // after Back.
    EXPECT_EQ(wizard.log, "next 9120;next 9120;back;next 9120;next 9121;next 9122;finish;");
}

TEST(zWizardDialog, ClosingTheWindowIsCancel) {
    Wizard wizard;
    // Answering with a close request goes through onCancel, so the program hears of it just as it
    // would from the Cancel button.
    zKitTest::HandlerScope handler([&](zModalRun&) { return zModalRun::closeRequest; });
    EXPECT_EQ(wizard.modal(), zWizardDialog::cancelled);
    EXPECT_EQ(wizard.log, "cancel;");
    EXPECT_FALSE(wizard.completed());
}
