// The file tree's View, Generate and Delete commands, and the generation entries they share with
// the main window's Project menu.
//
// Every deletion goes through the model's removal helper, inside the folders where the project
// keeps what the item stands for: generated pages and graphics inside the output, graphics and
// temporary folders; support files and folders inside the support folder; added files and their
// folders inside the output folder, where the template's file actions put them. A path that the
// project file, a template or a typed folder names outside those folders is left alone.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FileTreeCtrl.h"
#include "WMain.h"
#include "WMessage.h"
#include "WProject.h"
#include "bInt.h"
#include "files/bpStatusCache.h"
#include "frameApp.h"
#include "project/vdtFileSet.h"
#include "road/frameRoad.h"
#include "zMessage.h"

namespace {

FileTreeCtrl::Converters& convertersInForce() {
    static FileTreeCtrl::Converters converters{frameConvertAll, frameConvert};
    return converters;
}

// What is at the path itself, a link not followed; false when nothing is.
bool statOf(const bFile& file, struct stat& st) {
    const std::string path(file.aAbsPath().view());
    return !path.empty() && lstat(path.c_str(), &st) == 0;
}

// Whether anything is at the path, a dangling link included.
bool present(const bFile& file) {
    struct stat st {};
    return statOf(file, st);
}

// A folder itself, not a link to one: a link is deleted as a file.
bool isFolder(const bFile& file) {
    struct stat st {};
    return statOf(file, st) && S_ISDIR(st.st_mode);
}

// Deletes the file, or the folder with everything below it, inside `folders`; true when nothing
// is left at the path.
bool deleteInside(const bFile& file, const vdtRemovalFolders& folders) {
    vdtpRemoveInFolders(file, folders, true);
    return !present(file);
}

// Empties the folder through the removal helper, then removes it while it is empty. A link
// that stands where the folder should be is not followed. True when it has gone.
bool deleteWholeFolder(const bFile& folder) {
    if (!isFolder(folder)) {
        return !present(folder);
    }
    const vdtRemovalFolders inside({folder});
    const std::string path(folder.aAbsPath().view());
    std::error_code error;
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
        entries.push_back(entry.path().string());
    }
    for (const std::string& entry : entries) {
        vdtpRemoveInFolders(bFile(bPathType::eNative, bString(entry.c_str()), bString()), inside,
                            true);
    }
    // rmdir removes only an empty folder, never one that a link names.
    rmdir(path.c_str());
    bcFilesChanged();
    return !present(folder);
}

FileTreeItem* asItem(zTreeItem* item) {
    return dynamic_cast<FileTreeItem*>(item);
}

// The record of a generated page or graphic, or of the first one for a group; null when there
// is none.
vdtExternFile_Data* recordOf(const vdtFileSet& project, const FileTreeItem& item) {
    const bool group = item.aType() == ePagesGroup || item.aType() == eGraphicsGroup;
    const bInt row(static_cast<int>(item.aRow()));
    const bInt number(group ? 0 : static_cast<int>(item.aFileNumber()));
    vdtExternFile_Data* record = nullptr;
    const bool pages = item.aType() == ePagesGroup || item.aType() == ePage;
    const bool found = pages ? project.fGetNewFileData(row, number, record)
                             : project.fGetAnchoredFrameData(row, number, record);
    return found ? record : nullptr;
}

}  // namespace

FileTreeCtrl::Converters FileTreeCtrl::sfSetConverters(Converters converters) {
    const Converters before = convertersInForce();
    convertersInForce() = {converters.all != nullptr ? converters.all : frameConvertAll,
                           converters.one != nullptr ? converters.one : frameConvert};
    return before;
}

bString FileTreeCtrl::fCaption() const {
    const auto* window = dynamic_cast<const WProject*>(parent());
    return window != nullptr ? window->fileText() : project_.aName();
}

