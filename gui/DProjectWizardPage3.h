// DProjectWizardPage3: the style mappings of the formats the new documents use. The page edits a
// working copy of the defaults row's mappings and notes every change by format name, one note
// per category; Next writes the copy into the defaults row and the noted changes into every
// document, which keep the formats they have and gain none.
//
// Page3Table: the two columns of the page, a format and the style it maps to (" -> " and the
// style it gets by default when it is unmapped). Every cell is read-only: the combo box below
// the table maps the selected rows.
#pragma once

#include <memory>
#include <vector>

#include "TwoColumnTable.h"
#include "bString.h"
#include "bTypedContainers.h"
#include "resourceIds.h"
#include "tokens/vdtFSToken.h"
#include "zPagedDialog.h"

class vdtFile;
class vdtFileSet;
class vdtMappings;
class zComboBoxStatic;
class zStaticText;
class zTabCtrl;

class Page3Table : public TwoColumnTable {
  public:
    static constexpr int headingList = resid::kListWizardMappingHeadings;

    Page3Table(zWindow* page, int id, zTableModel* model);
    // The column widths for the rows the model holds now.
    void fLayOut() { fSizeColumns(wide); }
};

class DProjectWizardPage3 : public zDialogPage {
  public:
    static constexpr int pageId = resid::kDlgWizardPage3;
    static constexpr int mappingTable = 169;
    static constexpr int styleCombo = 100;
    static constexpr int noteText = 224;
    static constexpr int categoryTabs = 124;
    static constexpr int paragraphTab = resid::kStrParagraph;
    static constexpr int characterTab = resid::kStrCharacter;

    DProjectWizardPage3(zPagedDialog* wizard, zPageDef* page, vdtFileSet& project);
    ~DProjectWizardPage3() override;

    // Starts over from the defaults row's mappings, validated, on the paragraph tab.
    void fUpdateWithFiles();
    // Writes the changes into the project; false, nothing written, when nothing was changed.
    bool fCommittAnyChanges();

    int selChangeTab(zNotifyEvt* event);
    int selChangeCombo(zNotifyEvt* event);
    int selChangeTable(zNotifyEvt* event);
    int draw(zDrawEvt* event) override;

    Page3Table* aTable() const { return table_; }
    zTableModel& aModel() const { return *model_; }
    zComboBoxStatic* aCombo() const { return combo_; }
    zTabCtrl* aTabs() const { return tabs_; }
    const vdtFSToken& aCategory() const { return category_; }
    bool aChanged() const { return changed_; }
    // The format names noted as changed, to their styles, of a category (12 or 13).
    const bHashbStringbString& aChanges(const vdtFSToken& category) const;

  private:
    vdtFile& fDefaults() const;
    bHashbStringbString& fChangesOf(const vdtFSToken& category);
    // Column 2 of a format: its style, or " -> " and its default style.
    bString fShownMapping(const bString& name, const bString& style) const;

    vdtFileSet& project_;
    vdtFSToken category_{vdtFSToken::eParagraphs};
    std::unique_ptr<vdtMappings> copy_;
    bool changed_ = false;
    bHashbStringbString paragraphChanges_;
    bHashbStringbString characterChanges_;
    // The rows' format names and the combo box's styles, as the model names them.
    std::vector<bString> names_;
    std::vector<bString> styles_;
    // Set when the table was filled: the next draw shows the controls afresh, once.
    bool redrawControls_ = false;

    std::unique_ptr<zTableModel> model_;
    std::unique_ptr<zTableInplaceEditLine> editor_;
    Page3Table* table_ = nullptr;
    zComboBoxStatic* combo_ = nullptr;
    zStaticText* note_ = nullptr;
    zTabCtrl* tabs_ = nullptr;
};
