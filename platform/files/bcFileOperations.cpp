/*
 * Gives callers free functions over the file system, with temporary names, folder making, removal
 * and single-file copying handed straight to bpFileInfo. Tree copying is built here from those:
 * the destination is made, the source listed, then folders are made and files copied entry by
 * entry. Mode and owner changes act on the absolute path, and the comparison reads both files
 * block by block.
 */
#include "files/bcFileOperations.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "files/bSlistbFile.h"
#include "files/bcDirListing.h"
#include "files/bpFileInfo.h"
#include "files/bpStatusCache.h"
#include "files/bpUserAccount.h"

bool bcMakeDirHier(const bFile& path, unsigned long mode, const bString& user) {
    return bpFileInfo::fMakeDirHier(path, mode, user);
}

bool bcMakeTemp(const bFile& dir, const bString& stem, const bString& extension, bFile& out) {
    return bpFileInfo::fMakeTemp(dir, stem, extension, out);
}

bool bcMakeTempAbsolute(const bFile& dir, const bString& stem, const bString& extension,
                        const bString& type, bFile& out) {
    return bpFileInfo::fMakeTemp(dir, stem, extension, out, &type);
}

bool bcNameTemp(const bFile& dir, const bString& stem, const bString& extension, bFile& out) {
    // With the probe off, fMakeTemp returns on its first pass and the counter advances once: after
    // 41, stem "guide" and extension "html" give "guid42.html".
    return bpFileInfo::fMakeTemp(dir, stem, extension, out, nullptr, false);
}

bool bcRemove(const bFile& file) {
    return bpFileInfo::fRemove(file);
}

bool bcLocalCopy(const bFile& from, const bFile& to) {
    return bpFileInfo::fLocalCopy(from, to);
}

namespace {

// Asks the system now, since the folder may have been made after the value recorded its status; a
// link to a folder counts.
bool isFolder(const bString& path) {
    struct stat st {};
    return !path.isNull() && stat(path.data(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

bool bcCopyDirHier(const bFile& from, const bFile& to) {
    const bFile source(from);
    if (source.aNotFound() || !source.fIsDirectory() || to.aAbsPath().isNull()) {
        return false;
    }
    // Typed as a folder, so that a missing destination is made itself, not only its parent,
    // and entries resolve inside it.
    const bFile wanted(bPathType::eNative, to.aAbsPath(), bFile::directory);
    if (!(isFolder(wanted.aAbsPath()) && wanted.IsWritable())) {
        bcMakeDirHier(wanted, bcDirMode, bString());
        // A destination that names a file keeps its parent as the folder bcMakeDirHier checks.
        if (!isFolder(wanted.aAbsPath())) {
            return false;
        }
    }
    const bFile destination(bPathType::eNative, to.aAbsPath(), bFile::directory);
    bSlistbFile entries;
    // The list is complete before the first copy, so files copied into a destination inside the
    // source are not picked up again.
    bcGetDirRecurseRelative(source, entries);
    for (std::size_t i = 0; i < entries.fEntries(); ++i) {
        const bFile& entry = entries.fFileAt(i);
        // The entry's type decides what bcMakeDirHier makes: for a folder "sub" that folder, for a
        // file "sub/a.txt" only its parent "sub".
        const bFile target(destination, bPathType::eNative, entry.aPath(), entry.aType());
        // A folder that cannot be made shows as a failed copy of the first file inside it.
        bcMakeDirHier(target, bcDirMode, bString());
        if (entry.fIsDirectory()) {
            continue;
        }
        const bFile original(source, bPathType::eNative, entry.aPath(), entry.aType());
        if (!bcLocalCopy(original, target)) {
            return false;
        }
    }
    return true;
}

bool bcChmod(const bFile& file, unsigned long mode) {
    const bool changed =
        !file.aNotFound() && chmod(file.aAbsPath().data(), static_cast<mode_t>(mode)) == 0;
    bcFilesChanged();
    return changed;
}

bool bcChown(const bFile& file, const bString& user) {
    if (file.aAbsPath().isNull()) {
        return false;
    }
    bpUserAccount account;
    // The lookup comes first because it fills the ids lchown uses; an unknown user leaves the
    // owner unchanged.
    const bool given = bpUserAccount::sfByName(user, account) &&
                       lchown(file.aAbsPath().data(), account.userID, account.groupID) == 0;
    bcFilesChanged();
    return given;
}

bool bcFilesAreEqual(const bFile& first, const bFile& second) {
    const bFile a(first);
    const bFile b(second);
    // A folder has no bytes to compare.
    if (a.aNotFound() || b.aNotFound() || a.fIsDirectory() || b.fIsDirectory() ||
        a.aSize() != b.aSize() || !a.basename().fIsEqual(b.basename())) {
        return false;
    }
    std::ifstream inA(a.aAbsPath().data(), std::ios::binary);
    std::ifstream inB(b.aAbsPath().data(), std::ios::binary);
    if (!inA || !inB) {
        return false;
    }
    char blockA[256];
    char blockB[256];
    for (;;) {
        inA.read(blockA, sizeof blockA);
        inB.read(blockB, sizeof blockB);
        const std::streamsize gotA = inA.gcount();
        // A short read at the end sets failbit but not badbit, so bad() alone tells an error.
        // Comparing the counts first keeps std::equal within what both reads delivered.
        if (inA.bad() || inB.bad() || gotA != inB.gcount() ||
            !std::equal(blockA, blockA + gotA, blockB)) {
            return false;
        }
        // A partly filled block is the last: 600 bytes come as 256, 256 and 88, while 512 need a
        // third read that gets 0.
        if (gotA < static_cast<std::streamsize>(sizeof blockA)) {
            return true;
        }
    }
}
