/*
 * Shows one category's mappings at a time in a two-column table and holds the user's edits in a
 * working copy until they are committed. Choosing a tab sets category_, which picks both the
 * working table and the change table that the later steps use, and refills the model and the combo
 * from it. A combo choice goes to the working copy, the change table and the model together, so
 * the three stay in step. Committing either assigns the whole working copy to a document or
 * replays the change tables by name, depending on the node and the check box.
 */
#include "DFilePropertiesMappings.h"

#include <algorithm>

#include "StyleChoices.h"
#include "charmaps/vdtCharMapSet.h"
#include "project/vdtFileSet.h"
#include "resourceIds.h"
#include "styles/vdtStyleSet.h"
#include "zButton.h"
#include "zListBox.h"
#include "zResource.h"
#include "zTabCtrl.h"

namespace {

using T = vdtFSToken;

// The tabs: the kit's tab id, its label and the category it shows. Markers have no tab.
struct Tab {
    int id;
    int label;
    int category;
};
constexpr Tab kTabs[] = {
    {1, resid::kStrParagraph, T::eParagraphs},
    {2, resid::kStrCharacter, T::eCharacters},
    {4, resid::kStrTable, T::eTables},
    {5, resid::kStrFont, T::eFonts},
};

// The order in which the change tables are written into the documents.
constexpr int kCommitOrder[] = {T::eParagraphs, T::eCharacters, T::eMarkers, T::eTables, T::eFonts};

}  // namespace

bool DFilePropertiesMappings::smbDefaultApplyGlobally = false;

MappingsTable::MappingsTable(zWindow* page, int id, zTableModel* model)
    : TwoColumnTable(page, id, model, labels) {
    show();
}

DFilePropertiesMappings::DFilePropertiesMappings(zNotebookDialog* dialog, zPageDef* page)
    : zDialogPage(dialog, page) {
    // The table works on the address of model_, and the editor on the table. Members are destroyed
    // in reverse order of declaration, so model_, table_ and editor_ must stay declared in that
    // order.
    table_ = std::make_unique<MappingsTable>(this, tableControl, &model_);
    // Every cell is read-only, so the editor never opens; the table has one as every table of
    // the dialog does.
    editor_ = std::make_unique<zTableInplaceEditLine>(table_.get());
    combo_ = new zComboBoxStatic(this, comboControl);
    global_ = new zCheckBox(this, globalControl, &globalState_);
    delete_ = new zPushButton(this, deleteControl);
    tabCtrl_ = new zTabCtrl(this, tabControl);
    tabCtrl_->clear();
    for (const Tab& tab : kTabs) {
        tabCtrl_->addTab(tab.id, zResId(tab.label).loadStr());
    }
    tabCtrl_->setNotifySelChange(this, &DFilePropertiesMappings::selChangeTab);
    table_->setNotifySelChange(this, &DFilePropertiesMappings::selChangeTable);
    combo_->setNotifySelChange(this, &DFilePropertiesMappings::selChangeCombo);
    delete_->setNotifyClicked(this, &DFilePropertiesMappings::clickedDelete);
    table_->fAttachScrollBars(this, vertical_, horizontal_);

    // When the node cannot be read, document_ stays null; fTable then gives null, and the tables
    // and combo are left empty.
    if (node_.fRead()) {
        document_ = node_.document;
        working_ = document_->Mappings();
        // Mappings to a style or set that has gone become empty; a style mapping emptied marks
        // the document itself for synchronisation and conversion, whatever the dialog's end.
        working_.fValidate(*document_, node_.project->CharMapSets());
    }
    category_ = T::eParagraphs;
    // The project node's commit never consults the box, so it is disabled there. It still shows
    // the remembered state, which the destructor stores again unchanged.
    global_->check(smbDefaultApplyGlobally);
    if (fIsProject()) {
        global_->disable();
    }
    delete_->disable();
    // The explicit call fills the page without relying on selectTab to send a notification. A
    // second run would do no harm, since each run empties the model and the combo before filling
    // them.
    tabCtrl_->selectTab(kTabs[0].id);
    selChangeTab(nullptr);
}

// Runs however the dialog ended, so the box's state is kept even when nothing was committed.
DFilePropertiesMappings::~DFilePropertiesMappings() {
    smbDefaultApplyGlobally = global_->check() != 0;
}

// Null when there is no document; callers test for that before they touch a row.
vdtMappings_Entry* DFilePropertiesMappings::fTable() {
    return document_ != nullptr ? working_.fEntry(T(static_cast<T::Tokens>(category_))) : nullptr;
}

