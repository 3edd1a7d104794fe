/*
 * Lists generated pages and generated graphics in two tables and lets the user rename the files
 * and choose their styles. A Side bundles what one tab works on, so selecting, choosing a style
 * and committing are each written once and run for either tab. Edits live in the table models
 * alone: a style choice rewrites both the style cell and the file name's extension. On commit
 * every row goes back to the project, changed or not, and the project reports whether anything
 * differed. Row n of a table stands for position n - 1 in the project's list, so the code here
 * never adds, removes or reorders rows once a table is filled.
 */
#include "DFilePropertiesOutput.h"

#include <algorithm>

#include "StyleChoices.h"
#include "bInt.h"
#include "paths/bcPathArithmetic.h"
#include "project/vdtFileSet.h"
#include "styles/vdtStyleSet.h"
#include "zListBox.h"
#include "zResource.h"
#include "zScrollBar.h"
#include "zStaticText.h"
#include "zTabCtrl.h"

namespace {

using T = vdtFSToken;

// The positions of the page and graphic styles in a style set's category list.
constexpr int kPageStylesPosition = 3;
constexpr int kGraphicStylesPosition = 5;

// The style property that names the extension of the files a style generates.
constexpr const char* kExtensionProperty = "raz:extension";

// Gives an empty string for a position past the end or an entry that is not a string, so a list
// shorter than its neighbours does no harm.
bString stringAt(const bSlistbString& list, std::size_t position) {
    const auto* text =
        position < list.entries() ? dynamic_cast<const bString*>(list.at(position)) : nullptr;
    return text != nullptr ? *text : bString();
}

// The rows of the selection that lie within the model's rows; none (first row 0) when the
// selection starts on the label row or past the rows.
zTableRange selectedRows(const zTable& table, int rows) {
    // Rows count from 1, the label row being 0. With 10 rows, a selection of 8 to 12 is cut to 8
    // to 10; one whose last row lies before its first counts as none.
    zTableRange selected = table.selection();
    if (selected.firstRow < 1 || selected.firstRow > rows || selected.lastRow < selected.firstRow) {
        return zTableRange();
    }
    selected.lastRow = std::min(selected.lastRow, rows);
    return selected;
}

}  // namespace

OutputTable::OutputTable(zWindow* page, int id, zTableModel* model, int labels, bool rowResizing,
                         vdtFSToken::Tokens kind)
    : TwoColumnEditTable(page, id, model, labels, rowResizing, 1), kind_(kind) {
    bSlistbString files;
    bSlistbString styles;
    bSlistbInt isDefault;
    // The table reads the node itself instead of taking the page's. If that fails the three lists
    // stay empty and the table has no rows.
    DFilePropertiesNode node;
    if (node.fRead()) {
        if (node.aIsProject()) {
            node.project->fGetAllFilesOfType(T(kind), files, styles, isDefault);
        } else {
            node.project->fGetFilesOfType(bInt(node.row), T(kind), files, styles, isDefault);
        }
    }
    const int rows = static_cast<int>(files.entries());
    model->setSize(2, 0);
    model->setSize(2, rows);
    for (int row = 1; row <= rows; ++row) {
        // The three lists run side by side: entry 0 of each describes row 1.
        const auto at = static_cast<std::size_t>(row - 1);
        const bString style = stringAt(styles, at);
        const auto* byDefault =
            at < isDefault.entries() ? dynamic_cast<const bInt*>(isDefault.at(at)) : nullptr;
        // A missing flag counts as not default. A style Plain with flag 1 is shown behind the
        // default arrow, with flag 0 as plain text; fUpdateFromTable tells the two apart again by
        // that text.
        const bool shownAsDefault = byDefault != nullptr && byDefault->aValue() == 1;
        model->setCellFile(1, row, stringAt(files, at));
        model->setCell(2, row, shownAsDefault ? StyleChoices::sfDefaultText(style) : style);
    }
    // Only column 2 is locked, which leaves the file names open to editing in place.
    model->setReadOnly(zTableRange{2, 2, 1, rows});
    model->markRedraw(zTableRange{1, 2, 1, rows});
    fSizeColumns(wide);
    show();
}

OutputPageTable::OutputPageTable(zWindow* page, int id, zTableModel* model)
    : OutputTable(page, id, model, labels, false, T::eNewFiles) {}

OutputGraphicTable::OutputGraphicTable(zWindow* page, int id, zTableModel* model)
    : OutputTable(page, id, model, labels, true, T::eAnchoredFrames) {}

