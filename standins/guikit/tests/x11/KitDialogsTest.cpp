// On the X display: the test dialog with every control class, a notebook of two pages and a
// wizard's first page, and their screenshots (kit-dialog.png, kit-notebook.png,
// kit-wizard.png).
#include <gtest/gtest.h>

#include <string>

#include "KitScreenshot.h"
#include "KitTestTable.h"
#include "zApp.h"
#include "zFormDialog.h"
#include "zKitTest.h"
#include "zListBox.h"
#include "zPagedDialog.h"
#include "zTabCtrl.h"

// Each test calls initIntPack, builds its dialog from a resource id of the test table, fills it
// through wrapper objects or page definitions, and shows it without a modal run. expectScreenshot
// then waits for the window and fails on a missing or very small picture, so the look itself is
// left to whoever opens the image.
TEST(KitDialogs, TestDialogOnTheDisplay) {
    app->initIntPack();
    zFormDialog dialog(nullptr, zResId(kitTestDialog));
    zListBox sorted(&dialog, 203);
    // The names go in reverse alphabetical order, so a list that sorts puts Lynx first.
    for (const char* entry : {"Netscape", "Mosaic", "Lynx"}) {
        sorted.add(entry);
    }
    zComboBoxStatic combo(&dialog, 204);
    combo.add("Heading1");
    combo.selection(0);
    zTabCtrl tabs(&dialog, 207);
    // The ids skip 3, so tab ids need not be consecutive; the labels read Tab 1, Tab 2 and Tab 4.
    for (int id : {1, 2, 4}) {
        tabs.addTab(id, ("Tab " + std::to_string(id)).c_str());
    }
    dialog.show();
    expectScreenshot(&dialog, "kit-dialog");
}

TEST(KitDialogs, NotebookOnTheDisplay) {
    app->initIntPack();
    // This definition only feeds the constructor; the loop makes a separate one with the same id
    // for the page itself.
    zPageDef first{zResId(kitTestPageFirst)};
    zNotebookDialog notebook(nullptr, &first, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                             "File Properties");
    for (int id : {kitTestPageFirst, kitTestPageSecond}) {
        auto* page = new zPageDef(zResId(id));
        notebook.addPage(page);
        new zDialogPage(&notebook, page);
    }
    notebook.show();
    expectScreenshot(&notebook, "kit-notebook");
}

TEST(KitDialogs, WizardPageOnTheDisplay) {
    app->initIntPack();
    zPageDef first{zResId(kitTestWizardFirst)};
    zWizardDialog wizard(nullptr, &first, WS_POPUP | WS_CAPTION | WS_SYSMENU, "New Project");
    // Adds ids 9120 to 9123 in page order.
    for (int i = 0; i < kitTestWizardPages; ++i) {
        auto* page = new zPageDef(zResId(kitTestWizardFirst + i));
        wizard.addPage(page);
        new zDialogPage(&wizard, page);
    }
    wizard.show();
    expectScreenshot(&wizard, "kit-wizard");
}
