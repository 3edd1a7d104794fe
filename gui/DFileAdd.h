// DFileAdd: the modal dialog of the file tree's Add command. The user picks support files, or
// FrameMaker documents and books with their place among the project's documents; the command
// applies the choice (FileTreeCtrl::cmdAdd). It reads the active project window: the tree's
// selection picks the first choice and the list row, the documents fill the list.
//
// Only a Browse chooses files. A confirmed Browse replaces the choice and shows it in its edit,
// the other edit emptied; a cancelled one leaves the choice, the edits and the radio buttons as
// they were, so OK adds exactly what the dialog shows. Names are file text.
#pragma once

#include <memory>

#include "files/bSlistbFile.h"
#include "resourceIds.h"
#include "zFormDialog.h"

class zComboBoxStatic;
class zEditLine;
class zListBox;
class zRadioController;

class DFileAdd : public zFormDialog {
  public:
    static constexpr int dialogId = resid::kDlgAddFiles;
    static constexpr int iconId = resid::kIconAddFiles;
    static constexpr int supportRadio = 235;
    static constexpr int supportEdit = 236;
    static constexpr int supportBrowse = 237;
    static constexpr int documentRadio = 238;
    static constexpr int documentEdit = 239;
    static constexpr int documentBrowse = 240;
    static constexpr int placeCombo = 241;
    static constexpr int documentList = 242;
    // String list 527: "Add File After" (row 0), "Add File Before" (row 1).
    static constexpr int placeList = resid::kListAddPlaces;
    static constexpr int afterRow = 0;
    static constexpr int beforeRow = 1;
    static constexpr int browseTitle = resid::kStrSelectFileToAdd;
    static constexpr int graphicFilesLabel = resid::kStrGraphicFilesFilter;
    static constexpr int textFilesLabel = resid::kStrTextFilesFilter;
    static constexpr int allFilesLabel = resid::kStrAllFilesFilter;

    // Builds and fills the dialog and shows it; the caller runs it modally.
    DFileAdd(zWindow* parent, const zResId& id);
    ~DFileAdd() override;

    // The chosen files in order.
    const bSlistbFile& aFiles() const { return files_; }
    // Whether the documents choice is checked.
    bool fAddsDocuments() const;
    // The project row the documents go to, set by OK when the documents choice is checked;
    // 0 until then.
    int aInsertRow() const { return insertRow_; }

    const zRadioController& aRadio() const { return *radio_; }
    zEditLine* aSupportEdit() const { return supportEdit_; }
    zEditLine* aDocumentEdit() const { return documentEdit_; }
    zComboBoxStatic* aPlaceCombo() const { return combo_; }
    zListBox* aDocumentList() const { return list_; }

    // The open dialog for support files (graphics, text, any file) or for documents (any
    // file); on OK the choice is the chosen file.
    int clickedSupportBrowse(zNotifyEvt* event);
    int clickedDocumentBrowse(zNotifyEvt* event);
    // Works out the insertion row; 0, so that the dialog ends as accepted.
    int clickedOK(zNotifyEvt* event);
    int clickedHelp(zNotifyEvt* event);

  private:
    // Runs the open dialog; on OK the chosen files replace the choice, the radio `radio` is
    // checked, `shown` shows them and `emptied` is emptied.
    void fBrowse(const char* const* filters, const char* pattern, int radio, zEditLine* shown,
                 zEditLine* emptied);
    // The list's documents and the first choice and row from the tree's selection.
    void fFill();

    bSlistbFile files_;
    int insertRow_ = 0;
    int choice_ = documentRadio;
    std::unique_ptr<zRadioController> radio_;
    zEditLine* supportEdit_ = nullptr;
    zEditLine* documentEdit_ = nullptr;
    zComboBoxStatic* combo_ = nullptr;
    zListBox* list_ = nullptr;
};
