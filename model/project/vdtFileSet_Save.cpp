// Saving a project file. A save never writes into the file the user keeps: the project goes
// into a new file in the same folder, which is synced and then renamed over the target, so the
// target holds either its old bytes or the new ones, whatever happens during the save.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "RWpstream.h"
#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "files/bOfstream.h"
#include "files/bcSaveWork.h"
#include "files/bpStatusCache.h"
#include "project/vdtFileSet.h"
#include "tokens/vdtMessages.h"

namespace {

// The file a save replaces: the target itself, or the file a symbolic link at the target names
// (the link stays). A link to nothing is replaced at the place it names.
std::string replacedPath(const std::string& target) {
    struct stat info {};
    if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return target;
    }
    std::string path = target;
    for (int hops = 0; hops < 40; ++hops) {
        char text[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), text, sizeof text - 1);
        if (length < 0) {
            return path;
        }
        const std::string named(text, static_cast<std::size_t>(length));
        path = named.front() == '/' ? named : path.substr(0, path.rfind('/') + 1) + named;
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return path;
        }
    }
    return path;
}

// The new file: created exclusively under a name nobody uses, in the target's folder so that
// the rename stays on one file system. Its name ends in the target's base name, so that the
// header rule (none for an "xml" extension) is the target's; the work files earlier saves of the
// target left there when their process was killed go first. `refused` tells that the folder
// does not let this user create a file (no permission, or a read-only file system), apart from
// the other failures: a missing folder, a new file whose first bytes could not be written.
bool openNew(const std::string& target, const bString& contentType, bOfstream& out,
             std::string& path, bool& refused) {
    refused = false;
    const std::size_t slash = target.rfind('/');
    const std::string folder = target.substr(0, slash + 1);
    const std::string base = target.substr(slash + 1);
    bcRemoveStaleSaveWork(folder, ".~", base);
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = bcSaveWorkName(folder, ".~", base);
        errno = 0;
        if (out.fOpen(bFile(bPathType::eNative, bString(path), contentType),
                      bpFileStreambuf::eOut | bpFileStreambuf::eNoReplace)) {
            return true;
        }
        const int error = errno;
        out.fClose();
        if (error != EEXIST) {
            // Made but unusable (its header could not be written): the name is ours alone.
            struct stat made {};
            if (lstat(path.c_str(), &made) == 0) {
                unlink(path.c_str());
            } else {
                refused = error == EACCES || error == EPERM || error == EROFS;
            }
            path.clear();
            return false;
        }
    }
    path.clear();
    return false;
}

bool syncAndClose(int fd) {
    const bool synced = fsync(fd) == 0;
    return close(fd) == 0 && synced;
}

// Syncs the new file, gives it the target's permission bits (a new target keeps what the
// creation under the umask gave), and renames it over the target.
bool replaceTarget(const std::string& path, const std::string& target, bool targetExisted,
                   mode_t targetMode) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    if (targetExisted && fchmod(fd, targetMode & 07777) != 0) {
        close(fd);
        return false;
    }
    if (!syncAndClose(fd) || rename(path.c_str(), target.c_str()) != 0) {
        return false;
    }
    const std::string folder = target.substr(0, target.rfind('/') + 1);
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        syncAndClose(folderFd);
    }
    return true;
}

// The folder of a path, as a message names it: without its closing slash, unless it is the
// root.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Why a save that needs a new file in `folder` left `file` as it was.
bString refusedReason(const std::string& folder, const bString& file) {
    return vdtMsg::sfGen(vdtMsg::eFolderRefusesNewFile, vdtMsg::sfShownPath(bString(folder)),
                         vdtMsg::sfShownPath(file));
}

bString creatorOfApplication() {
    const bApp& app = bAppInfo();
    return app.aFamilyName() + " " + app.aProductName() + " v. " + app.aVersion();
}

}  // namespace

bool vdtFileSet::fSaveToVDTFile(const bFile& file, const bString& contentType, vdtFileSet& project,
                                bool& openFailed, bool& writeFailed) {
    bString reason;
    return fSaveToVDTFile(file, contentType, project, openFailed, writeFailed, reason);
}

bool vdtFileSet::fSaveToVDTFile(const bFile& file, const bString& contentType, vdtFileSet& project,
                                bool& openFailed, bool& writeFailed, bString& reason) {
    const bpFilesChanging changing;
    openFailed = false;
    reason = bString();
    const bFile target(bPathType::eNative, file.aAbsPath(), contentType);
    const std::string replaced = replacedPath(std::string(target.aAbsPath().view()));
    struct stat info {};
    const bool existed = stat(replaced.c_str(), &info) == 0;
    // A truncating open of a file the user may not write fails; a rename would not, so the
    // permission is asked for here. Only a regular file is replaced: a folder cannot be opened
    // for writing, and a device or pipe is no project file.
    if (existed && (!S_ISREG(info.st_mode) || access(replaced.c_str(), W_OK) != 0)) {
        openFailed = true;
        return false;
    }
    bOfstream out;
    std::string path;
    bool refused = false;
    if (!openNew(replaced, contentType, out, path, refused)) {
        // The save needs a new file beside the one it replaces, which keeps that one whole
        // until the new one is complete: a user who may write the file but not create files in
        // its folder is told so, as nothing else says why.
        if (refused) {
            reason = refusedReason(folderOf(replaced), target.aAbsPath());
        }
        openFailed = true;
        return false;
    }

    const bFile oldFile = project.FileInfo();
    const bString oldName = project.aName();
    const bString oldCreator = project.CreatorID();
    project.FileInfo() = target;
    project.fTakeNameFromFile();
    project.CreatorID() = creatorOfApplication();

    RWpostream stream(out);
    stream << &project;
    stream.flush();
    const bool written = stream.good() && out.fClose();
    if (!written || !replaceTarget(path, replaced, existed, info.st_mode)) {
        ::unlink(path.c_str());
        project.FileInfo() = oldFile;
        project.aName() = oldName;
        project.CreatorID() = oldCreator;
        writeFailed = true;
        return false;
    }
    project.fSetModified(false);
    return true;
}

bString vdtFileSet::sfRefusedNewFile(const bFile& wanted, const bFile& kept) {
    const std::string path(wanted.aAbsPath().view());
    struct stat existing {};
    if (path.empty() || lstat(path.c_str(), &existing) == 0) {
        return bString();
    }
    const std::string folder = folderOf(path);
    // Asked as the save's own open is: with the effective ids.
    if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0 ||
        (errno != EACCES && errno != EPERM && errno != EROFS)) {
        return bString();
    }
    return refusedReason(folder, kept.aAbsPath());
}
