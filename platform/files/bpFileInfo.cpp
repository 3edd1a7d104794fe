#include "files/bpFileInfo.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "RWTime.h"
#include "files/bSlistbFile.h"
#include "files/bcFileNames.h"
#include "files/bcFileRelative.h"
#include "files/bpFileStreambuf.h"
#include "files/bpReadBlock.h"
#include "files/bpStatusCache.h"
#include "files/bpUserAccount.h"
#include "paths/bcNameScan.h"

namespace {

bTime timeOf(time_t unixTime) {
    const std::int64_t seconds = static_cast<std::int64_t>(unixTime) + RWTime::posixOffset;
    return bTime(seconds > 0 ? static_cast<std::uint64_t>(seconds) : 0);
}

// The access test of the real user on the absolute path (access(2)).
bool realUserMay(const bFile& file, int how) {
    return !file.aAbsPath().isNull() && access(file.aAbsPath().data(), how) == 0;
}

// The folder a value stands for; an empty value, marked not found, when there is none.
bFile folderOf(const bFile& file) {
    bFile folder;
    bcFolderOf(file, folder);
    return folder;
}

// Removes `name` inside `parentFd` with everything below it, never following a symbolic link:
// entries are examined with lstat semantics and directories are entered through descriptors
// opened without following links. Once a directory cannot be removed (`dirFailed`), no further
// directory is tried; files below are still removed.
bool removeTree(int parentFd, const char* name, bool& dirFailed) {
    // Unlinking needs write permission on the folder only, so a read-only file goes as it
    // is: changing its mode first would reach a link swapped in meanwhile, or the same file
    // under another name outside the tree. Most of what is removed is a file or a link, so it
    // is unlinked at once; only a directory refuses that (EISDIR, or EPERM as POSIX allows)
    // and is then examined.
    if (unlinkat(parentFd, name, 0) == 0) {
        return true;
    }
    if (errno != EISDIR && errno != EPERM) {
        return false;
    }
    struct stat st {};
    if (fstatat(parentFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode)) {
        return false;
    }
    const int fd = openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        DIR* dir = fdopendir(fd);
        if (dir == nullptr) {
            close(fd);
        } else {
            std::vector<std::string> names;
            while (const dirent* entry = readdir(dir)) {
                const std::string child = entry->d_name;
                if (child != "." && child != "..") {
                    names.push_back(child);
                }
            }
            for (const std::string& child : names) {
                removeTree(dirfd(dir), child.c_str(), dirFailed);
            }
            closedir(dir);
        }
    }
    if (dirFailed) {
        return false;
    }
    if (unlinkat(parentFd, name, AT_REMOVEDIR) != 0) {
        dirFailed = true;
        return false;
    }
    return true;
}

// The folders one listing has entered, by device and inode.
using DirectoryIds = std::set<std::pair<dev_t, ino_t>>;

