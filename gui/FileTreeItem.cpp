/*
 * Works out what one row of the project tree shows: its text, the file it stands for and its
 * picture numbers. Control runs from a constructor into fUpdateItem, which switches on the node
 * type; documents and groups read the project's document list, pages and graphics look up their
 * record by row and file number, and support and added items keep the text they were given. The
 * item holds the project by reference, so the project must outlive it. Whether a file exists is
 * asked of the disk on every update, so fUpdateItem can be called again after files change.
 */
#include "FileTreeItem.h"

#include <string>

#include "app/bpcAsciiCase.h"
#include "bInt.h"
#include "project/vdtFileSet.h"
#include "zResource.h"

namespace {

// A file's pictures by its extension: the first when the file is there, the second when it is
// missing. Rows are tested in order; a row listed after `lastGraphic` belongs to the full table
// alone.
struct ExtensionImages {
    const char* extension;
    int present;
    int missing;
};

// Pictures 14 and 15 are also those of a generated page (eImagePage), so a support file
// "index.htm" looks like one.
constexpr ExtensionImages kHelpFiles[] = {
    {"htm", 14, 15}, {"html", 14, 15}, {"hhp", 18, 19},
    {"chm", 16, 17}, {"hpj", 22, 23},  {"hlp", 20, 21},
};

constexpr ExtensionImages kGraphics[] = {
    {"gif", 4, 5}, {"jpg", 6, 7}, {"jpeg", 6, 7}, {"jpe", 6, 7}, {"png", 8, 9}, {"bmp", 10, 11},
};

// Any other extension.
constexpr ExtensionImages kOtherFile = {"", 12, 13};

// A null path counts as missing without asking the disk.
bool exists(const bFile& file) {
    if (file.aAbsPath().isNull()) {
        return false;
    }
    // A copy takes the disk as it is now.
    const bFile now(file);
    return !now.aNotFound();
}

// The extension is lowered first, so "LOGO.GIF" finds the "gif" row and gives 4 or 5. With
// graphicsOnly the help table is skipped, and "htm" falls through to 12 and 13. The result refers
// to a constant table, so callers may hold it.
const ExtensionImages& imagesOf(const bFile& file, bool graphicsOnly) {
    const std::string extension = bpcAsciiLowered(file.extension().view());
    if (!graphicsOnly) {
        for (const ExtensionImages& row : kHelpFiles) {
            if (extension == row.extension) {
                return row;
            }
        }
    }
    for (const ExtensionImages& row : kGraphics) {
        if (extension == row.extension) {
            return row;
        }
    }
    return kOtherFile;
}

}  // namespace

FileTreeItem::FileTreeItem(const vdtFileSet& project, FileTreeNodeType type, const bString& text)
    : zTreeItem(bString()), project_(project), type_(type) {
    fShowText(text, true);
    fUpdateItem();
}

// file_ is set in the initializer list because fUpdateItem picks a support or added file's picture
// from it.
FileTreeItem::FileTreeItem(const vdtFileSet& project, FileTreeNodeType type, const bString& text,
                           const bFile& file)
    : zTreeItem(bString()), project_(project), type_(type), file_(file) {
    fShowText(text, true);
    fUpdateItem();
}

// The base starts with empty text; the name comes from the document or record at `row`. If nothing
// is found there, the item stays blank and has no file.
FileTreeItem::FileTreeItem(const vdtFileSet& project, FileTreeNodeType type, unsigned row,
                           unsigned fileNumber)
    : zTreeItem(bString()), project_(project), type_(type), row_(row), fileNumber_(fileNumber) {
    fUpdateItem();
}

void FileTreeItem::sfImagesByExtension(const bFile& file, bool graphicsOnly, int& normal,
                                       int& selected) {
    const ExtensionImages& row = imagesOf(file, graphicsOnly);
    // A file has no separate picture for being selected, so both results are the same number.
    normal = selected = exists(file) ? row.present : row.missing;
}

void FileTreeItem::fShowText(const bString& text, bool fileText) {
    text_ = text;
    fileText_ = fileText;
    if (fileText) {
        setFileText(text);
    } else {
        setText(text);
    }
}

void FileTreeItem::fSetLabel(int label) {
    fShowText(zResId(label).loadStr(), false);
}

void FileTreeItem::fShowFile(const bFile& file, int present, int missing) {
    file_ = file;
    fShowText(file.basename(), true);
    const int image = exists(file) ? present : missing;
    setImages(image, image);
}

void FileTreeItem::fUpdateItem() {
    // Row 0 does not count as a document: with aRows() at 4, rows 1 to 3 do. Items made from a
    // text keep row 0, so `document` is null for them.
    const bool documentRow = row_ >= 1 && static_cast<int>(row_) < project_.Files().aRows();
    const vdtFile* document =
        documentRow ? &project_.Files().Data().fAt(static_cast<int>(row_)) : nullptr;
    int normal = eImageFolder;
    int selected = eImageFolderSelected;
    switch (type_) {
        case eDocumentsRoot:
            fSetLabel(documentsRootLabel);
            file_ = bFile();
            setImages(eImageFolder, eImageFolderSelected);
            break;
        case eDocument:
            if (document != nullptr) {
                fShowFile(document->FileInfo(), eImageDocument, eImageDocument + 1);
            }
            break;
        case ePagesGroup:
        case eGraphicsGroup:
            fSetLabel(type_ == ePagesGroup ? pagesLabel : graphicsLabel);
            // A group carries its document's file, which tells it from the same group under
            // another document.
            if (document != nullptr) {
                file_ = document->FileInfo();
            }
            setImages(eImageFolder, eImageFolderSelected);
            break;
        case ePage:
        case eGraphic: {
            vdtExternFile_Data* record = nullptr;
            const bool found =
                type_ == ePage
                    ? project_.fGetNewFileData(bInt(row_), bInt(fileNumber_), record)
                    : project_.fGetAnchoredFrameData(bInt(row_), bInt(fileNumber_), record);
            if (found && record != nullptr) {
                // Images are recorded relative to the output folder.
                const bFile output = project_.fRemovalFolders().fRecordFile(record->aOutputFile());
                if (type_ == ePage) {
                    fShowFile(output, eImagePage, eImagePage + 1);
                } else {
                    // Only the picture pair is chosen here; fShowFile tests the disk and takes one
                    // of the two.
                    const ExtensionImages& row = imagesOf(output, true);
                    fShowFile(output, row.present, row.missing);
                }
            }
            break;
        }
        case eSupportFolder:
        case eAddedFolder:
            setImages(eImageFolder, eImageFolderSelected);
            break;
        case eSupportFile:
        case eAddedFile:
            // Both start values are overwritten here; the file is tested afresh on each update.
            sfImagesByExtension(file_, false, normal, selected);
            setImages(normal, selected);
            break;
    }
}