// The table holds member pointers, not addresses, so one static copy serves every page object.
// Callers dereference the result untested: their categories come from kTabs or kCommitOrder, and
// each of those has a row here. A category added to either list needs a row too.
bHashbStringbString* DFilePropertiesMappings::fChanges(int category) {
    static const struct {
        int category;
        bHashbStringbString DFilePropertiesMappings::*changes;
    } kChanges[] = {
        {T::eParagraphs, &DFilePropertiesMappings::paragraphChanges_},
        {T::eCharacters, &DFilePropertiesMappings::characterChanges_},
        {T::eMarkers, &DFilePropertiesMappings::markerChanges_},
        {T::eTables, &DFilePropertiesMappings::tableChanges_},
        {T::eFonts, &DFilePropertiesMappings::fontChanges_},
    };
    for (const auto& row : kChanges) {
        if (row.category == category) {
            return &(this->*row.changes);
        }
    }
    return nullptr;
}

// fLookup places the hash on the entry it finds and fValue reads that entry, so the two calls
// belong together. An empty result covers both a name that is absent and one mapped to nothing.
bString DFilePropertiesMappings::fMapped(const vdtMappings_Entry& table,
                                         const bString& name) const {
    return table.Hash().fLookup(name) ? table.Hash().fValue() : bString();
}

// With an empty `mapped` this needs document_ and node_.project. Both callers pass a name taken
// from fTable(), which is null without a document, so they cannot get here without one.
bString DFilePropertiesMappings::fShown(const bString& name, const bString& mapped) const {
    if (!mapped.isNull()) {
        return mapped;
    }
    // Only the name of the default is used; the other results are filled because the calls ask for
    // them.
    bString fallsTo;
    if (category_ == T::eFonts) {
        const vdtCharMapSet* set = nullptr;
        document_->fGetDefaultFont(node_.project->CharMapSets(), name, fallsTo, set);
    } else {
        const vdtStyle_Data* style = nullptr;
        bool sameName = false;
        document_->fGetDefaultStyle(T(static_cast<T::Tokens>(category_)), name, fallsTo, style,
                                    sameName);
    }
    return StyleChoices::sfDefaultText(fallsTo);
}

// Gives the names in row order. Entry 0 of the combo, which selChangeCombo takes as unmapped, does
// not come from here.
std::vector<bString> DFilePropertiesMappings::fComboNames() const {
    std::vector<bString> names;
    if (document_ == nullptr) {
        return names;
    }
    if (category_ == T::eFonts) {
        const vdtSelection_CharMapSets& sets = node_.project->CharMapSets();
        for (int row = 0; row < sets.aRows(); ++row) {
            names.push_back(sets.Data().fAt(row).Name());
        }
        return names;
    }
    if (const vdtStyleSet_Entry* styles =
            document_->aStyleSet().fEntry(T(static_cast<T::Tokens>(category_)))) {
        for (int row = 0; row < styles->aRows(); ++row) {
            names.push_back(styles->fNameAt(row));
        }
    }
    return names;
}

// Model rows count from 1, so a firstRow of 0 can stand for no selection. With 5 rows, a selection
// of 3 to 9 becomes 3 to 5, while one that starts at 0 or at 6 gives the empty range.
zTableRange DFilePropertiesMappings::fSelectedRows() const {
    zTableRange selected = table_->selection();
    const int rows = model_.rows();
    if (selected.firstRow < 1 || selected.firstRow > rows || selected.lastRow < selected.firstRow) {
        return zTableRange();
    }
    selected.lastRow = std::min(selected.lastRow, rows);
    return selected;
}

int DFilePropertiesMappings::selChangeTab(zNotifyEvt*) {
    const bString label = tabCtrl_->selectedLabel();
    // The tab is recognised by its label, not its id, so the labels must differ from one another.
    // A label that matches none leaves category_ as it was.
    for (const Tab& tab : kTabs) {
        if (label.fIsEqual(zResId(tab.label).loadStr())) {
            category_ = tab.category;
            break;
        }
    }
    combo_->clear();
    const vdtMappings_Entry* table = fTable();
    const int rows = table != nullptr ? table->aRows() : 0;
    // Clears the selection first, so that rows chosen in the last category are not taken as chosen
    // in the new one. Going through 0 rows then drops the old cells.
    table_->clearSelection();
    model_.setSize(2, 0);
    model_.setSize(2, rows);
    for (int row = 0; row < rows; ++row) {
        const bString& name = table->fNameAt(row);
        // Table rows count from 0 and model rows from 1, so table row 0 fills model row 1. The
        // other methods make the same shift.
        model_.setCell(1, row + 1, name);
        model_.setCell(2, row + 1, fShown(name, fMapped(*table, name)));
    }
    model_.setReadOnly(zTableRange{1, 2, 1, rows});
    model_.markRedraw(zTableRange{1, 2, 1, rows});
    table_->setLabelHeight(TwoColumnTable::labelRowHeight);
    table_->fSizeColumns(TwoColumnTable::wide);
    StyleChoices::sfFill(*combo_, fComboNames());
    redrawControls_ = true;
    return 0;
}

// Only the first selected row decides what the combo shows, even when the rows of the selection
// are mapped differently.
int DFilePropertiesMappings::selChangeTable(zNotifyEvt*) {
    const zTableRange selected = fSelectedRows();
    const vdtMappings_Entry* table = fTable();
    if (selected.firstRow == 0 || table == nullptr || selected.firstRow > table->aRows()) {
        return 0;
    }
    const bString mapped = fMapped(*table, table->fNameAt(selected.firstRow - 1));
    if (mapped.isNull()) {
        combo_->selection(0);
    } else {
        combo_->selection(mapped);
    }
    return 0;
}