void listDirectory(const bFile& base, const bFile& dir, bSlistbFile& out, bool absolute,
                   bool recursive, DirectoryIds& entered) {
    DIR* stream = opendir(dir.aAbsPath().data());
    if (stream == nullptr) {
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = readdir(stream)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    closedir(stream);
    for (const std::string& name : names) {
        const bFile entry(dir, bPathType::eNative, bString(name), bString());
        if (entry.aNotFound()) {
            continue;
        }
        auto* listed = new bFile;
        if (absolute) {
            bcMakeAbsolute(entry, *listed);
        } else {
            bcMakeRelative(base, entry, *listed);
        }
        out.fInsertReference(listed);
        if (!recursive || !entry.fIsDirectory()) {
            continue;
        }
        // A folder met again, through a link back up the tree or through a second link to it,
        // is listed but not entered: either would make the walk endless or exponential.
        struct stat st {};
        if (stat(entry.aAbsPath().data(), &st) != 0 ||
            !entered.emplace(st.st_dev, st.st_ino).second) {
            continue;
        }
        listDirectory(base, entry, out, absolute, recursive, entered);
    }
}

// Opens the source of a copy for reading: only a regular file is copied. The open does not
// wait (a FIFO without a writer would block for ever) and what it opened is checked, so a
// device, a FIFO or a folder is refused before anything is done to the destination.
int openCopySource(const bFile& source, struct stat& st) {
    const int fd = open(source.aAbsPath().data(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

// Opens the destination of a copy for writing, never through a symbolic link: a link standing
// where the file is to go is removed, not followed, and the file made in its place. An
// existing regular file is overwritten; the owner may write it first. Only a regular file is
// written. -1 on failure, with `same` set when the destination is the source itself.
int openCopyDestination(const bFile& destination, const struct stat& source, mode_t mode,
                        bool& same) {
    const char* path = destination.aAbsPath().data();
    struct stat st {};
    if (lstat(path, &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            if (unlink(path) != 0) {
                return -1;
            }
        } else if (!S_ISREG(st.st_mode)) {
            return -1;
        } else if (st.st_dev == source.st_dev && st.st_ino == source.st_ino) {
            same = true;
            return -1;
        } else if (access(path, W_OK) != 0) {
            fchmodat(AT_FDCWD, path, (st.st_mode & 07777) | 0200, AT_SYMLINK_NOFOLLOW);
        }
    }
    const int fd = open(path, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) {
        return -1;
    }
    struct stat opened {};
    if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) ||
        (opened.st_size > 0 && ftruncate(fd, 0) != 0)) {
        close(fd);
        return -1;
    }
    // An empty file is not truncated (ext4 would write it to disk at close for that), only
    // marked as changed, as the truncation would have marked it.
    if (opened.st_size == 0) {
        static_cast<void>(futimens(fd, nullptr));
    }
    return fd;
}

}  // namespace

void bpFileInfo::fStatFile(bFile& file) {
    if (fIsRelative(file.absPath_)) {
        file.absPath_ = bString();
    }
    struct stat st {};
    if (!file.absPath_.isNull() && bpStatusCache::sfStat(file.absPath_.data(), st)) {
        file.notFound_ = false;
        file.size_ = static_cast<std::int64_t>(st.st_size);
        file.modTime_ = timeOf(st.st_mtime);
        file.changeTime_ = timeOf(st.st_ctime);
        file.info_.userID_ = static_cast<int>(st.st_uid);
        file.info_.groupID_ = static_cast<int>(st.st_gid);
        file.info_.mode_ = static_cast<int>(st.st_mode);
        file.mode_ = static_cast<int>(st.st_mode);
        if (S_ISDIR(st.st_mode)) {
            file.type_ = bFile::directory;
        } else if (file.fIsDirectory()) {
            file.type_ = bString();
            file.notFound_ = true;
        }
        return;
    }
    fMarkMissing(file);
}

void bpFileInfo::fMarkMissing(bFile& file) {
    file.notFound_ = true;
    file.size_ = 0;
    file.modTime_ = bTime(0);
    file.changeTime_ = bTime(0);
    file.info_ = bpFileInfo();
    file.mode_ = -1;
}

bHashbIntbString& bpFileInfo::UserIDCache() {
    static bHashbIntbString cache;
    return cache;
}

bHashbIntbString& bpFileInfo::GroupIDCache() {
    static bHashbIntbString cache;
    return cache;
}

bInt& bpFileInfo::TempFileCounter() {
    static bInt counter(0);
    return counter;
}

const bString& bpFileInfo::fUserName(const bFile& file) {
    bHashbIntbString& cache = UserIDCache();
    const bInt id(file.info_.userID_);
    if (!cache.fLookup(id)) {
        bpUserAccount account;
        const bString name = bpUserAccount::sfByID(static_cast<uid_t>(id.aValue()), account)
                                 ? account.login
                                 : bString(std::to_string(id.aValue()));
        cache.fInsert(id, name);
        cache.fLookup(id);
    }
    return cache.aValue();
}

const bString& bpFileInfo::fGroupName(const bFile& file) {
    bHashbIntbString& cache = GroupIDCache();
    const bInt id(file.info_.groupID_);
    if (!cache.fLookup(id)) {
        bString name = bString(std::to_string(id.aValue()));
        std::vector<char> buffer(16384);
        group entry{};
        group* found = nullptr;
        if (getgrgid_r(static_cast<gid_t>(id.aValue()), &entry, buffer.data(), buffer.size(),
                       &found) == 0 &&
            found != nullptr) {
            name = bString(found->gr_name);
        }
        cache.fInsert(id, name);
        cache.fLookup(id);
    }
    return cache.aValue();
}

bool bpFileInfo::fIsReadable(const bFile& file) {
    return realUserMay(file, R_OK);
}

bool bpFileInfo::fIsWritable(const bFile& file) {
    return realUserMay(file, W_OK);
}

bool bpFileInfo::fIsExecutable(const bFile& file) {
    return realUserMay(file, X_OK);
}

bool bpFileInfo::fIsRelative(const bString& text) {
    return text.isNull() || text[0] != '/';
}

bString bpFileInfo::fPathname(const bString& text) {
    const std::size_t start = bcLastNameStart(text.view());
    return start == RW_NPOS ? bString() : bString(text.view().substr(0, start));
}

bString bpFileInfo::fBasename(const bString& text) {
    const std::size_t start = bcLastNameStart(text.view());
    return start == RW_NPOS ? bString() : bString(text.view().substr(start));
}

bString bpFileInfo::fExtension(const bString& text) {
    const std::size_t start = bcLastNameStart(text.view());
    if (start == RW_NPOS) {
        return bString();
    }
    const std::size_t ext = bcAfterLastDot(text.view(), start);
    return ext == RW_NPOS || ext == start ? bString() : bString(text.view().substr(ext));
}

void bpFileInfo::fGetCurrentDir(bFile& dir) {
    char* path = getcwd(nullptr, 0);
    if (path == nullptr) {
        dir = bFile();
        return;
    }
    dir = bFile(bPathType::eNative, bString(path), bString());
    std::free(path);
}

bool bpFileInfo::fRemove(const bFile& file) {
    if (fIsRelative(file.aAbsPath())) {
        return false;
    }
    bool dirFailed = false;
    const bool removed = removeTree(AT_FDCWD, file.aAbsPath().data(), dirFailed);
    bcFilesChanged();
    return removed;
}

namespace {

// Copies through the reader's block, by read and write.
bool copyByReading(int in, int out) {
    const bpReadBlock block;
    if (block.aData() == nullptr) {
        return false;
    }
    for (;;) {
        const ssize_t got = read(in, block.aData(), bpReadBlock::kSize);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (got == 0) {
            return true;
        }
        if (!bpFileStreambuf::sfWriteAll(out, block.aData(), static_cast<std::size_t>(got))) {
            return false;
        }
    }
}

}  // namespace

bool bpFileInfo::fCopyBytes(int in, int out) {
    // The kernel copies between the two files itself: no byte passes through this process, so
    // no memory of its own is touched for them, and a document takes a call or two. Where it
    // cannot (another kind of file system, an old kernel, a descriptor it refuses), the bytes
    // go through a read block. A first call that copies nothing may be a file whose size the
    // system does not know beforehand (files in /proc read as empty to it): reading decides.
    constexpr std::size_t kPiece = std::size_t{1} << 30;
    bool copiedAny = false;
    for (;;) {
        const ssize_t copied = copy_file_range(in, nullptr, out, nullptr, kPiece, 0);
        if (copied > 0) {
            copiedAny = true;
            continue;
        }
        if (copied == 0) {
            return copiedAny || copyByReading(in, out);
        }
        if (errno == EINTR) {
            continue;
        }
        // Both offsets stand where the copy stopped, so reading goes on from there.
        if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP ||
            errno == EBADF || errno == EPERM || errno == ETXTBSY) {
            return copyByReading(in, out);
        }
        return false;
    }
}

