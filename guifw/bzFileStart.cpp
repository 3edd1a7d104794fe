#include "bzFileStart.h"

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "files/bcFileNames.h"

namespace {

// The file `file` names as the file system has it now: stat-ed afresh, typed "directory" when
// it is a folder and untyped otherwise, whatever type the value carried.
bFile current(const bFile& file) {
    if (file.aAbsPath().isNull()) {
        return bFile();
    }
    return bFile(bPathType::eNative, file.aAbsPath(), bString());
}

bool isFolder(const bFile& now) {
    return !now.aNotFound() && now.fIsDirectory();
}

// The folder that starts a dialog when the caller's start names nothing usable.
void fallbackFolder(bFile& folder) {
    bcGetCurrentDir(folder);
    if (!folder.aAbsPath().isNull()) {
        return;
    }
    if (bAppExists() && !bAppInfo().programDir().aAbsPath().isNull()) {
        folder = bAppInfo().programDir();
        return;
    }
    folder = bFile(bPathType::eNative, bString("/"), bFile::directory);
}

// The existing folder that holds `now`; false when its parent is no existing folder.
bool existingParent(const bFile& now, bFile& folder) {
    bFile parent;
    if (!bcParentDir(now, parent) || !isFolder(current(parent))) {
        return false;
    }
    folder = parent;
    return true;
}

}  // namespace

void bzcOpenStart(const bFile& start, bFile& folder) {
    const bFile now = current(start);
    if (isFolder(now)) {
        folder = now;
    } else if (now.aNotFound() || !existingParent(now, folder)) {
        fallbackFolder(folder);
    }
}

void bzcSaveAsStart(const bFile& start, bFile& folder, bString& name) {
    const bFile now = current(start);
    name = bString();
    if (isFolder(now)) {
        folder = now;
        return;
    }
    if (!now.aAbsPath().isNull() && existingParent(now, folder)) {
        name = now.basename();
        return;
    }
    fallbackFolder(folder);
}