DFilePropertiesOutput::DFilePropertiesOutput(zNotebookDialog* dialog, zPageDef* page)
    : zDialogPage(dialog, page) {
    // The result is not tested here. The methods that use the node look at its project or document
    // for null instead.
    node_.fRead();
    pageTable_ = std::make_unique<OutputPageTable>(this, pageTableControl, &pageModel_);
    pageEditor_ = std::make_unique<zTableInplaceEditLine>(pageTable_.get());
    pageTable_->fSetEditor(pageEditor_.get());
    graphicTable_ = std::make_unique<OutputGraphicTable>(this, graphicTableControl, &graphicModel_);
    graphicEditor_ = std::make_unique<zTableInplaceEditLine>(graphicTable_.get());
    graphicTable_->fSetEditor(graphicEditor_.get());
    pageTable_->setNotifySelChange(this, &DFilePropertiesOutput::selChangePageTable);
    graphicTable_->setNotifySelChange(this, &DFilePropertiesOutput::selChangeGraphicTable);
    style_ = new zStaticText(this, styleControl);
    pageCombo_ = new zComboBoxStatic(this, pageComboControl);
    graphicCombo_ = new zComboBoxStatic(this, graphicComboControl);
    pageCombo_->setNotifySelChange(this, &DFilePropertiesOutput::selChangePageCombo);
    graphicCombo_->setNotifySelChange(this, &DFilePropertiesOutput::selChangeGraphicCombo);
    tabCtrl_ = new zTabCtrl(this, tabControl);
    tabCtrl_->clear();
    tabCtrl_->addTab(pagesTab, zResId(pagesLabel).loadStr());
    tabCtrl_->addTab(graphicsTab, zResId(graphicsLabel).loadStr());
    tabCtrl_->setNotifySelChange(this, &DFilePropertiesOutput::selChangeTab);
    // This sets the scroll bar pointers, and must come before the first selChangeTab: fShow calls
    // the bars without a null test.
    pageTable_->fAttachScrollBars(this, pageVertical_, pageHorizontal_);
    graphicTable_->fAttachScrollBars(this, graphicVertical_, graphicHorizontal_);
    // The tables were sized before the bars took their room.
    pageTable_->fSizeColumns(TwoColumnTable::wide);
    graphicTable_->fSizeColumns(TwoColumnTable::wide);

    // Both combos are filled once, as their styles depend on neither the tab nor the selected row.
    StyleChoices::sfFill(*pageCombo_, fStylesAt(kPageStylesPosition));
    StyleChoices::sfFill(*graphicCombo_, fStylesAt(kGraphicStylesPosition));
    changed_ = false;
    tabCtrl_->selectTab(pagesTab);
    // A null event marks a call from the code, not from the user. redrawControls_ starts true, so
    // the first draw shows the controls afresh all the same.
    selChangeTab(nullptr);
}

DFilePropertiesOutput::~DFilePropertiesOutput() {
    pageEditor_.reset();
    graphicEditor_.reset();
}

// The values must follow the order in which Side declares its fields. The two scroll bars have the
// same type, so swapping them would still compile. A Side only borrows the pointers and is built
// anew for each call.
DFilePropertiesOutput::Side DFilePropertiesOutput::fPages() {
    return {pageTable_.get(), &pageModel_,   pageEditor_.get(), pageCombo_,
            &pageComboText_,  pageVertical_, pageHorizontal_};
}

DFilePropertiesOutput::Side DFilePropertiesOutput::fGraphics() {
    return {graphicTable_.get(), &graphicModel_,   graphicEditor_.get(), graphicCombo_,
            &graphicComboText_,  graphicVertical_, graphicHorizontal_};
}

// Any label other than that of the graphics tab counts as pages, even an empty one, whereas
// selChangeTab does nothing for a label it does not know.
bool DFilePropertiesOutput::aShowsPages() const {
    return !tabCtrl_->selectedLabel().fIsEqual(zResId(graphicsLabel).loadStr());
}

// Gives an empty list when there is no project, no style set or no such category, so the combo
// then gets no style names.
std::vector<bString> DFilePropertiesOutput::fStylesAt(int position) const {
    std::vector<bString> names;
    if (node_.project == nullptr || node_.project->StyleSets().aRows() == 0) {
        return names;
    }
    if (const vdtStyleSet_Entry* styles =
            node_.project->StyleSets().Data().fAt(0).fSelect(position)) {
        for (int row = 0; row < styles->aRows(); ++row) {
            names.push_back(styles->fNameAt(row));
        }
    }
    return names;
}

