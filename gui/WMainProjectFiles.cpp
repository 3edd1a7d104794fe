// What the main window's file commands share about the files around a project: the recent
// projects list, documents that have moved, and a file handed over by the Add Files dialog.
#include <string_view>
#include <vector>

#include "FileTreeCtrl.h"
#include "WMain.h"
#include "WMessage.h"
#include "WProject.h"
#include "app/bAppInfo.h"
#include "bInt.h"
#include "bzFileForms.h"
#include "files/bSlistbFile.h"
#include "files/bcFileNames.h"
#include "files/bcFileOperations.h"
#include "project/vdtFileSet.h"
#include "resourceIds.h"
#include "road/frameRoad.h"
#include "zResource.h"

namespace {

const bString kRecentOption("recentlyset");
// A list longer than this loses its last entry before a new one goes first: 21 entries at most.
constexpr std::size_t kRecentBeforeInsert = 20;
// The mark every project file type of the system carries.
constexpr std::string_view kProjectTypeMark = "brenvik-vdt";

// The content types added as documents through the engine.
bool isFrameDocument(const bString& type) {
    for (const bString* kind :
         {&bFile::miffile, &bFile::mifbook, &bFile::framefile, &bFile::framebook}) {
        if (type.fIsEqual(*kind)) {
            return true;
        }
    }
    return false;
}

// The value the recent list keeps: the absolute path, whatever text the file was named by.
bFile absoluteFile(const bFile& file) {
    return bFile(bPathType::eNative, file.aAbsPath(), bString());
}

}  // namespace

void WMain::fUpdateRecentlySet(const bFile& file) {
    bSlistbFile recent;
    fGetOption(kRecentOption, recent);
    bool changed = false;
    for (std::size_t i = recent.entries(); i-- > 0;) {
        // A copy looks at the disk again.
        if (bFile(recent.fFileAt(i)).aNotFound()) {
            recent.fDeleteAt(bInt(static_cast<int>(i)));
            changed = true;
        }
    }
    bInt position;
    if (!recent.fIndex(file, position)) {
        if (recent.entries() > kRecentBeforeInsert) {
            recent.fDeleteLast();
        }
        recent.fInsertAt(bInt(0), absoluteFile(file));
        changed = true;
    } else if (position.aValue() != 0) {
        recent.fDeleteAt(position);
        recent.fInsertAt(bInt(0), absoluteFile(file));
        changed = true;
    }
    if (changed) {
        fSetOption(kRecentOption, recent);
        fSaveOptions();
    }
}

void WMain::fLocateFilesIfMissing(vdtFileSet& project) {
    const bString allFiles = zResId(resid::kStrAllFilesFilter).loadStr();
    const char* const filters[] = {allFiles.data(), "*", nullptr};
    // The folder of the last document the user located: documents that moved together are
    // found there without asking again.
    bFile foundFolder;
    bool found = false;
    std::vector<int> unlocated;
    for (int row = 1; row < project.Files().aRows(); ++row) {
        const bFile missing(project.Files().Data().fAt(row).FileInfo());
        if (!missing.aNotFound()) {
            continue;
        }
        if (found) {
            const bFile beside(foundFolder, bPathType::eNative, missing.basename(), bString());
            if (!beside.aNotFound() && project.fReplaceDocument(bInt(row), beside)) {
                continue;
            }
        }
        bFile chosen;
        if (bzFileOpenForm(this, filters, zResId(resid::kStrMissingFileTitle).loadStr(),
                           missing.basename(), chosen) &&
            project.fReplaceDocument(bInt(row), chosen)) {
            found = bcFolderOf(chosen, foundFolder);
        } else {
            unlocated.push_back(row);
        }
    }
    // From the last, so that the rows still to go keep their numbers.
    for (auto row = unlocated.rbegin(); row != unlocated.rend(); ++row) {
        bFile removed;
        project.fRemoveDocument(bInt(*row), removed);
    }
}

bool WMain::fDoHandleOpen(const bFile& file) {
    bFile typed(file);
    typed.QueryStatAndType();
    if (typed.aType().view().find(kProjectTypeMark) != std::string_view::npos) {
        return fOpenProject(typed);
    }
    WProject* window = fActiveProject();
    if (window == nullptr) {
        const bString text = bAppInfo().fGenMessage(resid::kMsgNoProject);
        WShowWarning(this, text);
        return false;
    }
    if (!isFrameDocument(typed.aType())) {
        fCopyIntoSupport(*window, typed);
        return false;
    }
    bool failed = false;
    bString error;
    frameAddDocument(window->aProject(), bInt(1), typed, failed, error);
    if (failed) {
        WShowWarning(this, error);
    }
    window->aTree()->fUpdateTree(true);
    return false;
}

void WMain::fCopyIntoSupport(WProject& window, const bFile& file) {
    const bFile support = window.aProject().fSupportFolder();
    const bFile target(support, bPathType::eNative, file.basename(), bString());
    // A folder that holds the support folder would be copied into itself without end.
    const bool folder = file.fIsDirectory();
    const bool copied = !(folder && bcFileInDirHier(file, support)) &&
                        bcMakeDirHier(support, bcDirMode, bString()) &&
                        (folder ? bcCopyDirHier(file, target) : bcLocalCopy(file, target));
    if (!copied) {
        WShowFileMessage(this, resid::kMsgCannotCopySupportFile, file.aAbsPath(),
                         support.aAbsPath(), true, WWarningOk);
    }
    window.aTree()->fUpdateTree(true);
}
