/*
 * Derives folders, containment, new extensions and display names from the texts of file values;
 * only the current folder is asked of bpFileInfo. Folder values are told apart first where it
 * matters: one is its own folder and takes no extension.
 */
#include "files/bcFileNames.h"

#include <cstring>

#include "files/bpFileInfo.h"
#include "paths/bcPathAlgorithms.h"
#include "paths/bcPathArithmetic.h"

bool bcParentDir(const bFile& file, bFile& out) {
    const bString& path = file.aAbsPath();
    const std::size_t slash = path.view().rfind('/');
    if (slash == std::string_view::npos) {
        return false;
    }
    // Keeping the slash makes "/a/b.txt" give "/a/" and lets "/" give itself.
    out = bFile(file, bPathType::eNative, bString(path.view().substr(0, slash + 1)),
                bFile::directory);
    return !out.aAbsPath().isNull();
}

bool bcFolderOf(const bFile& file, bFile& out) {
    if (file.fIsDirectory()) {
        out = file;
        return true;
    }
    return bcParentDir(file, out);
}

bFile& bcGetCurrentDir(bFile& out) {
    bpFileInfo::fGetCurrentDir(out);
    return out;
}

bool bcFileInDirHier(const bFile& dir, const bFile& file) {
    const bString& folder = dir.aAbsPath();
    const bString& path = file.aAbsPath();
    const std::size_t length = folder.length();
    if (length == 0 || length > path.length()) {
        return false;
    }
    // With the folder "/a/b" (length 4), "/a/bc" has a 'c' at index 4 and is refused, while
    // "/a/b/c" has a slash there. A folder text that ends in a slash, such as the root, already
    // stops at a boundary, and equal lengths leave no further byte to look at.
    if (path.length() > length && folder[length - 1] != '/' && path[length] != '/') {
        return false;
    }
    return std::memcmp(folder.data(), path.data(), length) == 0;
}

bool bcSetFileExtension(const bString& extension, bFile& file) {
    if (file.fIsDirectory()) {
        return false;
    }
    bString absolute = file.aAbsPath();
    bString path = file.aPath();
    bcSetPathExtension(extension, absolute);
    bcSetPathExtension(extension, path);
    bPathComponentList absoluteList;
    bPathComponentList pathList;
    bcListComponents(bPathType::eNative, absolute, absoluteList, false);
    bcListComponents(bPathType::eNative, path, pathList, false);
    file = bFile(absoluteList, pathList, bString(file.aType()));
    return true;
}

bString& bcGetFileDisplayName(const bFile& file, bString& out) {
    const bString& path = file.aAbsPath();
    if (path.length() < 40) {
        out = path;
        return out;
    }
    bPathComponentList all;
    bcListComponents(bPathType::eNative, path, all, false);
    bPathComponentList shown;
    std::size_t i = 0;
    bool entry = false;
    for (; i < all.fEntries() && !entry; ++i) {
        entry = all.fComponentAt(i).kind == bComponentType::eEntry;
        shown.fInsert(all.fComponentAt(i));
    }
    // Nothing is left when the first name is also the last component, so a single long name is
    // shown in full.
    if (i < all.fEntries()) {
        shown.fAppend(bPathType::eNative, bComponentType::eEntry, bString("..."));
        shown.fInsert(all.fComponentAt(all.fEntries() - 1));
    }
    bcGeneratePath(bPathType::eNative, shown, out);
    return out;
}
