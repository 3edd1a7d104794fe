#include "DFilePropertiesShared.h"

#include "FileTreeCtrl.h"
#include "WMain.h"
#include "WProject.h"
#include "vdtFileSet.h"
#include "zListBox.h"
#include "zResource.h"
#include "zScrollBar.h"
#include "zTable.h"

namespace {

// The thickness of the scroll bars the pages make.
constexpr int kBar = 16;

}  // namespace

bool DFilePropertiesNode::fRead() {
    *this = DFilePropertiesNode();
    WMain* main = mainWindow();
    window = main != nullptr ? main->fActiveProject() : nullptr;
    const FileTreeItem* item = window != nullptr && window->aTree() != nullptr
                                   ? window->aTree()->aSelectedItem()
                                   : nullptr;
    if (item == nullptr || item->aType() > eGraphic) {
        window = nullptr;
        return false;
    }
    project = &window->aProject();
    type = item->aType();
    row = aIsProject() ? 0 : static_cast<int>(item->aRow());
    fileNumber = static_cast<int>(item->aFileNumber());
    if (row < 0 || row >= project->Files().aRows()) {
        return false;
    }
    document = &project->Files().Data().fAt(row);
    return true;
}

void DFilePropertiesCommitProject(vdtFileSet& project,
                                  const std::function<void(vdtFile&)>& takeResult,
                                  const std::function<void(vdtFile&)>& updateDocument) {
    takeResult(project.Files().Data().fAt(0));
    for (int row = 1; row < project.Files().aRows(); ++row) {
        updateDocument(project.Files().Data().fAt(row));
    }
    project.fMarkAllNeedSync();
}

void DFilePropertiesCommitDocument(vdtFile& document,
                                   const std::function<void(vdtFile&)>& takeResult) {
    takeResult(document);
    document.fSetNeedsSync(true);
}

void DFilePropertiesChanged(vdtFileSet& project) {
    project.fMarkAllNeedConvertScan();
}

void DFilePropertiesSetUpTable(zTable& table, int labels) {
    table.setColumnLabels(zUserResource(zResId(labels)));
    table.setLabelHeight(DFilePropertiesColumns::labelHeight);
    table.setRowResizing(false);
}

void DFilePropertiesSizeColumns(zTable& table, int firstWidth) {
    table.setColumnWidth(1, firstWidth);
    table.setColumnWidth(2, table.columnsWidth() - firstWidth - DFilePropertiesColumns::margin);
}

void DFilePropertiesAttachScrollBars(zWindow* page, zTable& table, zScrollBar*& vertical,
                                     zScrollBar*& horizontal) {
    const zRect place = table.exterior();
    table.move(zRect{place.left, place.top, place.right - kBar, place.bottom - kBar});
    vertical =
        new zScrollBar(page, zRect{place.right - kBar, place.top, place.right, place.bottom - kBar},
                       SBS_VERT | WS_CHILD | WS_VISIBLE, -1);
    horizontal = new zScrollBar(
        page, zRect{place.left, place.bottom - kBar, place.right - kBar, place.bottom},
        SBS_HORZ | WS_CHILD | WS_VISIBLE, -1);
    table.attachScrollBars(vertical, horizontal);
}

void DFilePropertiesFillCombo(zComboBoxStatic& combo, const std::vector<bString>& names) {
    combo.clear();
    combo.add(zResId(DFilePropertiesStyles::unmapString).loadStr());
    for (const bString& name : names) {
        combo.add(name);
    }
    combo.selection(-1);
}

bString DFilePropertiesDefaultText(const bString& fallsTo) {
    return DFilePropertiesStyles::defaultMark + fallsTo;
}
