// The files of the option store: locks, reading and writing, mutex sets.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "RWpstream.h"
#include "RWxmsg.h"
#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "app/bpAppUtility.h"
#include "files/bFile.h"
#include "files/bFileReference.h"
#include "files/bOfstream.h"
#include "files/bcContentType.h"
#include "files/bcSaveWork.h"
#include "files/bpStatusCache.h"

namespace {

std::string storePath(const bString& dir, const bString& key) {
    std::string path(dir.view());
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    path += key.view();
    return path;
}

std::string storePath(const bString& key) {
    return storePath(bAppInfo().aOptionsDir(), key);
}

// Whether anything stands at the path, a symbolic link included.
bool exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// Creates every missing folder of `dir` from the top down with mode 0775.
bool makeDirs(const std::string& dir) {
    std::string done;
    std::size_t start = 0;
    while (start <= dir.size()) {
        std::size_t end = dir.find('/', start);
        if (end == std::string::npos) {
            end = dir.size();
        }
        done = dir.substr(0, end);
        if (!done.empty() && mkdir(done.c_str(), 0775) != 0 && errno != EEXIST) {
            return false;
        }
        start = end + 1;
    }
    struct stat info {};
    return stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// A store file is only ever a regular file of its own. Whatever else stands at its path (a
// symbolic link, dangling or not, a FIFO, a device) counts as no store at all: it is never
// followed or read, and opening it must not block. Gives the descriptor, or -1.
int openStoreFile(const std::string& path, int flags) {
    const int fd = open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        return -1;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

// Something other than a regular file or a folder stands at the path: a store that is not
// there, which a save may replace.
bool holdsNoStoreFile(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

// A name in `folder` that nobody uses yet; it ends in `key` so that a file of that name gets the
// header rules of the store file itself.
std::string uniqueName(const std::string& folder, const bString& key) {
    return bcSaveWorkName(folder + "/", ".tmp", std::string(key.view()));
}

// The work files of saves of the store whose process was killed part way.
void removeStaleWork(const std::string& folder, const bString& key) {
    bcRemoveStaleSaveWork(folder + "/", ".tmp", std::string(key.view()));
}

// Puts an empty regular file in place of what stands at `path`, as the exclusive lock makes one
// where no store is, with the rename that every save uses; nothing is created where a symbolic
// link points.
bool replaceByEmptyFile(const std::string& path, const bString& key) {
    const std::string folder = folderOf(path);
    removeStaleWork(folder, key);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temp = uniqueName(folder, key);
        const int fd =
            open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return false;
        }
        close(fd);
        if (chmod(temp.c_str(), 0644) != 0 || rename(temp.c_str(), path.c_str()) != 0) {
            unlink(temp.c_str());
            return false;
        }
        return true;
    }
    return false;
}

// Waits for the lock on `path`; when the file was replaced while it waited, locks the current
// file instead. The descriptor keeps the lock until it is unlocked or closed. The shared lock
// needs a store file; the exclusive one makes one where none is.
bool takeLock(const std::string& path, const bString& key, bool exclusive, int& fdOut) {
    // The exclusive lock makes the store file, and its folders, where none is.
    const bpFilesChanging changing;
    if (exclusive && !exists(path) && !makeDirs(folderOf(path))) {
        return false;
    }
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const int fd = openStoreFile(path, O_RDWR | (exclusive ? O_CREAT : 0));
        if (fd < 0) {
            if (exclusive && holdsNoStoreFile(path) && replaceByEmptyFile(path, key)) {
                continue;
            }
            return false;
        }
        struct flock lock {};
        lock.l_type = exclusive ? F_WRLCK : F_RDLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 0;
        lock.l_len = 0;
        int result = 0;
        do {
            result = fcntl(fd, F_OFD_SETLKW, &lock);
        } while (result == -1 && errno == EINTR);
        if (result == -1) {
            close(fd);
            return false;
        }
        struct stat held {};
        struct stat current {};
        if (fstat(fd, &held) == 0 && lstat(path.c_str(), &current) == 0 &&
            held.st_dev == current.st_dev && held.st_ino == current.st_ino) {
            fdOut = fd;
            return true;
        }
        close(fd);
    }
    return false;
}

// The whole content of the store file at `path`; false when there is none (see openStoreFile)
// or it cannot be read.
bool readStoreFile(const std::string& path, std::string& bytes) {
    const int fd = openStoreFile(path, O_RDONLY);
    if (fd < 0) {
        return false;
    }
    bytes.clear();
    char chunk[4096];
    ssize_t got = 0;
    do {
        got = read(fd, chunk, sizeof chunk);
        if (got > 0) {
            bytes.append(chunk, static_cast<std::size_t>(got));
        }
    } while (got > 0 || (got < 0 && errno == EINTR));
    close(fd);
    return got == 0;
}

// The body of a store file: what follows its content-type header, found as a sniffing open
// finds it, among the first bytes.
std::string_view bodyOf(const std::string& bytes) {
    constexpr std::size_t sniffed = 1024;
    bString type;
    std::size_t header = 0;
    if (bcReadTypeHeader(bytes.data(), std::min(bytes.size(), sniffed), type, header)) {
        return std::string_view(bytes).substr(header);
    }
    return bytes;
}

// Without `into`, only checks that the body is one intact object of the class `id`; with it,
// reads the body into that object.
bool readBody(std::string_view body, RWClassID id, RWCollectable* into) {
    try {
        std::istringstream stream{std::string(body)};
        RWpistream in(stream);
        if (into != nullptr) {
            RWCollectable::recursiveRestoreFrom(in, into);
            return in.good();
        }
        RWCollectable* object = nullptr;
        RWCollectable::tryRecursiveRestore(in, object);
        std::unique_ptr<RWCollectable> owned(object);
        return in.good() && object != nullptr && object->isA() == id;
    } catch (const RWxmsg&) {
        return false;
    }
}

// Bytes already written reach the disk through any descriptor of the file.
bool syncFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = fsync(fd) == 0;
    return close(fd) == 0 && synced;
}

