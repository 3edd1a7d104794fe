// DFileArrange: the modal dialog of the file tree's Rearrange command. It lists the active
// project's documents in project order; the user moves them up and down and removes some. The
// command applies the new order when the dialog reports a change (FileTreeCtrl::cmdRearrange).
// Names are file text.
#pragma once

#include "files/bSlistbFile.h"
#include "resourceIds.h"
#include "zFormDialog.h"

class zListBox;

class DFileArrange : public zFormDialog {
  public:
    static constexpr int dialogId = resid::kDlgRearrangeFiles;
    static constexpr int iconId = resid::kIconRearrangeFiles;
    static constexpr int documentList = 242;
    static constexpr int moveUpButton = 243;
    static constexpr int moveDownButton = 244;
    static constexpr int deleteButton = 123;

    // Builds and fills the dialog, row 0 selected, and shows it; the caller runs it modally.
    DFileArrange(zWindow* parent, const zResId& id);
    ~DFileArrange() override;

    // The documents' files in the order the dialog shows them.
    const bSlistbFile& aOrder() const { return order_; }
    // Whether a move or a deletion changed the order.
    bool aChanged() const { return changed_; }
    zListBox* aDocumentList() const { return list_; }

    // Each moves or removes the selected entry in the order and the list; nothing happens (and
    // nothing counts as a change) at the top for Move Up, at the bottom for Move Down, or
    // without a selection.
    int clickedMoveUp(zNotifyEvt* event);
    int clickedMoveDown(zNotifyEvt* event);
    // The row below is selected afterwards, else the one above.
    int clickedDelete(zNotifyEvt* event);
    int clickedHelp(zNotifyEvt* event);

  private:
    // Moves the selected entry `by` rows when that stays inside the list.
    void fMove(int by);

    bSlistbFile order_;
    bool changed_ = false;
    zListBox* list_ = nullptr;
};
