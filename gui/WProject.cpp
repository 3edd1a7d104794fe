/*
 * Ties one open project to its window. The constructor lays a tab row and two panes over the same
 * project and enters it in a list shared by all project windows; the destructor takes it out
 * again. Tabs and panes are matched by the label text loaded from the resources, so selection,
 * hiding and refreshing all go through isLabel(). Closing runs through kill(), which saves by way
 * of the main window.
 */
#include "WProject.h"

#include <algorithm>

#include "FileTreeCtrl.h"
#include "OptionPane.h"
#include "ProjectTabCtrl.h"
#include "WMain.h"
#include "WMessage.h"
#include "app/bAppInfo.h"
#include "bInt.h"
#include "project/vdtFileSet.h"
#include "zApp.h"
#include "zFontSpec.h"
#include "zMessage.h"
#include "zPicture.h"
#include "zSizer.h"

namespace {

// Each tab's pane fills the window below the tab row: the panes lie on top of each other and
// only the selected one shows, so one pane leaves the whole area to the next.
class TabPaneSizer : public zSizer {
  public:
    zRect place(const zRect& interior, zRect&) const override {
        zRect area = interior;
        // The smaller value keeps the area from turning inside out in a window lower than the tab
        // row: with a top of 0 and a bottom of 10, the pane's top becomes 10, not 24, and its
        // height 0.
        area.top = std::min(area.bottom, area.top + WProject::tabBand);
        return area;
    }
};

zSizer* paneSizer() {
    return new TabPaneSizer;
}

bool isLabel(const bString& label, int id) {
    return label == zResId(id).loadStr();
}

}  // namespace

WProject::WProject(zMDIAppFrame* frame, const char* title, vdtFileSet* project)
    : zMDIChildFrame(frame, nullptr, WS_OVERLAPPEDWINDOW, bString()), project_(project) {
    setFileText(bString(title != nullptr ? title : ""));
    setBackground(zColor{192, 192, 192});
    setFont(zFontSpec("Helv", 120, 400));
    setIcon(zIcon(zResId(iconId)));

    tabs_ = std::make_unique<ProjectTabCtrl>(this, zRect{0, 0, interior().width(), tabBand});
    tabs_->setNotifySelChange(this, &WProject::selChangeTabCtrl);
    tabs_->addTab(filesTab, zResId(filesLabel).loadStr());
    tree_ = std::make_unique<FileTreeCtrl>(this, paneSizer(), *project_);
    tabs_->addTab(optionsTab, zResId(optionsLabel).loadStr());
    optionPane_ = std::make_unique<OptionPane>(this, paneSizer(), *project_);

    tabs_->selectTabAt(0);
    // Called directly, without an event, so that the first pane shows even if selecting a tab from
    // code sends no notification.
    selChangeTabCtrl(nullptr);
    tabs_->show();
    show();
    smFileSets().fInsertReference(project_.get());
}

WProject::~WProject() {
    closing_ = true;
    // The list does not own the project, so its reference has to go while the project still
    // exists.
    smFileSets().fRemoveReference(project_.get());
    // Taken down by hand, not left to the members' own destruction, so that panes and project are
    // gone before the main window recomputes its enabling below.
    tabs_.reset();
    optionPane_.reset();
    tree_.reset();
    project_.reset();
    // While the program ends the main window is no longer the application's root window, and
    // nothing is left to enable.
    if (app != nullptr) {
        if (WMain* main = mainWindow()) {
            main->command(nullptr);
        }
    }
}

int WProject::kill(zEvent*) {
    bInt removeTemps;
    bAppInfo().fGetOption("removetemps", removeTemps);
    if (removeTemps.aValue() != 0) {
        project_->fRemoveTempFiles();
    }
    if (!project_->aModified()) {
        return 0;
    }
    const bFile file = project_->FileInfo();
    switch (WShowFileMessage(this, saveChangesMessage, file.basename(), WQuestionYesNoCancel)) {
        case zMessage::yes: {
            WMain* main = mainWindow();
            // With no main window there is nothing to save through; that counts as a failed save
            // and keeps the window open with its changes.
            return main != nullptr && main->fSaveFileSet(file, *project_) ? 0 : 1;
        }
        case zMessage::no:
            return 0;
        default:
            return 1;
    }
}

int WProject::size(zSizeEvt* event) {
    // A size event may come before the constructor has made the tab row.
    if (tabs_ != nullptr && event != nullptr) {
        tabs_->move(zRect{0, 0, event->width(), tabBand});
    }
    return zMDIChildFrame::size(event);
}

void WProject::fUpdateDisplay() {
    setFileText(project_->aName());
    if (isLabel(tabs_->selectedLabel(), filesLabel)) {
        tree_->fUpdateTree(true);
        tree_->setFocus();
    }
    optionPane_->fUpdateLastModified();
}

int WProject::selChangeTabCtrl(zNotifyEvt*) {
    const bString label = tabs_->selectedLabel();
    // The two arrays run in parallel: index 0 is the Files pane and its label, index 1 the Options
    // pane and its label.
    zWindow* const panes[] = {tree_.get(), optionPane_.get()};
    const int labels[] = {filesLabel, optionsLabel};
    // Selecting the tab already shown skips this, so its pane is not hidden only to be shown
    // again.
    if (label != shownLabel_) {
        for (int i = 0; i < 2; ++i) {
            if (isLabel(shownLabel_, labels[i])) {
                panes[i]->hide();
            }
        }
    }
    for (int i = 0; i < 2; ++i) {
        if (isLabel(label, labels[i])) {
            panes[i]->show();
            panes[i]->setFocus();
        }
    }
    // Stored last, because the hiding above needs the previous label.
    shownLabel_ = label;
    return 0;
}

void WProject::fUpdateCharSet() {}

const bSlist& WProject::fFileSets() {
    return smFileSets();
}

bSlist& WProject::smFileSets() {
    // Built at the first call, so the list is there whether a window or start-up asks for it
    // first.
    static bSlist fileSets;
    return fileSets;
}
