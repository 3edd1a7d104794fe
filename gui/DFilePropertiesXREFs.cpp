/*
 * Shows cross-reference formats in a two-column table and writes edited texts back to the
 * documents. The constructor gathers the formats into working_, from which the table fills its
 * model; edits then change the model alone. fCommittAnyChanges compares the model with working_
 * and, if they differ, reads the node again and commits in its scope.
 */
#include "DFilePropertiesXREFs.h"

#include <algorithm>

#include "project/vdtFileSet.h"
#include "zButton.h"

XREFsXREFTable::XREFsXREFTable(zWindow* page, int id, zTableModel* model,
                               const vdtOrderedHash& formats)
    : TwoColumnEditTable(page, id, model, labels, false, 2) {
    const int rows = static_cast<int>(formats.fEntries());
    model->setSize(2, 0);
    model->setSize(2, rows);
    vdtOrderedHashIter entries(formats);
    for (int row = 1; entries.fAdvance(); ++row) {
        model->setCell(1, row, entries.fKey());
        model->setCell(2, row, entries.fValue());
    }
    model->setReadOnly(zTableRange{1, 1, 1, rows});
    model->markRedraw(zTableRange{1, 2, 1, rows});
    fSizeColumns(narrow);
    show();
}

DFilePropertiesXREFs::DFilePropertiesXREFs(zNotebookDialog* dialog, zPageDef* page)
    : zDialogPage(dialog, page) {
    DFilePropertiesNode node;
    if (node.fRead()) {
        working_ = node.document->aXRefFormats();
        // For a document node the condition fails at once, so nothing is merged. The flags add
        // missing formats but keep values already there, so the first holder of a format wins.
        for (int row = 1; node.aIsProject() && row < node.project->Files().aRows(); ++row) {
            working_.fAddAndOrReplaceEntries(true, false,
                                             node.project->Files().Data().fAt(row).aXRefFormats());
        }
    }
    table_ = std::make_unique<XREFsXREFTable>(this, tableControl, &model_, working_);
    editor_ = std::make_unique<zTableInplaceEditLine>(table_.get(), editorStyle);
    table_->fSetEditor(editor_.get());
    delete_ = new zPushButton(this, deleteControl);
    delete_->setNotifyClicked(this, &DFilePropertiesXREFs::clickedDelete);
    delete_->hide();
}

DFilePropertiesXREFs::~DFilePropertiesXREFs() {
    editor_.reset();
}

int DFilePropertiesXREFs::clickedDelete(zNotifyEvt*) {
    const zTableRange selected = table_->selection();
    if (model_.rows() == 0 || selected.firstRow < 1 || selected.firstRow > model_.rows()) {
        return 0;
    }
    const int last = std::min(selected.lastRow, model_.rows());
    for (int count = last - selected.firstRow + 1; count > 0; --count) {
        // Later rows move up after each deletion, so the same index is used again: with rows 2 to
        // 4 selected, row 2 is deleted three times.
        model_.deleteRow(selected.firstRow);
    }
    return 0;
}

bool DFilePropertiesXREFs::fCommittAnyChanges() {
    // The Return key ends the open edit so that its text is in the model before the rows are read.
    if (editor_->isOpen()) {
        zKeyEvt enter(zKeyEvt::keyReturn);
        editor_->keyDown(&enter);
    }
    vdtOrderedHash edited;
    bool changed = false;
    for (int row = 1; row <= model_.rows(); ++row) {
        const bString name = model_.cell(1, row);
        const bString text = model_.cell(2, row);
        edited.fInsert(name, text);
        // fLookup leaves working_ at the entry it found, which fValue then reads and overwrites.
        if (working_.fLookup(name) && !working_.fValue().fIsEqual(text)) {
            working_.fValue() = text;
            changed = true;
        }
    }
    if (static_cast<unsigned>(model_.rows()) != working_.fEntries()) {
        changed = true;
    }
    DFilePropertiesNode node;
    if (!changed || !node.fRead()) {
        return false;
    }
    const auto merge = [&edited](vdtFile& document) {
        document.fAddAndOrReplaceXREFs(false, true, edited);
    };
    if (node.aIsProject()) {
        DFilePropertiesCommitNode(
            node, [&edited](vdtFile& defaults) { defaults.fUpdateXREFs(edited); }, merge);
    } else {
        // merge is passed twice only to fill the parameter: for a document node updateDocument is
        // not called.
        DFilePropertiesCommitNode(node, merge, merge);
    }
    return true;
}
