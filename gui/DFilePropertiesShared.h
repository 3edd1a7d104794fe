// What the pages of the file properties dialog share: the node they show (read from the active
// project window when a page is built and again when it commits) and the two scopes a page
// commits in. Their tables and style combos are TwoColumnTable.h's and StyleChoices.h's.
//
// The dialog takes no argument that names its node: it is modal, so the project window, its
// project and the tree's selection cannot change while it is open, and every page finds the
// same node at building and at committing.
#pragma once

#include <functional>

#include "FileTreeItem.h"
#include "bString.h"

class WProject;
class vdtFile;
class vdtFileSet;

// The node of the active project window's tree that the pages show.
struct DFilePropertiesNode {
    WProject* window = nullptr;
    vdtFileSet* project = nullptr;
    FileTreeNodeType type = eDocumentsRoot;
    // 0 for the project node (the defaults row), else the document's row, 1 to n-1.
    int row = 0;
    // For a generated page or graphic, its record's index in the document's list.
    int fileNumber = 0;
    // The document at `row`; null when there is no node to show.
    vdtFile* document = nullptr;

    // Reads the binding; false, and no document, without an active project window, a selected
    // item of node type 0 to 5 or a document at its row.
    bool fRead();
    bool aIsProject() const { return type == eDocumentsRoot; }
};

// The commit scopes. After either, the caller's page has written a change.
//
// Project scope: `takeResult` writes the page's result into the defaults row, `updateDocument`
// brings each document row 1 to n-1 in line with the page's changes, then every document is
// marked for synchronisation with its scan.
void DFilePropertiesCommitProject(vdtFileSet& project,
                                  const std::function<void(vdtFile&)>& takeResult,
                                  const std::function<void(vdtFile&)>& updateDocument);
// Document scope: `takeResult` writes the page's result into the node's document, which is
// then marked for synchronisation.
void DFilePropertiesCommitDocument(vdtFile& document,
                                   const std::function<void(vdtFile&)>& takeResult);
// After any change, in either scope: every document needs a new conversion and scan.
void DFilePropertiesChanged(vdtFileSet& project);
// The node's scope: project scope for the project node, else document scope for its document;
// then DFilePropertiesChanged. For pages that write the same result in either scope.
void DFilePropertiesCommitNode(const DFilePropertiesNode& node,
                               const std::function<void(vdtFile&)>& takeResult,
                               const std::function<void(vdtFile&)>& updateDocument);
