/*
 * Finds the tree node that the file properties pages work on and writes a page's result back to
 * it. fRead goes from the main window to the active project, the selected tree item and its
 * document row; the commit functions take that binding and pass the touched documents to the
 * caller's callbacks. DFilePropertiesCommitNode picks the scope and ends by marking the whole
 * project for conversion and scan.
 */
#include "DFilePropertiesShared.h"

#include "FileTreeCtrl.h"
#include "WMain.h"
#include "WProject.h"
#include "project/vdtFileSet.h"

// Starts from a fresh node, so a failed read leaves no pointer from an earlier one.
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
    // A row outside the list fails with window and project already set; document stays null, so
    // test the result before use.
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

void DFilePropertiesCommitNode(const DFilePropertiesNode& node,
                               const std::function<void(vdtFile&)>& takeResult,
                               const std::function<void(vdtFile&)>& updateDocument) {
    if (node.aIsProject()) {
        DFilePropertiesCommitProject(*node.project, takeResult, updateDocument);
    } else {
        DFilePropertiesCommitDocument(*node.document, takeResult);
    }
    DFilePropertiesChanged(*node.project);
}