void DFilePropertiesOutput::fShow(const Side& shown, const Side& hidden) {
    // Hiding comes first, so the two sides are not up together at any moment. The casts give the
    // list one element type, as its controls are of different classes.
    for (zWindow* control :
         {static_cast<zWindow*>(hidden.table), static_cast<zWindow*>(hidden.combo),
          static_cast<zWindow*>(hidden.vertical), static_cast<zWindow*>(hidden.horizontal)}) {
        control->hide();
    }
    for (zWindow* control :
         {static_cast<zWindow*>(shown.table), static_cast<zWindow*>(shown.combo),
          static_cast<zWindow*>(shown.vertical), static_cast<zWindow*>(shown.horizontal)}) {
        control->show();
    }
}

int DFilePropertiesOutput::selChangeTab(zNotifyEvt* event) {
    // Only a real notification asks for another redraw. draw calls this method with null; if that
    // set the flag too, every draw would prepare the next one and the page would go on repainting.
    if (event != nullptr) {
        redrawControls_ = true;
    }
    const bString label = tabCtrl_->selectedLabel();
    if (label.fIsEqual(zResId(pagesLabel).loadStr())) {
        fShow(fPages(), fGraphics());
        // Brings the combo into line with the row selected in the table now shown.
        selChangePageTable();
    } else if (label.fIsEqual(zResId(graphicsLabel).loadStr())) {
        fShow(fGraphics(), fPages());
        selChangeGraphicTable();
    }
    return 0;
}

int DFilePropertiesOutput::selChangePageTable(zNotifyEvt*) {
    fSelChangeTable(fPages());
    return 0;
}

int DFilePropertiesOutput::selChangeGraphicTable(zNotifyEvt*) {
    fSelChangeTable(fGraphics());
    return 0;
}

// The first selected row decides the combo's entry. Nothing is written to the model here, so
// moving through the rows changes no data.
void DFilePropertiesOutput::fSelChangeTable(const Side& side) {
    const zTableRange selected = selectedRows(*side.table, side.model->rows());
    if (selected.firstRow == 0) {
        return;
    }
    const bString mapping = side.model->cell(2, selected.firstRow);
    // An empty mapping belongs to entry 0, the one fSelChangeCombo treats as unmapping.
    if (mapping.isNull()) {
        side.combo->selection(0);
        return;
    }
    // A default matches no entry and leaves the combo as it was.
    const int entry = side.combo->find(mapping);
    if (entry >= 0) {
        side.combo->selection(entry);
    }
}

int DFilePropertiesOutput::selChangePageCombo(zNotifyEvt*) {
    fSelChangeCombo(fPages());
    return 0;
}

int DFilePropertiesOutput::selChangeGraphicCombo(zNotifyEvt*) {
    fSelChangeCombo(fGraphics());
    return 0;
}

bString DFilePropertiesOutput::fWithStyleExtension(vdtFSToken::Tokens kind, const bString& name,
                                                   const bString& style) const {
    if (node_.project == nullptr || node_.project->StyleSets().aRows() == 0) {
        return name;
    }
    const vdtStyleSet_Entry* styles = node_.project->StyleSets().Data().fAt(0).fEntry(T(kind));
    // A row of -1 stands for a missing category as well as an unknown style, so `styles` is
    // dereferenced on the next line only when it is not null.
    const int row = styles != nullptr ? styles->fRowOf(style) : -1;
    const vdtStyle_Data* data = row >= 0 ? styles->fStyleAt(row) : nullptr;
    if (data == nullptr) {
        return name;
    }
    bString extension;
    data->Props().fGetProp(kExtensionProperty, extension);
    bString renamed = name;
    bcSetPathExtension(extension, renamed);
    return renamed;
}

// `name` comes in as the current file name and goes out with the new extension. When the result is
// false, neither `mapping` nor `name` has been touched. The project and document pointers are not
// tested, as fSelChangeCombo has already done so.
bool DFilePropertiesOutput::fUnmapped(vdtFSToken::Tokens kind, int position, bString& mapping,
                                      bString& name) const {
    bString styleName;
    const vdtStyle_Data* style = nullptr;
    // For the project node the position counts through the files of all documents; for a document
    // it counts within that document's own table, whose row count is checked first.
    if (node_.aIsProject()) {
        if (!node_.project->fGetDefaultFileStyleOfType(T(kind), bInt(position), styleName, style)) {
            return false;
        }
    } else {
        const vdtExternFiles_Entry* table = node_.document->ExternFiles().fEntry(T(kind));
        if (table == nullptr || position >= table->aRows()) {
            return false;
        }
        node_.project->fGetDefaultFileStyleOfType(bInt(node_.row), T(kind), bInt(position),
                                                  styleName, style);
    }
    mapping = StyleChoices::sfDefaultText(styleName);
    bString extension;
    // `style` can still be null, as the result of the call for a document is not tested; the
    // extension is then empty.
    if (style != nullptr) {
        style->Props().fGetProp(kExtensionProperty, extension);
    }
    bcSetPathExtension(extension, name);
    return true;
}

