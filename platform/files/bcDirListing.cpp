/*
 * Four fixed choices of path form and depth over one helper, which finds the folder and leaves the
 * reading to bpFileInfo.
 */
#include "files/bcDirListing.h"

#include "files/bSlistbFile.h"
#include "files/bcFileNames.h"
#include "files/bpFileInfo.h"

namespace {

bool listFolder(const bFile& dir, bSlistbFile& out, bool absolute, bool recursive) {
    // Emptied before the folder is looked up, so a path without a folder gives true and an empty
    // list; dir must not be an element of out.
    out.clearAndDestroy();
    bFile folder;
    return !bcFolderOf(dir, folder) ||
           bpFileInfo::fGetDir(folder, folder, out, absolute, recursive);
}

}  // namespace

bool bcGetDirRelative(const bFile& dir, bSlistbFile& out) {
    return listFolder(dir, out, false, false);
}

bool bcGetDirAbsolute(const bFile& dir, bSlistbFile& out) {
    return listFolder(dir, out, true, false);
}

bool bcGetDirRecurseRelative(const bFile& dir, bSlistbFile& out) {
    return listFolder(dir, out, false, true);
}

bool bcGetDirRecurseAbsolute(const bFile& dir, bSlistbFile& out) {
    return listFolder(dir, out, true, true);
}