// Creates a file of a name nobody else uses in `folder` (mode 0644) and opens it for output.
bool openUnique(const std::string& folder, const bString& key, bOfstream& out, std::string& path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = uniqueName(folder, key);
        const bFile file(bPathType::eUNIX, bString(path), bFile::bApp94);
        errno = 0;
        if (out.fOpen(file, bpFileStreambuf::eOut | bpFileStreambuf::eNoReplace, 0644)) {
            return chmod(path.c_str(), 0644) == 0;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

// A file-reference scope on the installation root, so that relative file values resolve
// against it; none while the root is unknown.
void openRootScope(std::optional<bFileReference>& scope) {
    if (bAppExists() && !bAppInfo().productDir().aAbsPath().isNull()) {
        scope.emplace(bAppInfo().productDir());
    }
}

}  // namespace

bool bpAppUtility::fLoadFromRegistry(const bString& dir, const bString& key, RWCollectable& obj) {
    std::string bytes;
    if (!readStoreFile(storePath(dir, key), bytes)) {
        return false;
    }
    std::optional<bFileReference> scope;
    openRootScope(scope);
    // The file is checked whole before anything is read into the caller's object, so a damaged
    // file leaves that object as it was.
    const std::string_view body = bodyOf(bytes);
    return readBody(body, obj.isA(), nullptr) && readBody(body, obj.isA(), &obj);
}

bool bpAppUtility::fSaveToRegistry(const bString& dir, const bString& key,
                                   const RWCollectable& obj) {
    const bpFilesChanging changing;
    const std::string path = storePath(dir, key);
    const std::string folder = folderOf(path);
    if (!makeDirs(folder)) {
        return false;
    }
    removeStaleWork(folder, key);
    std::string temp;
    bool written = false;
    {
        bOfstream out;
        if (!openUnique(folder, key, out, temp)) {
            if (!temp.empty() && exists(temp)) {
                unlink(temp.c_str());
            }
            return false;
        }
        RWpostream stream(out);
        obj.recursiveSaveOn(stream);
        stream.flush();
        written = stream.good() && out.fClose();
    }
    if (!written || !syncFile(temp) || rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        fsync(folderFd);
        close(folderFd);
    }
    return true;
}
bool bpAppUtility::fUnixReadOnlyLock(const bString& key, bInt& fd) {
    int handle = -1;
    if (!takeLock(storePath(key), key, false, handle)) {
        return false;
    }
    fd = bInt(handle);
    return true;
}

bool bpAppUtility::fUnixReadAndWriteLock(const bString& key, bInt& fd) {
    int handle = -1;
    if (!takeLock(storePath(key), key, true, handle)) {
        return false;
    }
    fd = bInt(handle);
    return true;
}

bool bpAppUtility::fUnixUnlock(const bString&, const bInt& fd) {
    struct flock lock {};
    lock.l_type = F_UNLCK;
    lock.l_whence = SEEK_SET;
    if (fcntl(fd.aValue(), F_OFD_SETLK, &lock) == -1) {
        return false;
    }
    close(fd.aValue());
    return true;
}

bool bpAppUtility::fLoadOptionInfo(bHash& stored) {
    const bApp& app = bAppInfo();
    bInt fd;
    if (!fUnixReadOnlyLock(app.aOptionsName(), fd)) {
        return false;
    }
    const bool result = fLoadFromRegistry(app.aOptionsDir(), app.aOptionsName(), stored);
    fUnixUnlock(app.aOptionsName(), fd);
    return result;
}

bool bpAppUtility::fSaveOptionInfo(const bHash& options) {
    const bApp& app = bAppInfo();
    bInt fd;
    if (!fUnixReadAndWriteLock(app.aOptionsName(), fd)) {
        return false;
    }
    const bool result = fSaveToRegistry(app.aOptionsDir(), app.aOptionsName(), options);
    fUnixUnlock(app.aOptionsName(), fd);
    return result;
}

namespace {

bString mutexFileName() {
    return "mutex-" + bAppInfo().aOptionsName();
}

// The held set under an exclusive lock; an empty or unreadable file gives an empty set.
template <class Change>
bool changeMutexes(Change change) {
    const bString key = mutexFileName();
    bInt fd;
    if (!bpAppUtility::fUnixReadAndWriteLock(key, fd)) {
        return false;
    }
    bSetbString held;
    bpAppUtility::fLoadFromRegistry(bAppInfo().aOptionsDir(), key, held);
    bool result = change(held);
    if (result) {
        result = bpAppUtility::fSaveToRegistry(bAppInfo().aOptionsDir(), key, held);
    }
    bpAppUtility::fUnixUnlock(key, fd);
    return result;
}

}  // namespace

bool bpAppUtility::fSetMutexes(const bSetbString& names) {
    return changeMutexes([&names](bSetbString& held) {
        bSetbStringIter walk(const_cast<bSetbString&>(names));
        while (const RWCollectable* name = walk()) {
            if (held.fContains(*static_cast<const bString*>(name))) {
                return false;
            }
        }
        walk.reset();
        while (const RWCollectable* name = walk()) {
            held.fInsert(*static_cast<const bString*>(name));
        }
        return true;
    });
}

bool bpAppUtility::fClearMutexes(const bSetbString& names) {
    return changeMutexes([&names](bSetbString& held) {
        bSetbStringIter walk(const_cast<bSetbString&>(names));
        while (const RWCollectable* name = walk()) {
            held.fDelete(*static_cast<const bString*>(name));
        }
        return true;
    });
}

bool bpAppUtility::fQueryMutexes(bSetbString& held) {
    held.fClearAndDestroy();
    const bString key = mutexFileName();
    bInt fd;
    if (!fUnixReadOnlyLock(key, fd)) {
        return false;
    }
    const bool result = fLoadFromRegistry(bAppInfo().aOptionsDir(), key, held);
    fUnixUnlock(key, fd);
    return result;
}

bool bpAppUtility::fCompatLoadOptionInfo(const bString&, const bString&, const bString&,
                                         const bString& optionsName, bHash& stored) {
    bString dir = bAppInfo().aHomeDirPath();
    struct stat info {};
    if (dir == bString("/dev/null") || stat(dir.data(), &info) != 0) {
        dir = "/etc/brenvik";
    }
    return fLoadFromRegistry(dir, "." + optionsName, stored);
}
