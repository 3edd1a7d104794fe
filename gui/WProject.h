// WProject: a project window, an MDI child of the main window that owns one open project and
// shows it in two tabs: "Files" with the project's file tree and "Options" with its option pane.
// The class also keeps the list of the open projects, which start-up reads to tell whether any
// project is open. Closing the window asks to save a modified project.
#pragma once

#include <memory>

#include "bSlist.h"
#include "bString.h"
#include "resourceIds.h"
#include "zMDIChildFrame.h"

class FileTreeCtrl;
class OptionPane;
class ProjectTabCtrl;
class vdtFileSet;
class zMDIAppFrame;

class WProject : public zMDIChildFrame {
  public:
    static constexpr int iconId = resid::kIconProject;
    static constexpr int filesTab = 1;
    static constexpr int optionsTab = 2;
    static constexpr int filesLabel = resid::kStrFilesTab;
    static constexpr int optionsLabel = resid::kStrOptionsTab;
    static constexpr int saveChangesMessage = resid::kMsgSaveChanges;
    // The tab row's height; the panes take the rest of the window.
    static constexpr int tabBand = 24;

    // Builds the window in `frame`, captioned `title` (the base name of the project file, file
    // text), on `project`, which it owns from now on; shows it with the Files tab selected.
    WProject(zMDIAppFrame* frame, const char* title, vdtFileSet* project);
    // Leaves the list of open projects, deletes the project and, while the main window exists,
    // has it recompute its enabling.
    ~WProject() override;
    WProject(const WProject&) = delete;
    WProject& operator=(const WProject&) = delete;

    // The close request: removes the project's temporary files when option "removetemps" is set,
    // before anything is asked; then asks to save a modified project (message 2029, Yes, No or
    // Cancel). 0 lets the window close, 1 keeps it (Cancel, or a failed save).
    int kill(zEvent* event) override;
    // Keeps the tab row across the window's width.
    int size(zSizeEvt* event) override;

    // The caption, the tree (rebuilt with the scan step while Files is showing) and the option
    // pane after the project changed.
    void fUpdateDisplay();
    // The tabs' selection change: hides the pane of the tab shown before when the label
    // differs, then shows and focuses the selected tab's pane. Always 0.
    int selChangeTabCtrl(zNotifyEvt* event);
    void fUpdateCharSet();

    vdtFileSet& aProject() const { return *project_; }
    FileTreeCtrl* aTree() const { return tree_.get(); }
    OptionPane* aOptionPane() const { return optionPane_.get(); }
    ProjectTabCtrl* aTabs() const { return tabs_.get(); }
    // True from the start of the window's destruction: the main window's enabling then takes
    // it for gone.
    bool aClosing() const { return closing_; }

    // The projects of all open project windows, in the order the windows opened; the list
    // refers to them without owning them and is empty exactly when no project window is open.
    static const bSlist& fFileSets();

  private:
    static bSlist& smFileSets();

    // Owned; deleted after the panes that read it.
    std::unique_ptr<vdtFileSet> project_;
    std::unique_ptr<FileTreeCtrl> tree_;
    std::unique_ptr<OptionPane> optionPane_;
    std::unique_ptr<ProjectTabCtrl> tabs_;
    // The label of the tab whose pane was shown last; empty at first.
    bString shownLabel_;
    bool closing_ = false;
};
