// DFilePropertiesMappings: the Mappings page of the file properties dialog (record 545). It
// shows, category by category, the source format names the scans found in the node's document
// (the defaults row for the project node) and the template style each maps to, or for fonts the
// character-map set; the user maps the selected rows to another entry of the combo, or unmaps
// them so that they fall to a default. The page works on a copy of the document's mappings and
// records each change by category, so that OK can write the copy back to the document alone or
// carry the changes to every document of the project.
#pragma once

#include <memory>

#include "DFilePropertiesShared.h"
#include "TwoColumnTable.h"
#include "bTypedContainers.h"
#include "mappings/vdtMappings.h"
#include "resourceIds.h"
#include "zPagedDialog.h"
#include "zTable.h"
#include "zTableModel.h"

class vdtFile;
class zCheckBox;
class zComboBoxStatic;
class zDrawEvt;
class zNotebookDialog;
class zPushButton;
class zScrollBar;
class zTabCtrl;

// The mapping table: column labels of string list 521, no row resizing, shown when built.
class MappingsTable : public TwoColumnTable {
  public:
    static constexpr int labels = resid::kListMappingHeadings;
    MappingsTable(zWindow* page, int id, zTableModel* model);
};

class DFilePropertiesMappings : public zDialogPage {
  public:
    static constexpr int pageId = resid::kDlgMappingsPage;
    static constexpr int globalControl = 174;
    static constexpr int comboControl = 100;
    static constexpr int deleteControl = 123;
    static constexpr int tabControl = 124;
    static constexpr int tableControl = 169;

    DFilePropertiesMappings(zNotebookDialog* dialog, zPageDef* page);
    // Keeps the check box's state for the next page.
    ~DFilePropertiesMappings() override;
    DFilePropertiesMappings(const DFilePropertiesMappings&) = delete;
    DFilePropertiesMappings& operator=(const DFilePropertiesMappings&) = delete;

    // Each gives 0.
    int selChangeTab(zNotifyEvt* event);
    int selChangeTable(zNotifyEvt* event = nullptr);
    int selChangeCombo(zNotifyEvt* event);
    int clickedDelete(zNotifyEvt* event);
    // The first draw after the table was filled hides and shows again the table, the check
    // box, the combo and the Delete button, so that they are drawn over the page; later draws
    // do nothing.
    int draw(zDrawEvt* event) override;

    // Writes the changes into the project (see the scopes below); true when there were any.
    bool fCommittAnyChanges();

    // The state the next page's check box starts in: the last page's, for the run of the
    // program.
    static bool smbDefaultApplyGlobally;

    // For the program's probes and tests.
    zTabCtrl* aTabs() const { return tabCtrl_; }
    zTable* aTable() const { return table_.get(); }
    zComboBoxStatic* aCombo() const { return combo_; }
    zCheckBox* aGlobal() const { return global_; }
    int aCategory() const { return category_; }

  private:
    // The selected rows, within the table's rows; all 0 when none is selected.
    zTableRange fSelectedRows() const;
    // The working copy's table of the current category.
    vdtMappings_Entry* fTable();
    // The change table of a category; null for a token of no category.
    bHashbStringbString* fChanges(int category);
    // The value a name is mapped to in the working copy; empty when none.
    bString fMapped(const vdtMappings_Entry& table, const bString& name) const;
    // Column 2's text: the mapped value, or " -> " and the default.
    bString fShown(const bString& name, const bString& mapped) const;
    std::vector<bString> fComboNames() const;
    bool fIsProject() const { return node_.aIsProject(); }

    zCheckBox* global_ = nullptr;
    int globalState_ = 0;
    zComboBoxStatic* combo_ = nullptr;
    bString comboText_;
    zPushButton* delete_ = nullptr;
    zTabCtrl* tabCtrl_ = nullptr;
    zTableModel model_{2, 0};
    std::unique_ptr<MappingsTable> table_;
    std::unique_ptr<zTableInplaceEditLine> editor_;
    vdtFile* document_ = nullptr;
    bool changed_ = false;
    // Set when the table was filled: the next draw shows the controls afresh, once.
    bool redrawControls_ = false;
    vdtMappings working_;
    int category_ = 0;
    bHashbStringbString paragraphChanges_;
    bHashbStringbString characterChanges_;
    bHashbStringbString markerChanges_;
    bHashbStringbString tableChanges_;
    bHashbStringbString fontChanges_;

    DFilePropertiesNode node_;
    zScrollBar* vertical_ = nullptr;
    zScrollBar* horizontal_ = nullptr;
};
