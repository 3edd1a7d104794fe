// DProjectLauncher: the modal start dialog of New (and of start-up when "autolauncher" is on).
// It offers a new project made from a template, chosen from the templates under the template
// folder (with the description from the template's "Support" folder) or from any file, or an
// existing project, chosen from the recently used ones or through a file dialog. It only
// collects the choice: its caller reads it after the modal run.
//
// Template names in the combo box and the recent projects' names in the list are file text;
// the list's first row and the description are display text (a description file's bytes are
// part of its template, in the display encoding of its language).
#pragma once

#include <memory>

#include "files/bFile.h"
#include "files/bFileContainers.h"
#include "files/bSlistbFile.h"
#include "resourceIds.h"
#include "zFormDialog.h"

class zComboBoxStatic;
class zEditBox;
class zListBox;
class zRadioController;

class DProjectLauncher : public zFormDialog {
  public:
    // The records and controls the dialog is built from.
    static constexpr int dialogId = resid::kDlgProjectLauncher;
    static constexpr int iconId = resid::kIconLauncher;
    static constexpr int recentHeadList = resid::kListLauncherFirstRow;
    static constexpr int newProjectRadio = 228;
    static constexpr int existingProjectRadio = 229;
    static constexpr int templateCombo = 230;
    static constexpr int browseButton = 219;
    static constexpr int descriptionBox = 231;
    static constexpr int recentList = 232;
    // At most this many bytes of a description file are shown.
    static constexpr unsigned descriptionLimit = 16192;

    // Builds the controls, fills them from the options and the template folder, and shows the
    // dialog; recent projects that no longer exist are dropped from the stored option at once.
    DProjectLauncher(zWindow* parent, const zResId& id);
    ~DProjectLauncher() override;

    // True when an existing project is chosen but not from the recent list (its first row, or
    // no row): the caller then asks for a project file.
    bool fBrowseForFile() const;
    // The template at the combo box's row when a new project is chosen, else the recent
    // project at the list row; when that row names no entry, the file chosen before (first an
    // empty value).
    bFile& fTemplateOrFilename();

    // The id of the checked radio button as the user leaves it; the stored choice of an
    // accepted run is aRadioSelection().
    int aCheckedRadio() const;
    int aRadioSelection() const { return radioSelection_; }
    const bVectorbFile& aTemplates() const { return templates_; }
    const bSlistbFile& aRecentProjects() const { return recent_; }
    zComboBoxStatic* aTemplateCombo() const { return combo_; }
    zListBox* aRecentList() const { return list_; }
    zEditBox* aDescriptionBox() const { return description_; }

    // The handlers; each returns 0.
    int selChangeTemplate(zNotifyEvt* event);
    int clickedBrowse(zNotifyEvt* event);
    int selChangeExisting(zNotifyEvt* event);
    int doubleClickExisting(zNotifyEvt* event);
    int clickedHelp(zNotifyEvt* event);

  private:
    void fBuildControls();
    // Every template file below the template folder, one combo row each.
    void fFillTemplates(const bFile& folder);
    // The recent projects that still exist; the others leave the stored option.
    void fFillRecent(const bSlistbFile& stored);
    // Shows the description of the template at `index` (none outside the vector).
    void fShowDescription(int index);
    // Puts a file chosen in the file dialog into the vector and the combo box and selects it.
    void fAddBrowsedTemplate(const bFile& chosen);

    bVectorbFile templates_;
    bSlistbFile recent_;
    bFile chosen_;
    int radioSelection_ = newProjectRadio;
    std::unique_ptr<zRadioController> radio_;
    // Controls, owned by the dialog.
    zComboBoxStatic* combo_ = nullptr;
    zEditBox* description_ = nullptr;
    zListBox* list_ = nullptr;
};
