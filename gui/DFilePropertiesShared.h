// What the pages of the file properties dialog share: the node they show (read from the active
// project window when a page is built and again when it commits), the two scopes a page commits
// in, the two-column tables and the style combos.
//
// The dialog takes no argument that names its node: it is modal, so the project window, its
// project and the tree's selection cannot change while it is open, and every page finds the
// same node at building and at committing.
#pragma once

#include <functional>
#include <vector>

#include "FileTreeItem.h"
#include "bString.h"

class WProject;
class vdtFile;
class vdtFileSet;
class zComboBoxStatic;
class zScrollBar;
class zTable;
class zTableModel;
class zWindow;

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

// The pages' two-column tables: column labels from string list `labels`, a label row of 24
// pixels, no row resizing. `firstWidth` is column 1's width; column 2 takes the table's width
// (exterior below ten rows, interior from ten) less `firstWidth` and 16.
struct DFilePropertiesColumns {
    static constexpr int labelHeight = 24;
    static constexpr int wide = 200;
    static constexpr int narrow = 160;
    // The room column 2 leaves beside column 1: the vertical scroll bar's and the borders'.
    static constexpr int margin = 16;
};
void DFilePropertiesSetUpTable(zTable& table, int labels);
void DFilePropertiesSizeColumns(zTable& table, int firstWidth);
// Makes a vertical and a horizontal scroll bar in `page` along the right and bottom edges of
// the table's rectangle, which shrinks to leave them room, and has the table scroll by them.
void DFilePropertiesAttachScrollBars(zWindow* page, zTable& table, zScrollBar*& vertical,
                                     zScrollBar*& horizontal);

// The style combos: "Unmap" (string 2141) first, meaning no mapping, then the names given.
struct DFilePropertiesStyles {
    static constexpr int unmapString = 2141;
    // What a row without a mapping shows before the name it falls to.
    static constexpr const char* defaultMark = " -> ";
};
void DFilePropertiesFillCombo(zComboBoxStatic& combo, const std::vector<bString>& names);
// " -> " and the name a row without a mapping falls to.
bString DFilePropertiesDefaultText(const bString& fallsTo);
