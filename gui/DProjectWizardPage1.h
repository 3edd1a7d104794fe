// DProjectWizardPage1: the new project's name, its folder's location and the project's default
// character set. The note below tells how much room the chosen location has; it follows every
// change of the location. The name and the location are file text: they become folders and
// the project file.
#pragma once

#include <cstdint>
#include <vector>

#include "bString.h"
#include "files/bFile.h"
#include "resourceIds.h"
#include "zPagedDialog.h"

class zComboBoxStatic;
class zEditLine;
class zStaticText;
class vdtFileSet;

class DProjectWizardPage1 : public zDialogPage {
  public:
    static constexpr int pageId = resid::kDlgWizardPage1;
    static constexpr int nameEdit = 217;
    static constexpr int locationEdit = 218;
    static constexpr int browseButton = 219;
    static constexpr int charsetCombo = 173;
    static constexpr int noteText = 221;

    // `charsets` are the texts of the combo box, one per character-map set of `project`.
    DProjectWizardPage1(zPagedDialog* wizard, zPageDef* page, const vdtFileSet& project,
                        const std::vector<bString>& charsets);

    // The free room of a file system in whole megabytes: `blocks` available blocks of
    // `blockSize` bytes, divided by 1048576, exact for any 64-bit counts (the most a 64-bit
    // value holds when the room is larger).
    static std::uint64_t sfFreeMegabytes(std::uint64_t blocks, std::uint64_t blockSize);
    // A folder's absolute path without the trailing slash a folder value keeps, as the user
    // types it.
    static bString sfFolderText(const bFile& folder);
    // `format` with its "%d" replaced by the decimal text of `megabytes`.
    static bString sfFreeSpaceNote(const bString& format, std::uint64_t megabytes);

    // The note computed again for the location in edit 218; kept when the room cannot be had.
    int changeProjectLocation(zNotifyEvt* event);
    // The folder chooser at option "projectdir"; a chosen folder goes into edit 218.
    int clickedBrowse(zNotifyEvt* event);

    zEditLine* aNameEdit() const { return name_; }
    zEditLine* aLocationEdit() const { return location_; }
    zComboBoxStatic* aCharsetCombo() const { return combo_; }
    zStaticText* aNote() const { return note_; }

  private:
    void fSelectDefaultCharset(const vdtFileSet& project, const std::vector<bString>& charsets);

    zEditLine* name_ = nullptr;
    zEditLine* location_ = nullptr;
    zComboBoxStatic* combo_ = nullptr;
    zStaticText* note_ = nullptr;
};
