/*
 * Runs a folder chooser from start to finish inside a constructor. The start folder is found by
 * climbing to an existing ancestor, the chooser's callback leaves its reason code in the form, and
 * the constructor turns that code into the result once run() has returned.
 */
#include "bzDirSelForm.h"

#include "files/bcFileNames.h"
#include "zDirSelector.h"

namespace {

// The chooser's toolkit name, by which tests and the window system find it.
constexpr const char* kChooserName = "bzDirSelForm";

bool isFolder(const bString& path) {
    const bFile now(bPathType::eNative, path, bString());
    return !now.aNotFound() && now.fIsDirectory();
}

}  // namespace

void bzDirSelFormProc(zDirSelector*, void* form, int reason) {
    static_cast<bzDirSelForm*>(form)->reason_ = reason;
}

bFile bzDirSelForm::sfStartFolder(const bFile& start) {
    bFile folder;
    if (start.aAbsPath().isNull()) {
        return bcGetCurrentDir(folder);
    }
    folder = bFile(bPathType::eNative, start.aAbsPath(), bFile::directory);
    // Climbing ends at the root, which is its own parent.
    while (!folder.aAbsPath().isNull() && !isFolder(folder.aAbsPath())) {
        // With only /a on disk, a start of /a/b/c climbs to /a/b and then stops at /a.
        bFile parent;
        if (!bcParentDir(folder, parent) || parent.aAbsPath() == folder.aAbsPath()) {
            break;
        }
        folder = parent;
    }
    return folder;
}

bzDirSelForm::bzDirSelForm(zWindow* parent, const bString& title, const bFile& start) {
    const bFile startFolder = sfStartFolder(start);
    zDirSelector chooser(parent, kChooserName, title, startFolder.aAbsPath());
    chooser.setCallback(bzDirSelFormProc, this);
    chooser.run();
    // The selection must be copied here, while the chooser still exists; any other reason leaves
    // folder_ empty.
    if (reason_ == zDirSelector::ok) {
        chosen_ = true;
        folder_ = bFile(bPathType::eNative, chooser.selection(), bFile::directory);
    }
}
