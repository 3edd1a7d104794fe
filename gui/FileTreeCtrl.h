// FileTreeCtrl: the Files tab of a project window. It shows the project as a tree: the
// FrameMaker documents with the pages and graphics generated from each, the files of the
// project's support folder, and the files that generation added through the template. The tree
// keeps no state of its own beyond its items: fUpdateTree rebuilds it from the project,
// remembering which documents and groups were expanded (by document file) and which item was
// selected (by file).
//
// Its commands come from its pop-up menu (596), from a double click and from the main window's
// Project menu; they act on the selected item by its node type.
#pragma once

#include "FileTreeItem.h"
#include "bString.h"
#include "resourceIds.h"
#include "zTreeCtrl.h"

class bInt;
class vdtFileSet;

class FileTreeCtrl : public zTreeCtrl {
  public:
    static constexpr int popupMenuId = resid::kMenuTreePopup;
    // The pop-up menu's commands.
    static constexpr int cmdIdProperties = resid::kCmdTreeProperties;
    static constexpr int cmdIdView = resid::kCmdTreeView;
    static constexpr int cmdIdGenerate = resid::kCmdTreeGenerate;
    static constexpr int cmdIdAdd = resid::kCmdTreeAdd;
    static constexpr int cmdIdDelete = resid::kCmdTreeDelete;
    static constexpr int cmdIdRearrange = resid::kCmdTreeRearrange;
    // The image list: bitmaps 2000 to 2023.
    static constexpr int firstBitmap = resid::kBmpTreeFirst;
    static constexpr int imageCount = 24;
    static constexpr int badProjectFolderMessage = resid::kMsgBadProjectFolder;
    static constexpr int missingDocumentMessage = resid::kMsgFileNotFound;
    static constexpr int deleteGeneratedMessage = resid::kMsgDeleteGenerated;
    static constexpr int removeDocumentMessage = resid::kMsgRemoveDocument;
    static constexpr int deleteFolderMessage = resid::kMsgDeleteFolder;
    static constexpr int deleteFileMessage = resid::kMsgDeleteFile;
    static constexpr int generateAllFailedMessage = resid::kMsgGenerateAllFailed;
    static constexpr int convertFailedMessage = resid::kMsgConvertFailed;
    static constexpr int deleteFailedMessage = resid::kMsgDeleteFailed;

    // Brings one document's scan up to date (the engine's entry for it): the project, the row,
    // whether a scan pass ran, and the error text.
    using Scanner = bool (*)(vdtFileSet& project, const bInt& row, bool& scanned, bString& error);
    // The engine's generation entries: every document of the project, or the one at a row.
    struct Converters {
        bool (*all)(vdtFileSet& project, bString& error);
        bool (*one)(vdtFileSet& project, const bInt& row, bString& error);
    };

    // A white tree with the image list, on `project`, which the window owns. Empty until the
    // first fUpdateTree.
    FileTreeCtrl(zWindow* parent, zSizer* sizer, vdtFileSet& project);
    ~FileTreeCtrl() override;

    vdtFileSet& aProject() const { return project_; }
    // The selected item; null when nothing is selected.
    FileTreeItem* aSelectedItem() const;

    // Rebuilds the tree from the project; with `scan`, every document's scan is first brought up
    // to date, inside a progress level of one step per row of the document list. False, the
    // tree as it was, when the project folder is not usable.
    bool fUpdateTree(bool scan);
    // The scan of one document through the engine, when the project folder is usable.
    bool fUpdateScan(vdtFileSet& project, int row);
    // Whether the project folder exists and the user may read, write and search it; otherwise
    // message 2039 names it, and the folder is tested once more (the user may have mended it
    // meanwhile).
    bool fCheckDestDir();
    // Generates every document through the engine; on failure message 2037 gives the engine's
    // text. The engine's result.
    bool fGenerateAll();
    // Generates the document at `row` when the project folder is usable; on failure message
    // 2038 (the engine has logged why).
    void fConvertItem(unsigned row);
    // Deletes each added file below the folder item (folders below it alike, children in
    // order) inside the output folder and drops its entry and its item. A file that cannot be
    // deleted keeps its entry and item (message 2042); false when any did.
    bool fRemoveAddedFilesInFolder(FileTreeItem* folder);

    // Puts a support file (its path relative to the support folder) under the support root,
    // making the folders on its way.
    void fInsertSupportFile(const bFile& file);
    // Puts an added file under the folders of `folder` (a path in UNIX notation; empty for the
    // top level), making the folders on its way.
    void fInsertAddedFile(const bString& folder, const bFile& file);
    // Selects and shows the first item in tree order below and including `item` that stands for
    // `file`, not looking inside a match; false when there is none.
    bool fRecurseAndSelect(FileTreeItem* item, const bFile& file);

    // The pop-up menu's commands (598-603) go to the tree's commands and give 1; others 0.
    int command(zCommandEvt* event) override;
    // A double click goes to doubleClick alone. Any other press has already selected the item
    // under the pointer; the right button then shows the pop-up menu, greyed by node type.
    int mouseButtonDown(zMouseClickEvt* event) override;
    // Option "ondoubleclick": 0 views the item, any other value shows its properties.
    int doubleClick(zMouseClickEvt* event) override;
    int notify(zNotifyEvt* event);

    int cmdView(zCommandEvt* event);
    int cmdProperties(zCommandEvt* event);
    int cmdGenerate(zCommandEvt* event);
    int cmdAdd(zCommandEvt* event);
    int cmdDelete(zCommandEvt* event);
    int cmdRearrange(zCommandEvt* event);

    // The engine entry fUpdateScan calls; the default is the engine's.
    static Scanner sfSetScanner(Scanner scanner);
    // The entries fGenerateAll and fConvertItem call; a null entry takes the engine's.
    static Converters sfSetConverters(Converters converters);

  private:
    // The top-level item of the node type; null when there is none.
    FileTreeItem* fTopLevel(FileTreeNodeType type) const;
    // The child of `parent` (the top level for null) whose text has exactly these bytes.
    FileTreeItem* fChildWithText(FileTreeItem* parent, const bString& text) const;
    FileTreeItem* fAdd(FileTreeItem* item, FileTreeItem* parent);
    // The documents and their groups, step by step as fUpdateTree builds them.
    void fAddDocument(FileTreeItem* root, int row, bool scan);
    void fAddSupportFiles();
    void fAddAddedFiles();
    // The commands' work by node type (FileTreeCommands.cpp).
    void fViewDocument(const FileTreeItem& item);
    void fViewGenerated(const FileTreeItem& item);
    void fDeleteDocument(FileTreeItem* item);
    void fDeleteGenerated(FileTreeItem* item);
    void fDeleteFromDisk(FileTreeItem* item);
    void fDeleteAddedFolder(FileTreeItem* item);
    // Selects the item's parent and deletes the item.
    void fDropItem(FileTreeItem* item);
    // The window's caption (the project's name) as file text.
    bString fCaption() const;

    vdtFileSet& project_;
};
