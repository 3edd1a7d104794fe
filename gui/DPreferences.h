// DPreferences: the modal dialog of the Preferences command. It shows six of the main program's
// options: the viewer of generated files, what a double click in the file tree does, the
// default folders for new projects and for templates, whether the project launcher opens at
// start-up and whether temporary files are removed when a project closes. It only edits copies;
// the command stores the values of an accepted dialog (WMain::cmdFilePreferences).
//
// The two folders are file text: shown as the locale names them and read back with the bytes
// they have on disk. A typed folder is taken as it stands; nothing checks that it exists.
#pragma once

#include <memory>
#include <vector>

#include "bString.h"
#include "resourceIds.h"
#include "zFormDialog.h"

class zControl;
class zRadioController;

class DPreferences : public zFormDialog {
  public:
    static constexpr int dialogId = resid::kDlgPreferences;
    static constexpr int iconId = resid::kIconPreferences;
    // The viewer radio buttons: option "defaultviewer" 0, 1 and 2.
    static constexpr int windowsViewerRadio = 192;
    static constexpr int explorerViewerRadio = 193;
    static constexpr int netscapeViewerRadio = 194;
    // The double click radio buttons: option "ondoubleclick" 0 and 1.
    static constexpr int viewOnClickRadio = 195;
    static constexpr int propertiesOnClickRadio = 196;
    static constexpr int projectDirEdit = 197;
    static constexpr int launcherCheck = 198;
    static constexpr int removeTempsCheck = 199;
    static constexpr int projectDirBrowse = 200;
    static constexpr int templateDirEdit = 201;
    static constexpr int templateDirBrowse = 202;
    static constexpr int projectDirTitle = resid::kStrSelectProjectFolder;
    static constexpr int templateDirTitle = resid::kStrSelectTemplateFolder;

    // Builds the controls, fills them from the options and shows the dialog; the caller runs
    // it modally.
    DPreferences(zWindow* parent, const zResId& id);
    ~DPreferences() override;

    // After acceptance: "defaultviewer" 0, 1 or 2 by the checked viewer radio (0 when none is),
    // and "ondoubleclick" 1 when only the properties radio is checked, else 0.
    int fViewSetting() const;
    int fClickSetting() const;
    // After acceptance: the check boxes (1 checked, 0 not) and the folders' texts.
    int aAutoLauncher() const { return autoLauncher_; }
    int aRemoveTemps() const { return removeTemps_; }
    const bString& aProjectDir() const { return projectDir_; }
    const bString& aTemplateDir() const { return templateDir_; }

    // The radio groups as the user leaves them.
    const zRadioController& aViewRadio() const { return *viewRadio_; }
    const zRadioController& aClickRadio() const { return *clickRadio_; }
    // The control of the dialog with `id`, one of the radio buttons, check boxes and edits;
    // null for another id.
    zControl* aControl(int id) const;

    // The folder chooser for the edit beside the button, starting at the folder typed there;
    // a chosen folder's absolute name replaces the edit's text.
    int clickedBrowseProjectDir(zNotifyEvt* event);
    int clickedBrowseTemplateDir(zNotifyEvt* event);
    int clickedHelp(zNotifyEvt* event);

  private:
    void fBrowse(int edit, int title);

    int viewSetting_ = windowsViewerRadio;
    int clickSetting_ = viewOnClickRadio;
    int autoLauncher_ = 0;
    int removeTemps_ = 0;
    bString projectDir_;
    bString templateDir_;
    std::unique_ptr<zRadioController> viewRadio_;
    std::unique_ptr<zRadioController> clickRadio_;
    // The radio buttons, check boxes and edits, owned by the dialog.
    std::vector<zControl*> controls_;
};
