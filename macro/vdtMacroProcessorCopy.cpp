// The action macros that copy and move files and folders, and MAKEIMAGE, which turns a
// PostScript file into an image in place. Removals go through the model's removal helper with
// the project's own folders: a template may write where it likes, but removes only there.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "files/bOfstream.h"
#include "files/bSlistbFile.h"
#include "files/bcDirListing.h"
#include "files/bcFileNames.h"
#include "files/bcFileOperations.h"
#include "files/bpStatusCache.h"
#include "project/vdtFileSet.h"
#include "vdtMacroMessages.h"
#include "vdtMacroModeParameters.h"
#include "vdtMacroProcessor.h"
#include "vdtMacroProcessorData.h"

namespace {

using Id = vdtMacroInfo::MacroID;

void logFailure(const vdtMacroRecord& macro, const bFile& source, const bFile& destination) {
    bApp& app = bAppInfo();
    const unsigned message =
        macro.aID() == Id::eMove ? vdtMacroMsg::eMoveFailed : vdtMacroMsg::eCopyFailed;
    app.fLogMsg(app.fGenMessage(message, macro.aName(), source.aAbsPath(), destination.aAbsPath()),
                bInt(2));
}

// Whether two paths name one file now (a link or another spelling of the same path included).
bool sameFile(const bFile& first, const bFile& second) {
    struct stat a {};
    struct stat b {};
    return stat(first.aAbsPath().data(), &a) == 0 && stat(second.aAbsPath().data(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool existsHere(const bFile& file) {
    struct stat status {};
    return !file.aAbsPath().isNull() && lstat(file.aAbsPath().data(), &status) == 0;
}

// Whether the image action left an image under the file's name: a rasteriser that ran to its
// end may still have drawn no page (PostScript without one writes no file), which is no image.
bool imageWritten(const bFile& file) {
    struct stat status {};
    return stat(file.aAbsPath().data(), &status) == 0 && S_ISREG(status.st_mode) &&
           status.st_size > 0;
}

// Copies the file's bytes into a work file created new (never through a link, readable by the
// user alone); true when every byte arrived. `created` tells whether the work file is ours.
bool copyToWorkFile(const bFile& from, const bFile& work, bool& created) {
    created = false;
    std::ifstream in(from.aAbsPath().str(), std::ios::binary);
    if (!in) {
        return false;
    }
    bOfstream out;
    created = out.fOpen(work, bpFileStreambuf::eNoReplace, 0600);
    if (!created) {
        return false;
    }
    char buffer[8192];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        out.write(buffer, in.gcount());
    }
    const bool read = in.eof() && !in.bad();
    return out.fClose() && read;
}

// The modes of fCopyFile: whether the copy is made, from the source's and destination's
// status; a mode missing here copies nothing and fails.
struct CopyMode {
    const char* word;
    bool (*wanted)(const bFile& source, const bFile& destination, bool existed);
};
constexpr CopyMode copyModes[] = {
    {"overwrite", [](const bFile&, const bFile&, bool) { return true; }},
    {"if-newer",
     [](const bFile& source, const bFile& destination, bool existed) {
         return !existed || source.aModTime() > destination.aModTime();
     }},
    {"if-not-exists", [](const bFile&, const bFile&, bool existed) { return !existed; }},
};

}  // namespace

void vdtMacroProcessor::fActionCopyOrMove(const vdtMacroRecord& macro, bString&) {
    const vdtMacroModeParameters parameters(macro);
    if (!parameters.aValid) {
        return;
    }
    const bString& mode = parameters.mode;
    bFile source;
    bFile destination;
    fMacroToFile(parameters.style, macro.aParameter(parameters.first), source);
    fMacroToFile(parameters.style, macro.aParameter(parameters.first + 1), destination);
    if (!source.QueryStat()) {
        bApp& app = bAppInfo();
        app.fLogMsg(app.fGenMessage(vdtMacroMsg::eNotLocated, macro.aName(), source.aAbsPath()),
                    bInt(2));
        return;
    }
    if (!source.fIsDirectory()) {
        fHandleCopyMoveFile(macro, mode, source, destination);
    } else if (!fCopyMoveFolder(macro, mode, source, destination)) {
        logFailure(macro, source, destination);
    }
}

bool vdtMacroProcessor::fCopyMoveFolder(const vdtMacroRecord& macro, bString mode,
                                        const bFile& source, const bFile& destination) {
    if (existsHere(destination)) {
        if (macro.aID() == Id::eMove) {
            return false;
        }
        // A file where the folder goes gives way, but only inside the project's folders.
        bFile standing(destination);
        if (!standing.fIsDirectory() &&
            (!vdtpRemoveInFolders(standing, project_.fRemovalFolders()) ||
             existsHere(destination))) {
            return false;
        }
    }
    const bFile folder(bPathType::eNative, destination.aAbsPath(), bFile::directory);
    if (folder.aNotFound() || !folder.fIsDirectory()) {
        mode = "overwrite";
    }
    bcMakeDirHier(folder, bcDirMode, bString());
    const bFile made(folder);
    if (made.aNotFound() || !made.fIsDirectory() || !made.IsWritable()) {
        return false;
    }
    bSlistbFile entries;
    bcGetDirRecurseRelative(source, entries);
    for (std::size_t at = 0; at < entries.entries(); ++at) {
        const bFile& entry = entries.fFileAt(at);
        // A folder's files are reached by the recursion; the folders themselves stay.
        if (entry.fIsDirectory()) {
            continue;
        }
        fHandleCopyMoveFile(macro, mode,
                            bFile(source, bPathType::eNative, entry.aPath(), entry.aType()),
                            bFile(made, bPathType::eNative, entry.aPath(), bString()));
    }
    return true;
}

void vdtMacroProcessor::fHandleCopyMoveFile(const vdtMacroRecord& macro, const bString& mode,
                                            const bFile& source, const bFile& destination) {
    if (!fCopyFile(mode, source, destination)) {
        logFailure(macro, source, destination);
        return;
    }
    // A file moved onto itself stays: removing the source would remove the only copy.
    if (macro.aID() == Id::eMove && !sameFile(source, destination) &&
        !vdtpRemoveInFolders(source, project_.fRemovalFolders())) {
        logFailure(macro, source, destination);
    }
}

bool vdtMacroProcessor::fCopyFile(const bString& mode, const bFile& source,
                                  const bFile& destination) {
    // Fresh values: the disk may have changed since the caller looked.
    const bFile from(source);
    const bFile to(destination);
    if (from.aNotFound() || from.fIsDirectory() || to.fIsDirectory()) {
        return false;
    }
    const bool existed = !to.aNotFound();
    bFile parent;
    if (!bcParentDir(to, parent) || !bcMakeDirHier(parent, bcDirMode, bString())) {
        return false;
    }
    for (const CopyMode& known : copyModes) {
        if (mode == known.word) {
            return !known.wanted(from, to, existed) || bcLocalCopy(from, to);
        }
    }
    return false;
}

void vdtMacroProcessor::fActionMakeImage(const vdtMacroRecord& macro, bString&) {
    // The file is named by itself, as the engine names the images it makes.
    const bFile file(bPathType::eNative, macro.aParameter(0), bString());
    bool made = false;
    bFile work;
    if (!file.aNotFound() && !file.fIsDirectory() &&
        bcMakeTemp(file, file.basename(), bString("ps"), work)) {
        bool created = false;
        if (copyToWorkFile(file, work, created)) {
            made = vdtpRemoveInFolders(file, project_.fRemovalFolders()) &&
                   data_.fMPDMakeImage(work, file, bInt(macro.aParameter(1)),
                                       bInt(macro.aParameter(2)), macro.aParameter(3)) &&
                   imageWritten(file);
        }
        // The work file is this system's own, created new above: unlinked, never followed.
        if (created) {
            unlink(work.aAbsPath().data());
            bcFilesChanged();
        }
    }
    bApp& app = bAppInfo();
    app.fLogMsg(app.fGenMessage(made ? vdtMacroMsg::eImageMade : vdtMacroMsg::eImageFailed,
                                file.basename()),
                bInt(made ? 0 : 2));
}
