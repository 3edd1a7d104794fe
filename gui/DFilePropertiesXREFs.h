// DFilePropertiesXREFs: the XREFs page of the file properties dialog (record 548). It lists the
// cross-reference formats of the node's document, each with the text that replaces it in online
// output, and lets the user edit those texts in place. For the project node the list is the
// defaults row's formats with every document's merged in: each format once, with the value of
// the first of the defaults row and the documents, in order, that has it. OK writes the edited
// texts back in the node's scope; a document never gains a format it lacks.
//
// The table shows display text, as the project stores it.
#pragma once

#include <memory>

#include "DFilePropertiesShared.h"
#include "TwoColumnTable.h"
#include "containers/vdtOrderedHash.h"
#include "resourceIds.h"
#include "zPagedDialog.h"
#include "zTableModel.h"

class zNotebookDialog;
class zPushButton;

// The formats table: labels of string list 524, column 1 (the format names) read-only and 160
// wide, column 2 (the replacement texts) edited in place, no row resizing.
class XREFsXREFTable : public TwoColumnEditTable {
  public:
    static constexpr int labels = resid::kListXRefHeadings;
    // Fills the model from `formats`, in their order.
    XREFsXREFTable(zWindow* page, int id, zTableModel* model, const vdtOrderedHash& formats);
};

class DFilePropertiesXREFs : public zDialogPage {
  public:
    static constexpr int pageId = resid::kDlgXRefsPage;
    static constexpr int deleteControl = 123;
    static constexpr int tableControl = 185;
    // The kit's edit style of the cell editor: a single line.
    static constexpr unsigned editorStyle = 0x80;

    DFilePropertiesXREFs(zNotebookDialog* dialog, zPageDef* page);
    // The editor works on the table, so it goes first.
    ~DFilePropertiesXREFs() override;
    DFilePropertiesXREFs(const DFilePropertiesXREFs&) = delete;
    DFilePropertiesXREFs& operator=(const DFilePropertiesXREFs&) = delete;

    // The Delete button is hidden; its handler removes the selected table rows only, which the
    // commit then sees as a change of the row count. 0.
    int clickedDelete(zNotifyEvt* event);
    // Closes an edit in progress, then writes the rows back when any differs from the working
    // table or the row count does; true when it wrote.
    bool fCommittAnyChanges();

    // For the program's probes and tests.
    XREFsXREFTable* aTable() const { return table_.get(); }
    const vdtOrderedHash& aWorking() const { return working_; }

  private:
    zPushButton* delete_ = nullptr;
    zTableModel model_{2, 0};
    std::unique_ptr<XREFsXREFTable> table_;
    std::unique_ptr<zTableInplaceEditLine> editor_;
    vdtOrderedHash working_;
};
