#include "files/bcSaveWork.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "files/bpFileInfo.h"
#include "files/bpStatusCache.h"

namespace {

// Names tried before a work file gives up: another process may take a name between its choice
// and its creation.
constexpr int kAttempts = 100;

// The process id a work file's name gives: digits, then "-", digits, "-" and the base name. 0
// for a name of another form.
pid_t processOf(std::string_view name, std::string_view mark, std::string_view base) {
    if (name.size() <= mark.size() + base.size() || name.substr(0, mark.size()) != mark ||
        name.substr(name.size() - base.size()) != base) {
        return 0;
    }
    const std::string_view middle =
        name.substr(mark.size(), name.size() - mark.size() - base.size());
    const std::size_t dash = middle.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash > 9 || middle.back() != '-' ||
        dash + 1 >= middle.size() - 1) {
        return 0;
    }
    pid_t pid = 0;
    for (const char c : middle.substr(0, dash)) {
        if (c < '0' || c > '9') {
            return 0;
        }
        pid = pid * 10 + (c - '0');
    }
    for (const char c : middle.substr(dash + 1, middle.size() - dash - 2)) {
        if (c < '0' || c > '9') {
            return 0;
        }
    }
    return pid;
}

// Whether no process has the id: a process of another user still answers (EPERM).
bool processGone(pid_t pid) {
    return pid > 0 && kill(pid, 0) != 0 && errno == ESRCH;
}

bool syncFolderOf(const std::string& path) {
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = fsync(fd) == 0;
    return close(fd) == 0 && synced;
}

// A new work file holding the source's bytes with its permission bits, synced: 0, or the errno
// of the failure, nothing left behind.
int writeCopy(int in, const struct stat& source, const std::string& work) {
    const int out = open(work.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) {
        return errno;
    }
    bool ok = bpFileInfo::fCopyBytes(in, out);
    ok = ok && fchmod(out, source.st_mode & 07777) == 0;
    ok = ok && fsync(out) == 0;
    const int error = ok ? 0 : (errno != 0 ? errno : EIO);
    ok = close(out) == 0 && ok;
    if (!ok) {
        unlink(work.c_str());
        return error != 0 ? error : EIO;
    }
    return 0;
}

}  // namespace

std::string bcSaveWorkName(const std::string& folder, const char* mark, const std::string& base) {
    static unsigned counter = 0;
    return folder + mark + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" + base;
}

void bcRemoveStaleSaveWork(const std::string& folder, const char* mark, const std::string& base) {
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(
        opendir(folder.empty() ? "." : folder.c_str()), &closedir);
    if (!listing) {
        return;
    }
    const pid_t own = getpid();
    while (const dirent* entry = readdir(listing.get())) {
        const pid_t pid = processOf(entry->d_name, mark, base);
        if (pid == 0 || pid == own || !processGone(pid)) {
            continue;
        }
        const std::string path = folder + entry->d_name;
        struct stat info {};
        if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            unlink(path.c_str());
            bcFilesChanged();
        }
    }
}

bool bcKeepCopy(const std::string& source, const std::string& target) {
    const std::string folder = target.substr(0, target.rfind('/') + 1);
    const std::string base = target.substr(folder.size());
    const int in = open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (in < 0) {
        return false;
    }
    if (fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(in);
        return false;
    }
    bcRemoveStaleSaveWork(folder, ".~", base);
    const bpFilesChanging changing;
    bool made = false;
    std::string work;
    for (int attempt = 0; attempt < kAttempts && !made; ++attempt) {
        work = bcSaveWorkName(folder, ".~", base);
        // The link names the file the source's path leads to, as a copy would read it.
        if (linkat(AT_FDCWD, source.c_str(), AT_FDCWD, work.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            made = true;
        } else if (errno != EEXIST) {
            // A name taken is tried again; a copy that failed part way read the source.
            const int error = writeCopy(in, info, work);
            made = error == 0;
            if (error != EEXIST) {
                break;
            }
        }
    }
    close(in);
    if (!made) {
        return false;
    }
    if (rename(work.c_str(), target.c_str()) != 0) {
        unlink(work.c_str());
        return false;
    }
    syncFolderOf(target);
    return true;
}
