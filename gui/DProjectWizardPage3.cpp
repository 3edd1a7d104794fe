/*
 * Edits a copy of the project's style mappings and writes it back only on commit. fUpdateWithFiles
 * copies the mappings of the first file row, which holds the defaults, and fills the table through
 * selChangeTab. selChangeCombo then changes the copy and notes each change by category.
 * fCommittAnyChanges replaces the defaults with the copy but gives the other files only the noted
 * changes. names_ follows the table rows and styles_ the combo box entries, so each is rebuilt
 * together with its control.
 */
#include "DProjectWizardPage3.h"

#include <algorithm>

#include "StyleChoices.h"
#include "mappings/vdtMappings.h"
#include "project/vdtFileSet.h"
#include "styles/vdtStyleSet.h"
#include "zListBox.h"
#include "zResource.h"
#include "zStaticText.h"
#include "zTabCtrl.h"

namespace {

// The row's mapped style in the table; empty when unmapped or not there.
bString mappedStyle(const vdtMappings_Entry& table, const bString& name) {
    // The lookup comes first because fValue reads the entry that it found.
    return table.Hash().fLookup(name) ? table.Hash().fValue() : bString();
}

}  // namespace

Page3Table::Page3Table(zWindow* page, int id, zTableModel* model)
    : TwoColumnTable(page, id, model, headingList) {
    fLayOut();
}

// The table starts with two columns and no rows, and copy_ stays null until fUpdateWithFiles runs,
// which is why the handlers test for it.
DProjectWizardPage3::DProjectWizardPage3(zPagedDialog* wizard, zPageDef* page, vdtFileSet& project)
    : zDialogPage(wizard, page), project_(project), model_(std::make_unique<zTableModel>(2, 0)) {
    tabs_ = new zTabCtrl(this, categoryTabs);
    for (int label : {paragraphTab, characterTab}) {
        tabs_->addTab(label, zResId(label).loadStr());
    }
    tabs_->setNotifySelChange(this, &DProjectWizardPage3::selChangeTab);
    table_ = new Page3Table(this, mappingTable, model_.get());
    table_->setNotifySelChange(this, &DProjectWizardPage3::selChangeTable);
    editor_ = std::make_unique<zTableInplaceEditLine>(table_);
    combo_ = new zComboBoxStatic(this, styleCombo);
    combo_->setNotifySelChange(this, &DProjectWizardPage3::selChangeCombo);
    note_ = new zStaticText(this, noteText);
}

DProjectWizardPage3::~DProjectWizardPage3() {
    // The editor works on the table, which goes with the page's controls.
    editor_.reset();
}

vdtFile& DProjectWizardPage3::fDefaults() const {
    // Read through the project each time: Back from page 2 rebuilds its rows.
    return project_.Files().Data().fAt(0);
}

bHashbStringbString& DProjectWizardPage3::fChangesOf(const vdtFSToken& category) {
    // Every category other than characters uses the paragraph list.
    return category.aValue() == vdtFSToken::eCharacters ? characterChanges_ : paragraphChanges_;
}

const bHashbStringbString& DProjectWizardPage3::aChanges(const vdtFSToken& category) const {
    return category.aValue() == vdtFSToken::eCharacters ? characterChanges_ : paragraphChanges_;
}

void DProjectWizardPage3::fUpdateWithFiles() {
    category_ = vdtFSToken(vdtFSToken::eParagraphs);
    changed_ = false;
    // Changes noted for documents scanned before belong to them, not to these.
    paragraphChanges_.clearAndDestroy();
    characterChanges_.clearAndDestroy();
    vdtFile& defaults = fDefaults();
    // Working on a copy keeps the validation and the user's choices out of the project until the
    // commit.
    copy_ = std::make_unique<vdtMappings>(defaults.Mappings());
    copy_->fValidate(defaults, project_.CharMapSets());
    // The tab must be selected before the handler runs, because the handler takes the category
    // from the selected label. Calling it directly fills the table whether or not selecting the
    // tab sends a notification.
    tabs_->selectTab(paragraphTab);
    selChangeTab(nullptr);
}

bString DProjectWizardPage3::fShownMapping(const bString& name, const bString& style) const {
    // An explicit style is shown as it is; an empty one means unmapped, and the default style for
    // that name is looked up and shown in its place.
    if (style.length() != 0) {
        return style;
    }
    bString fallback;
    const vdtStyle_Data* data = nullptr;
    bool sameName = false;
    fDefaults().fGetDefaultStyle(category_, name, fallback, data, sameName);
    return StyleChoices::sfDefaultText(fallback);
}

