/*
 * Reorders and removes documents on a copy, leaving the project itself untouched. The constructor
 * fills order_ and the list box from the same loop, so an index means the same document in both,
 * and each move or deletion must change the two together. After the dialog the caller takes the
 * order and the changed flag.
 */
#include "DFileArrange.h"

#include "WMain.h"
#include "WProject.h"
#include "bInt.h"
#include "project/vdtFileSet.h"
#include "zButton.h"
#include "zListBox.h"
#include "zPicture.h"

DFileArrange::DFileArrange(zWindow* parent, const zResId& id) : zFormDialog(parent, id) {
    setIcon(zIcon(zResId(iconId)));
    list_ = new zListBox(this, documentList);
    static const struct {
        int id;
        int (DFileArrange::*handler)(zNotifyEvt*);
    } kButtons[] = {
        {moveUpButton, &DFileArrange::clickedMoveUp},
        {moveDownButton, &DFileArrange::clickedMoveDown},
        {deleteButton, &DFileArrange::clickedDelete},
    };
    for (const auto& button : kButtons) {
        (new zPushButton(this, button.id))->setNotifyClicked(this, button.handler);
    }
    bindHelp(this, &DFileArrange::clickedHelp);

    const WMain* main = mainWindow();
    if (const WProject* window = main != nullptr ? main->fActiveProject() : nullptr) {
        const vdtFileSet& project = window->aProject();
        for (int row = 1; row < project.Files().aRows(); ++row) {
            const bFile& file = project.Files().Data().fAt(row).FileInfo();
            order_.fInsert(file);
            list_->addFile(file.basename());
        }
    }
    list_->selection(0);
    show();
}

DFileArrange::~DFileArrange() = default;

int DFileArrange::clickedMoveUp(zNotifyEvt*) {
    fMove(-1);
    return 0;
}

int DFileArrange::clickedMoveDown(zNotifyEvt*) {
    fMove(1);
    return 0;
}

void DFileArrange::fMove(int by) {
    const int from = list_->selection();
    const int to = from + by;
    // Also stops a move past either end: in a list of three, row 2 moved by 1 gives 3, which
    // equals the count and is refused.
    if (from < 0 || to < 0 || to >= list_->count()) {
        return;
    }
    bFile* moved = nullptr;
    if (!order_.fRemoveAt(bInt(from), moved)) {
        return;
    }
    // The target index counts in the list already shortened by the removal: moving A down in A, B,
    // C leaves B, C, and inserting at 1 gives B, A, C. The removed file belongs to this method,
    // which deletes it once it is inserted again.
    order_.fInsertAt(bInt(to), *moved);
    delete moved;
    list_->moveEntry(from, to);
    list_->selection(to);
    changed_ = true;
}

int DFileArrange::clickedDelete(zNotifyEvt*) {
    const int row = list_->selection();
    // The deletion from order_ comes last in the test, so it runs on a valid row, and if it fails
    // the list box keeps its entry.
    if (row < 0 || row >= list_->count() || !order_.fDeleteAt(bInt(row))) {
        return 0;
    }
    list_->remove(row);
    // Deleting row 2 of three leaves two entries, so row 1 is selected; deleting the sole entry
    // passes -1, no selection.
    list_->selection(row < list_->count() ? row : row - 1);
    changed_ = true;
    return 0;
}

int DFileArrange::clickedHelp(zNotifyEvt*) {
    if (WMain* main = mainWindow()) {
        main->fDisplayHelp("user_guide", "rearrange");
    }
    return 0;
}
