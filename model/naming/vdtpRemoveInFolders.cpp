/*
 * Removal goes through two checks: what kind of thing the path names, read without following a
 * link, and whether its place, with links resolved, lies within one of the given folders. Only
 * then is the path handed to bcRemove. Any failed check returns false with nothing touched.
 */
#include "naming/vdtpRemoveInFolders.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

#include "files/bcFileOperations.h"
#include "naming/vdtpInsideFolder.h"

namespace {

// Works on the text alone: "/a/b.htm" gives "/a", "/b.htm" gives "/", and a bare name gives ".".
std::string folderPart(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bFile vdtRemovalFolders::fRecordFile(const bFile& path) const {
    if (!path.IsRelative()) {
        return path;
    }
    const bFile base(bPathType::eNative, outputDir_.aAbsPath(), bFile::directory);
    return bFile(base, bPathType::eNative, path.aPath(), path.aType());
}

bool vdtpRemoveInFolders(const bFile& path, const vdtRemovalFolders& folders, bool tree) {
    std::string target(path.aAbsPath().view());
    // With a slash left at the end, lstat would follow a link to a folder instead of reporting the
    // link itself.
    while (target.size() > 1 && target.back() == '/') {
        target.pop_back();
    }
    struct stat st {};
    if (target.empty() || lstat(target.c_str(), &st) != 0) {
        return false;
    }
    const bool file = S_ISREG(st.st_mode) || S_ISLNK(st.st_mode);
    const bool folder = tree && S_ISDIR(st.st_mode);
    if (!file && !folder) {
        return false;
    }
    // A file is judged by the folder that holds it; a folder by itself, which must lie
    // strictly below a given one.
    const std::string place = vdtpResolvedPath(file ? folderPart(target) : target);
    if (place.empty()) {
        return false;
    }
    for (const bFile& given : folders.aFolders()) {
        const std::string root = vdtpResolvedPath(std::string(given.aAbsPath().view()));
        if (root.empty() || !vdtpWithin(place, root) || (folder && place == root)) {
            continue;
        }
        // The first folder that holds the place settles the call, so a failed removal is not tried
        // again under the next one.
        return bcRemove(path);
    }
    return false;
}
