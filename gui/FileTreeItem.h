// FileTreeItem: one row of a project window's file tree. Its node type says what it stands for;
// its text, file and pictures are worked out from the project (fUpdateItem), so a rebuild or a
// refresh after files were deleted shows the disk as it is now.
//
// Texts come in two kinds. The labels the table gives (the two roots and the two groups) are
// display text; every name taken from the file system or from a record is file text, shown
// through the locale's file-name encoding. The item keeps the bytes it was given, so the tree
// compares them with path components exactly, whatever the display can show.
#pragma once

#include "bString.h"
#include "files/bFile.h"
#include "resourceIds.h"
#include "zTreeCtrl.h"

class vdtFileSet;

// The node types, on which the main window's enabling and the tree's commands are keyed.
enum FileTreeNodeType : int {
    eDocumentsRoot = 0,
    eDocument = 1,
    ePagesGroup = 2,
    eGraphicsGroup = 3,
    ePage = 4,
    eGraphic = 5,
    eSupportFolder = 6,
    eSupportFile = 7,
    eAddedFolder = 8,
    eAddedFile = 9,
};

// The pictures of the tree's image list, bitmaps 2000 to 2023 in this order; from 2 on each
// odd picture is the missing-file form of the even one before it.
enum FileTreeImage : int {
    eImageFolderSelected = 0,
    eImageFolder = 1,
    eImageDocument = 2,
    eImagePage = 14,
};

class FileTreeItem : public zTreeItem {
  public:
    // The labels the table gives the roots and groups.
    static constexpr int documentsRootLabel = resid::kStrDocumentsRoot;
    static constexpr int supportRootLabel = resid::kStrSupportRoot;
    static constexpr int pagesLabel = resid::kStrPages;
    static constexpr int graphicsLabel = resid::kStrGraphics;

    // Every constructor ends with fUpdateItem. The item reads its document rows and records from
    // `project`, the project of the window whose tree it goes into.
    FileTreeItem(const vdtFileSet& project, FileTreeNodeType type, const bString& text);
    FileTreeItem(const vdtFileSet& project, FileTreeNodeType type, const bString& text,
                 const bFile& file);
    FileTreeItem(const vdtFileSet& project, FileTreeNodeType type, unsigned row,
                 unsigned fileNumber);

    // Text, file and pictures as the node type takes them from the project and the disk. A page
    // or graphic whose record has gone keeps what it showed.
    void fUpdateItem();
    // Shows a label of the table (display text) in place of the text given: the support root's.
    void fSetLabel(int label);

    FileTreeNodeType aType() const { return type_; }
    unsigned aRow() const { return row_; }
    unsigned aFileNumber() const { return fileNumber_; }
    const bFile& aFile() const { return file_; }
    // The text as given: display text for the table's labels, file text otherwise.
    const bString& aText() const { return text_; }
    bool aIsFileText() const { return fileText_; }

    // The pictures (normal, then missing) of a file by its extension, compared ignoring case:
    // the graphics table for generated graphics, the full table for support and added files.
    static void sfImagesByExtension(const bFile& file, bool graphicsOnly, int& normal,
                                    int& selected);

  private:
    void fShowText(const bString& text, bool fileText);
    // The file's base name as file text, and the document or generic pictures by whether the
    // file is there now.
    void fShowFile(const bFile& file, int present, int missing);

    const vdtFileSet& project_;
    FileTreeNodeType type_;
    unsigned row_ = 0;
    unsigned fileNumber_ = 0;
    bFile file_;
    bString text_;
    bool fileText_ = false;
};