bool FileTreeCtrl::fGenerateAll() {
    bString error;
    const bool generated = convertersInForce().all(project_, error);
    if (!generated) {
        WShowFileMessage(this, generateAllFailedMessage, project_.FileInfo().basename(), error,
                         false, WWarningOk);
    }
    return generated;
}

void FileTreeCtrl::fConvertItem(unsigned row) {
    if (!fCheckDestDir()) {
        return;
    }
    bString error;
    if (!convertersInForce().one(project_, bInt(static_cast<int>(row)), error)) {
        WShowFileMessage(this, convertFailedMessage, project_.FileInfo().basename(), WWarningOk);
    }
}

int FileTreeCtrl::cmdGenerate(zCommandEvt*) {
    const FileTreeItem* item = aSelectedItem();
    if (item == nullptr || item->aType() > eGraphic || !fCheckDestDir()) {
        return 0;
    }
    if (item->aType() == eDocumentsRoot) {
        fGenerateAll();
    } else {
        fConvertItem(item->aRow());
    }
    fUpdateTree(false);
    return 0;
}

int FileTreeCtrl::cmdView(zCommandEvt*) {
    const FileTreeItem* item = aSelectedItem();
    if (item == nullptr) {
        return 0;
    }
    WMain* main = mainWindow();
    switch (item->aType()) {
        case eDocumentsRoot:
        case eDocument:
            fViewDocument(*item);
            break;
        case ePagesGroup:
        case eGraphicsGroup:
        case ePage:
        case eGraphic:
            fViewGenerated(*item);
            break;
        case eSupportFile:
            if (main != nullptr) {
                bString error;
                if (!main->fEditFile(item->aFile(), error)) {
                    WShowWarning(this, error);
                }
            }
            break;
        case eAddedFile:
            if (main != nullptr) {
                main->fBrowseFileByExtension(item->aFile());
            }
            break;
        case eSupportFolder:
        case eAddedFolder:
            break;
    }
    return 0;
}

void FileTreeCtrl::fViewDocument(const FileTreeItem& item) {
    const int row = item.aType() == eDocumentsRoot ? 1 : static_cast<int>(item.aRow());
    if (row < 1 || row >= project_.Files().aRows()) {
        return;
    }
    const bFile document(project_.Files().Data().fAt(row).FileInfo());
    if (!present(document)) {
        WShowFileMessage(this, missingDocumentMessage, document.aAbsPath(), WWarningOk);
        return;
    }
    // Without the engine's object (a tool that has none) the link cannot be reached, and a
    // command object of its own says so.
    frameCommand unreachable;
    frameCommand& link = frameAppExists() ? frameAppInfo().aCommand() : unreachable;
    if (!link.fViewFile(document)) {
        WShowWarning(this, link.aMessage());
    }
}

void FileTreeCtrl::fViewGenerated(const FileTreeItem& item) {
    const vdtExternFile_Data* record = recordOf(project_, item);
    WMain* main = mainWindow();
    if (record == nullptr || main == nullptr) {
        return;
    }
    main->fBrowseFileByExtension(project_.fRemovalFolders().fRecordFile(record->aOutputFile()));
}

int FileTreeCtrl::cmdDelete(zCommandEvt*) {
    FileTreeItem* item = aSelectedItem();
    if (item == nullptr) {
        return 0;
    }
    switch (item->aType()) {
        case eDocumentsRoot:
            break;
        case eDocument:
            fDeleteDocument(item);
            break;
        case ePagesGroup:
        case eGraphicsGroup:
        case ePage:
        case eGraphic:
            fDeleteGenerated(item);
            break;
        case eSupportFolder:
        case eSupportFile:
        case eAddedFile:
            fDeleteFromDisk(item);
            break;
        case eAddedFolder:
            fDeleteAddedFolder(item);
            break;
    }
    return 0;
}

