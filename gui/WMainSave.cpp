// Saving a project: the backup of the file saved over, then the write through the model.
#include "WMain.h"
#include "WMessage.h"
#include "files/bcFileNames.h"
#include "files/bcFileOperations.h"
#include "files/bcSaveWork.h"
#include "project/vdtFileSet.h"
#include "resourceIds.h"

namespace {

// The backup of a project file is the same path with this extension in place of its own.
constexpr const char* kBackupExtension = "bak.vdt";

}  // namespace

bool WMain::fSaveFileSet(const bFile& file, vdtFileSet& project) {
    // A copy takes the disk as it is now.
    const bFile current(project.FileInfo());
    if (!current.aNotFound() && current == file) {
        bFile backup = current;
        // Never copied over the old backup in place: the backup is replaced only once the new
        // one stands whole, so a full disk keeps the previous backup.
        if (!bcSetFileExtension(kBackupExtension, backup) ||
            !bcKeepCopy(current.aAbsPath().str(), backup.aAbsPath().str())) {
            // A folder that lets the user write the project file but create none beside it
            // refuses the backup's new file first; the model says so, as it does for its own.
            const bFile work(bPathType::eNative,
                             bString(bcSaveWorkName(current.absolutePath().str(), ".~",
                                                    backup.basename().str())),
                             bString());
            WShowFileMessageWithReason(this, resid::kMsgCannotSaveProject, current.aAbsPath(),
                                       vdtFileSet::sfRefusedNewFile(work, current), WWarningOk);
            return false;
        }
    }
    // The model writes a new file and renames it over the target only once it is complete, so
    // a failed write leaves the previous file whole: there is nothing partly written to remove.
    bool openFailed = false;
    bool writeFailed = false;
    bString reason;
    if (!vdtFileSet::fSaveToVDTFile(file, bFile::vdtFileSet70, project, openFailed, writeFailed,
                                    reason)) {
        WShowFileMessageWithReason(this, resid::kMsgCannotSaveProject, file.aAbsPath(), reason,
                                   WWarningOk);
        return false;
    }
    return true;
}