int DProjectWizardPage3::selChangeTab(zNotifyEvt*) {
    // Tabs are told apart by their text, loaded from the same resource that labelled them in the
    // constructor.
    category_ = vdtFSToken(tabs_->selectedLabel() == zResId(paragraphTab).loadStr()
                               ? vdtFSToken::eParagraphs
                               : vdtFSToken::eCharacters);
    // Controls and lists are emptied together, so no old name or style is left behind an index of
    // the new category.
    combo_->clear();
    model_->setSize(2, 0);
    names_.clear();
    styles_.clear();
    const vdtMappings_Entry* table = copy_ != nullptr ? copy_->fEntry(category_) : nullptr;
    // A category without a built table gives an empty list, not an error.
    if (table != nullptr && table->aIsBuilt()) {
        for (int row = 0; row < table->aRows(); ++row) {
            names_.push_back(table->fNameAt(row));
        }
        const int rows = static_cast<int>(names_.size());
        model_->setSize(2, rows);
        // Model rows count from 1 and names_ from 0, so row 3 shows names_[2].
        for (int row = 1; row <= rows; ++row) {
            const bString& name = names_[static_cast<std::size_t>(row - 1)];
            model_->setCell(1, row, name);
            model_->setCell(2, row, fShownMapping(name, mappedStyle(*table, name)));
        }
        // A range gives first column, last column, first row, last row; here it covers both
        // columns of all rows.
        model_->setReadOnly({1, 2, 1, rows});
        model_->markRedraw({1, 2, 1, rows});
    }
    table_->fLayOut();

    // Added before the styles so that it takes entry 0, which makes combo box entry n stand for
    // styles_[n - 1].
    combo_->add(zResId(StyleChoices::unmapString).loadStr());
    if (copy_ != nullptr) {
        bSlistbString styles;
        vdtSlistvdtStyle_Data data;
        fDefaults().aStyleSet().fGetDisplay(category_, styles, data);
        for (std::size_t i = 0; i < styles.entries(); ++i) {
            styles_.push_back(*static_cast<const bString*>(styles.at(i)));
            combo_->add(styles_.back());
        }
    }
    // Asks the next draw to show the controls again with their new contents.
    redrawControls_ = true;
    return 0;
}

int DProjectWizardPage3::selChangeCombo(zNotifyEvt*) {
    const int rows = model_->rows();
    if (rows == 0 || copy_ == nullptr) {
        return 0;
    }
    // Entry 2 gives styles_[1]; entry 0, or no selection, gives an empty style.
    const int picked = combo_->selection();
    // Entry 0 is "Unmap": the formats go back to their default styles.
    const bString style = picked >= 1 && static_cast<std::size_t>(picked) <= styles_.size()
                              ? styles_[static_cast<std::size_t>(picked - 1)]
                              : bString();
    changed_ = true;
    const zTableRange selected = table_->selection();
    if (selected.isEmpty()) {
        return 0;
    }
    // Clamps the selection to the rows that exist: rows 0 to 9 in a table of 5 become 1 to 5.
    const int first = std::max(selected.firstRow, 1);
    const int last = std::min(selected.lastRow, rows);
    bHashbStringbString& changes = fChangesOf(category_);
    for (int row = first; row <= last; ++row) {
        const bString& name = names_[static_cast<std::size_t>(row - 1)];
        // A table with a single entry per row, so the copy changes for this name alone. The same
        // change is noted for the documents, which do not receive the copy itself.
        bHashbStringbString one;
        one.fInsert(name, style);
        copy_->fUpdateEntries(category_, one, false);
        StyleChoices::sfNote(changes, name, style);
        model_->setCell(2, row, fShownMapping(name, style));
    }
    // After clamping, a selection that lies wholly outside the rows leaves nothing to redraw.
    if (first <= last) {
        model_->markRedraw({2, 2, first, last});
    }
    return 0;
}

// Nothing to do here: selChangeCombo reads the table's selection at the moment a style is picked.
int DProjectWizardPage3::selChangeTable(zNotifyEvt*) {
    return 0;
}

bool DProjectWizardPage3::fCommittAnyChanges() {
    if (!changed_ || copy_ == nullptr) {
        return changed_;
    }
    // The defaults take the whole copy. The copy and the notes are kept, so coming back to this
    // page and pressing Next writes the same choices again.
    fDefaults().Mappings() = *copy_;
    const vdtFSToken paragraphs(vdtFSToken::eParagraphs);
    const vdtFSToken characters(vdtFSToken::eCharacters);
    const int rows = project_.Files().aRows();
    // Starts at 1 because row 0 is the defaults row just written; with three rows, rows 1 and 2
    // are updated.
    for (int row = 1; row < rows; ++row) {
        vdtFile& document = project_.Files().Data().fAt(row);
        // As the project's mappings scope does: the documents keep the formats they have.
        document.Mappings().fUpdateEntries(paragraphs, paragraphChanges_, false);
        document.Mappings().fUpdateEntries(characters, characterChanges_, false);
        // The document's mappings may now differ from those it was last scanned with, so it is
        // marked for another scan.
        document.fSetNeedsConvertScan(true);
    }
    project_.fSetModified(true);
    return true;
}

int DProjectWizardPage3::draw(zDrawEvt*) {
    // Showing the controls again repaints the page below them, which calls draw again: only
    // the first draw after the table was filled does it, or the page would repaint forever.
    if (redrawControls_) {
        // Cleared before the controls are touched, so a draw caused by the loop below finds it
        // false and stops.
        redrawControls_ = false;
        for (zWindow* control : {static_cast<zWindow*>(table_), static_cast<zWindow*>(combo_),
                                 static_cast<zWindow*>(note_)}) {
            control->hide();
            control->show();
        }
    }
    return 0;
}