void FileTreeCtrl::fDeleteDocument(FileTreeItem* item) {
    if (WShowFileMessage(this, removeDocumentMessage, item->aFile().basename(), fCaption(), true,
                         WQuestionYesNo) != zMessage::yes) {
        return;
    }
    bFile removed;
    if (!project_.fRemoveDocument(bInt(static_cast<int>(item->aRow())), removed)) {
        return;
    }
    select(item->parent());
    fUpdateTree(true);
}

void FileTreeCtrl::fDeleteGenerated(FileTreeItem* item) {
    const vdtRemovalFolders folders = project_.fRemovalFolders();
    const int row = static_cast<int>(item->aRow());
    if (row < 1 || row >= project_.Files().aRows()) {
        return;
    }
    const vdtFile& document = project_.Files().Data().fAt(row);
    switch (item->aType()) {
        case ePagesGroup:
            document.fRemoveGeneratedNewFiles(folders);
            break;
        case eGraphicsGroup:
            document.fRemoveGeneratedAnchoredFrames(folders);
            break;
        default:
            if (const vdtExternFile_Data* record = recordOf(project_, *item)) {
                record->fRemoveOutputFile(folders);
            }
            break;
    }
    // The items show the files as missing; the records stay until the next generation.
    item->fUpdateItem();
    for (zTreeItem* child : item->children()) {
        if (FileTreeItem* file = asItem(child)) {
            file->fUpdateItem();
        }
    }
}

void FileTreeCtrl::fDeleteFromDisk(FileTreeItem* item) {
    const bool supportRoot = item->aType() == eSupportFolder && item->parent() == nullptr;
    const bFile file = supportRoot ? project_.fSupportFolder() : item->aFile();
    const bool folder = isFolder(file);
    // The support root's label says nothing of where the folder is; the question names it.
    const bString named = supportRoot ? file.aAbsPath() : item->aText();
    if (WShowFileMessage(this, folder ? deleteFolderMessage : deleteFileMessage, named,
                         WQuestionYesNo) != zMessage::yes) {
        return;
    }
    bool deleted = false;
    if (supportRoot) {
        deleted = deleteWholeFolder(file);
    } else if (item->aType() == eAddedFile) {
        deleted = deleteInside(file, vdtRemovalFolders({project_.fOutputFolder()}));
    } else {
        deleted = deleteInside(file, vdtRemovalFolders({project_.fSupportFolder()}));
    }
    if (!deleted) {
        WShowFileMessage(this, deleteFailedMessage, file.aAbsPath(), WWarningOk);
        return;
    }
    if (item->aType() == eAddedFile) {
        project_.fRemoveAddedFile(file);
    }
    fDropItem(item);
}

void FileTreeCtrl::fDeleteAddedFolder(FileTreeItem* item) {
    if (WShowFileMessage(this, deleteFolderMessage, item->aText(), WQuestionYesNo) !=
        zMessage::yes) {
        return;
    }
    if (fRemoveAddedFilesInFolder(item)) {
        fDropItem(item);
    }
}

bool FileTreeCtrl::fRemoveAddedFilesInFolder(FileTreeItem* folder) {
    if (folder == nullptr) {
        return true;
    }
    const vdtRemovalFolders output({project_.fOutputFolder()});
    bool all = true;
    for (zTreeItem* child : folder->children()) {
        FileTreeItem* item = asItem(child);
        if (item == nullptr) {
            continue;
        }
        if (item->aType() == eAddedFolder) {
            if (fRemoveAddedFilesInFolder(item)) {
                remove(item);
            } else {
                all = false;
            }
        } else if (item->aType() == eAddedFile) {
            if (deleteInside(item->aFile(), output)) {
                project_.fRemoveAddedFile(item->aFile());
                remove(item);
            } else {
                WShowFileMessage(this, deleteFailedMessage, item->aFile().aAbsPath(), WWarningOk);
                all = false;
            }
        }
    }
    return all;
}

void FileTreeCtrl::fDropItem(FileTreeItem* item) {
    select(item->parent());
    remove(item);
}