bool bpFileInfo::fLocalCopy(const bFile& from, const bFile& to) {
    const bFile source(from);
    const bFile destination(to);
    if (folderOf(destination).aNotFound() || source.aNotFound()) {
        return false;
    }
    if (source.aAbsPath() == destination.aAbsPath()) {
        return true;
    }
    struct stat sourceStat {};
    const int in = openCopySource(source, sourceStat);
    if (in < 0) {
        return false;
    }
    const mode_t mode = sourceStat.st_mode & 07777;
    bool same = false;
    // Opening the destination may already have replaced a link or made the file.
    const bpFilesChanging changing;
    const int out = openCopyDestination(destination, sourceStat, mode, same);
    if (out < 0) {
        // Opening the source itself for writing would truncate it.
        close(in);
        return same;
    }
    bool ok = fCopyBytes(in, out);
    ok = fchmod(out, mode) == 0 && ok;
    ok = close(out) == 0 && ok;
    close(in);
    return ok;
}

bool bpFileInfo::fMakeDirHier(const bFile& path, unsigned long mode, const bString& owner) {
    // Most often the folder stands (the folder of a page written before): its status answers
    // without the folder's value, whose making parses the path again.
    std::string_view standing = path.aAbsPath().view();
    if (!path.fIsDirectory()) {
        const std::size_t slash = standing.rfind('/');
        standing = slash == std::string_view::npos ? std::string_view()
                   : slash == 0                    ? standing.substr(0, 1)
                                                   : standing.substr(0, slash);
    }
    struct stat folderStatus {};
    // A path with "." or ".." in it goes the long way, which reads the folder as its value names
    // it.
    if (!standing.empty() && standing.front() == '/' &&
        standing.find("/.") == std::string_view::npos &&
        bpStatusCache::sfStat(std::string(standing).c_str(), folderStatus) &&
        S_ISDIR(folderStatus.st_mode)) {
        return true;
    }
    bFile dir = folderOf(path);
    if (dir.QueryStat()) {
        return true;
    }
    // The missing directories, nearest to the root first.
    std::vector<bString> missing;
    bFile walk = dir;
    while (walk.aNotFound() && !walk.aAbsPath().isNull()) {
        missing.insert(missing.begin(), walk.aAbsPath());
        bFile parent;
        if (!bcParentDir(walk, parent) || parent.aAbsPath().length() >= walk.aAbsPath().length()) {
            break;
        }
        walk = parent;
    }
    bpUserAccount account;
    const bool given = !owner.isNull();
    const bpFilesChanging changing;
    for (const bString& folder : missing) {
        if (mkdir(folder.data(), static_cast<mode_t>(mode)) != 0) {
            break;
        }
        if (given && (!bpUserAccount::sfByName(owner, account) ||
                      chown(folder.data(), account.userID, account.groupID) != 0)) {
            break;
        }
    }
    // Whether the whole hierarchy exists, not only the directory where creation stopped.
    struct stat st {};
    return stat(dir.aAbsPath().data(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool bpFileInfo::fMakeTemp(const bFile& dir, const bString& stem, const bString& extension,
                           bFile& out, const bString* absoluteType, bool probe) {
    // A folder value is the base itself, its status read afresh as a copy would read it (what
    // it recorded may be older than the folder); the folder of anything else is made. A pass
    // picks a name for each of its work files.
    bFile parent;
    const bFile* folder = &dir;
    if (dir.fIsDirectory()) {
        struct stat status {};
        if (fIsRelative(dir.aAbsPath()) || !bpStatusCache::sfStat(dir.aAbsPath().data(), status) ||
            !S_ISDIR(status.st_mode)) {
            return false;
        }
    } else {
        parent = folderOf(dir);
        if (parent.aNotFound()) {
            return false;
        }
        folder = &parent;
    }
    // The name must stay in the folder: an extension with a "/" or ".." would lead out of it.
    if (extension.view().find('/') != std::string_view::npos ||
        extension.view().find("..") != std::string_view::npos) {
        return false;
    }
    std::size_t length = 0;
    const std::size_t start = bcFirstAlphaNumericRun(stem.view(), &length);
    const bString run = start == RW_NPOS ? bString() : bString(stem.view().substr(start, length));
    const bString shortStem(run.view().substr(0, 4));
    bInt& counter = TempFileCounter();
    for (int i = 0; i < kTempNames; ++i) {
        counter.aValue() = (counter.aValue() + 1) % kTempNames;
        bString name = shortStem + bString(std::to_string(counter.aValue()));
        if (!extension.isNull()) {
            name = name + "." + extension;
        }
        // One lstat decides, not stat: a name held by a dangling symbolic link is passed
        // over, so that whoever creates the chosen name can never write through a link that
        // stands there. A name lstat finds missing is missing for stat too, so the value is
        // marked not found without a second status read.
        bFile candidate;
        candidate.InitFile(*folder, bPathType::eNative, name, run, false);
        candidate.fInitSubStringIndexes();
        struct stat entry;
        if (probe && lstat(candidate.aAbsPath().data(), &entry) == 0) {
            continue;
        }
        // Only a name that is free is taken; any other answer (the folder is a file, cannot
        // be searched) is the same for every name, and a million of them would all be tried.
        if (probe && errno != ENOENT) {
            return false;
        }
        if (absoluteType != nullptr) {
            candidate.path_ = candidate.absPath_;
            candidate.type_ = *absoluteType;
            candidate.fInitSubStringIndexes();
        }
        out = std::move(candidate);
        return true;
    }
    return false;
}

bool bpFileInfo::fGetDir(const bFile& base, const bFile& dir, bSlistbFile& out, bool absolute,
                         bool recursive) {
    const bFile folder(dir);
    if (!folder.fIsDirectory()) {
        return true;
    }
    DirectoryIds entered;
    struct stat st {};
    if (stat(folder.aAbsPath().data(), &st) == 0) {
        entered.emplace(st.st_dev, st.st_ino);
    }
    listDirectory(base, folder, out, absolute, recursive, entered);
    return true;
}