int DFilePropertiesMappings::selChangeCombo(zNotifyEvt*) {
    const int entry = combo_->selection();
    vdtMappings_Entry* table = fTable();
    if (model_.rows() == 0 || table == nullptr || entry < 0) {
        return 0;
    }
    // Unmapping stores an empty value instead of removing the name, so it is noted in the change
    // table and reaches other documents like any other choice.
    const bString value = entry == 0 ? bString() : combo_->textAt(entry);
    comboText_ = value;
    // Set before the selection is looked at, so a choice made with no row selected also lets a
    // later commit go ahead.
    changed_ = true;
    const zTableRange selected = fSelectedRows();
    if (selected.lastRow == 0) {
        return 0;
    }
    bHashbStringbString& changes = *fChanges(category_);
    const vdtScan_Styles_Set* scanned =
        document_->aScan().Styles().fEntry(T(static_cast<T::Tokens>(category_)));
    // Rows 3 to 4 of the model are rows 2 and 3 of the table. The second condition keeps the index
    // within the table should the model have more rows.
    for (int row = selected.firstRow; row <= selected.lastRow && row <= table->aRows(); ++row) {
        const bString name = table->fNameAt(row - 1);
        if (table->Hash().fLookup(name)) {
            table->Hash().fValue() = value;
        } else {
            table->Hash().fInsert(name, value);
        }
        table->fUpdateDisplayEntry(row - 1, scanned != nullptr ? *scanned : vdtScan_Styles_Set());
        StyleChoices::sfNote(changes, name, value);
        model_.setCell(2, row, fShown(name, value));
    }
    model_.markRedraw(zTableRange{2, 2, selected.firstRow, selected.lastRow});
    return 0;
}

int DFilePropertiesMappings::clickedDelete(zNotifyEvt*) {
    const zTableRange selected = fSelectedRows();
    vdtMappings_Entry* table = fTable();
    if (model_.rows() == 0 || selected.firstRow == 0 || table == nullptr) {
        return 0;
    }
    changed_ = true;
    // Later rows move up after each deletion, so the same index is deleted every time: for rows 3
    // to 5, table row 2 and model row 3 go three times. Both must be deleted in each pass, or the
    // two would no longer line up.
    for (int count = selected.lastRow - selected.firstRow + 1; count > 0; --count) {
        table->fDeleteData(selected.firstRow - 1);
        model_.deleteRow(selected.firstRow);
    }
    return 0;
}

int DFilePropertiesMappings::draw(zDrawEvt*) {
    // Showing the controls again repaints the page below them, which calls draw again: only the
    // first draw after the table was filled does it, or the page would repaint without end,
    // and every hiding would take the table's selection and scroll place and close the combo.
    if (!redrawControls_) {
        return 0;
    }
    redrawControls_ = false;
    for (zWindow* shown : {static_cast<zWindow*>(table_.get()), static_cast<zWindow*>(global_),
                           static_cast<zWindow*>(combo_), static_cast<zWindow*>(delete_)}) {
        shown->hide();
        shown->show();
    }
    return 0;
}

bool DFilePropertiesMappings::fCommittAnyChanges() {
    if (!changed_) {
        return false;
    }
    // The node is read afresh instead of using the one read at construction; if that fails,
    // nothing is written.
    DFilePropertiesNode node;
    if (!node.fRead()) {
        return false;
    }
    vdtFileSet& project = *node.project;
    // Applies the noted changes by name, leaving a document's other mappings alone. With
    // addMissing false, names the document lacks are passed over. The markers' table is always
    // empty here, as no tab can fill it.
    const auto updateFromChanges = [this](vdtFile& document, bool addMissing) {
        for (int category : kCommitOrder) {
            document.Mappings().fUpdateEntries(T(static_cast<T::Tokens>(category)),
                                               *fChanges(category), addMissing);
        }
    };
    // The defaults row takes the whole working copy, since that is what the page was showing,
    // while the documents take only the changed names.
    if (node.aIsProject()) {
        DFilePropertiesCommitProject(
            project, [this](vdtFile& defaults) { defaults.Mappings() = working_; },
            [&](vdtFile& document) { updateFromChanges(document, false); });
    } else if (global_->check() == 0) {
        // With the box unchecked, this one document takes the working copy whole, deletions
        // included.
        DFilePropertiesCommitDocument(
            *node.document, [this](vdtFile& document) { document.Mappings() = working_; });
    } else {
        // The document itself takes the changes as every other row does; only the defaults row
        // learns the names it lacks.
        for (int row = 0; row < project.Files().aRows(); ++row) {
            // Row 0 is the defaults row.
            updateFromChanges(project.Files().Data().fAt(row), row == 0);
        }
        project.fMarkAllNeedSync();
    }
    DFilePropertiesChanged(project);
    return true;
}