void DFilePropertiesOutput::fSelChangeCombo(const Side& side) {
    const int rows = side.model->rows();
    const int entry = side.combo->selection();
    // Without rows, a chosen entry or a document there is nothing to apply. changed_ is not set in
    // this method, because the project works out at commit whether the rows differ.
    if (rows == 0 || entry < 0 || node_.document == nullptr) {
        return;
    }
    *side.comboText = side.combo->textAt(entry);
    const zTableRange selected = selectedRows(*side.table, rows);
    if (selected.firstRow == 0) {
        return;
    }
    const vdtFSToken::Tokens kind = side.table->aKind();
    for (int row = selected.firstRow; row <= selected.lastRow; ++row) {
        bString name = side.model->cellFile(1, row);
        bString mapping;
        if (entry == 0) {
            // Model row 4 is position 3. When no file is found there, the style cell becomes empty
            // and the name stays as it is.
            if (!fUnmapped(kind, row - 1, mapping, name)) {
                mapping = bString();
            }
        } else {
            mapping = *side.comboText;
            name = fWithStyleExtension(kind, name, mapping);
        }
        // Both cells are written together, so the extension shown always belongs to the style just
        // chosen.
        side.model->setCellFile(1, row, name);
        side.model->setCell(2, row, mapping);
    }
    side.model->markRedraw(zTableRange{1, 2, selected.firstRow, selected.lastRow});
}

int DFilePropertiesOutput::draw(zDrawEvt*) {
    if (!redrawControls_) {
        return 0;
    }
    // Cleared before anything is shown, because showing the controls repaints the page and calls
    // draw again.
    redrawControls_ = false;
    pageTable_->hide();
    pageCombo_->hide();
    style_->hide();
    style_->show();
    // Puts the selected tab's controls back; on the pages tab that includes the table and combo
    // hidden just above.
    selChangeTab(nullptr);
    return 0;
}

bool DFilePropertiesOutput::fCommittAnyChanges() {
    // An open editor may hold text that is not yet in the model. Sending it the Return key closes
    // the edit, and this has to happen before that editor's table is read, or the last rename
    // would be missed.
    zKeyEvt enter(zKeyEvt::keyReturn);
    if (pageEditor_->isOpen()) {
        pageEditor_->keyDown(&enter);
    }
    fUpdateFromPageTable();
    if (graphicEditor_->isOpen()) {
        graphicEditor_->keyDown(&enter);
    }
    fUpdateFromGraphicTable();
    return changed_;
}

void DFilePropertiesOutput::fUpdateFromPageTable() {
    fUpdateFromTable(fPages());
}

void DFilePropertiesOutput::fUpdateFromGraphicTable() {
    fUpdateFromTable(fGraphics());
}

// Reads the node again and leaves the project alone if that fails.
void DFilePropertiesOutput::fUpdateFromTable(const Side& side) {
    DFilePropertiesNode node;
    if (!node.fRead()) {
        return;
    }
    bSlistbString names;
    bSlistbString styles;
    for (int row = 1; row <= side.model->rows(); ++row) {
        const bString style = side.model->cell(2, row);
        // One name and one style go in for every row, so the two lists stay in step. Default text
        // is only for display: a row showing the arrow and Plain sends an empty style, a row
        // showing Plain sends Plain.
        names.fInsert(side.model->cellFile(1, row));
        styles.fInsert(StyleChoices::sfIsDefaultText(style) ? bString() : style);
    }
    const T kind(side.table->aKind());
    bool changed = false;
    // The same choice between all documents and one as when the table was filled, so the lists
    // cover the same files.
    if (node.aIsProject()) {
        node.project->fReconcileAllFilesOfType(kind, names, styles, changed);
    } else {
        node.project->fReconcileFilesOfType(bInt(node.row), kind, names, styles, changed);
    }
    // Adds to the earlier result instead of replacing it; a change in the pages table would
    // otherwise be lost when the graphics table reports none.
    changed_ = changed_ || changed;
}
