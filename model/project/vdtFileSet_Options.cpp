/*
 * Builds the settings of a project from a table of members and keeps its working folders in the
 * form that KeepRelative asks for. The table ties each member to a token, gives some of them a
 * default, and ends with a step that tidies the finished object. The folder setters, apart from
 * the one for the project folder, go through fStoreFolder, which works against ProjectDir as it
 * stands at that moment, so the project folder has to be set before folders that should be
 * relative to it. The preview file name depends on TempDir and is dropped when that folder is set.
 */
#include "project/vdtFileSet_Options.h"

#include <sys/stat.h>
#include <unistd.h>

#include "files/bcFileOperations.h"
#include "files/bcFileRelative.h"
#include "naming/vdtpRemoveInFolders.h"
#include "tokens/vdtClassIds.h"

RW_DEFINE_PERSISTENT(vdtFileSet_Options, vdtClassId::vdtFileSet_Options)

namespace {

using Options = vdtFileSet_Options;

void setInt(bInt& member, int value) {
    member.aValue() = value;
}

// Removes every token of that number from the list.
void dropToken(vdtList_FSToken& list, vdtFSToken::Tokens token) {
    // Repeats until nothing is deleted, so a token that is in the list more than once goes
    // completely.
    while (list.fDelete(vdtFSToken(token))) {
    }
}

// A folder value of the path, typed as a folder so that it stands for itself (not its parent)
// when it does not exist yet; an empty value for a value without an absolute path.
bFile folderOf(const bFile& dir) {
    if (dir.aAbsPath().isNull()) {
        return bFile();
    }
    return bFile(bPathType::eNative, dir.aAbsPath(), bFile::directory);
}

}  // namespace

// The table is built on the first call and shared by all objects, which is why its functions
// receive the object as a parameter instead of capturing one.
const vdtpMemberTable<Options>& Options::sfMembers() {
    static const vdtpMemberTable<Options> table{
        {
            vdtpMemberOf<&Options::projectDir_>(vdtFSToken::eProjectDir, eMemberOptional),
            vdtpMemberOf<&Options::lineEndings_>(
                vdtFSToken::eLineEndings, eMemberCounts,
                [](Options& o, const vdtpLevel&) { o.LineEndings() = "\n"; }),
            vdtpMemberOf<&Options::useDOSFileInfo_>(vdtFSToken::eUseDOSFileInfo, eMemberCounts),
            vdtpMemberOf<&Options::generationList_>(
                vdtFSToken::eGenerationList, eMemberCounts,
                [](Options& o, const vdtpLevel&) {
                    // The eTables entry survives in a list made here, even while a project is
                    // being read, because the final step drops it only when the file itself had a
                    // list.
                    for (vdtFSToken::Tokens token : {vdtFSToken::eNewFiles, vdtFSToken::eTables,
                                                     vdtFSToken::eAnchoredFrames}) {
                        o.GenerationList().fInsert(vdtFSToken(token));
                    }
                }),
            vdtpMemberOf<&Options::usesElementsForParagraphs_>(
                vdtFSToken::eUsesElementsForParagraphs, eMemberOptional),
            vdtpMemberOf<&Options::keepRelative_>(
                vdtFSToken::eKeepRelative, eMemberOptional,
                [](Options& o, const vdtpLevel&) { setInt(o.KeepRelative(), 1); }),
            vdtpMemberOf<&Options::outputDir_>(vdtFSToken::eOutputDir, eMemberOptional),
            vdtpMemberOf<&Options::tempDir_>(vdtFSToken::eTempDir, eMemberOptional),
            vdtpMemberOf<&Options::copyImagesToOutput_>(vdtFSToken::eCopyImagesToOutput,
                                                        eMemberOptional),
            vdtpMemberOf<&Options::copyFilesExtensions_>(
                vdtFSToken::eCopyFilesExtensions, eMemberOptional,
                [](Options& o, const vdtpLevel&) {
                    o.CopyFilesExtensions() =
                        "*.gif *.jpeg *.jpg *.png *.bmp *.htm *.html *.css *.js *.vbs *.xml *.xsl";
                }),
            vdtpMemberOf<&Options::context_>(vdtFSToken::eContext, eMemberOptional),
            vdtpMemberOf<&Options::maxBuffer_>(
                vdtFSToken::eMaxBuffer, eMemberOptional,
                [](Options& o, const vdtpLevel&) { setInt(o.MaxBuffer(), 1024); }),
            vdtpMemberOf<&Options::bookRemoveFrontMatter_>(vdtFSToken::eBookRemoveFrontMatter,
                                                           eMemberOptional),
            vdtpMemberOf<&Options::bookReorderTOCIX_>(vdtFSToken::eBookReorderTOCIX,
                                                      eMemberOptional),
            vdtpMemberOf<&Options::supportDir_>(vdtFSToken::eSupportDir, eMemberOptional),
            vdtpMemberOf<&Options::graphicsDir_>(vdtFSToken::eGraphicsDir, eMemberOptional),
        },
        [](Options& o, const vdtpLevel& level) {
            // Tables are no longer generated on their own: a list read from a file drops them,
            // while a new list keeps them.
            if (level.aKind() == vdtpObject::eBuildRead &&
                level.fExisted(vdtFSToken::eGenerationList)) {
                dropToken(o.GenerationList(), vdtFSToken::eTables);
            }
            // Unlike eTables, these go after every build, new or read. The eEnableOverrides token
            // is deleted from the options object itself, not from the generation list.
            dropToken(o.GenerationList(), vdtFSToken::eTemplates);
            o.fDelete(vdtFSToken(vdtFSToken::eEnableOverrides));
        },
    };
    return table;
}

// Both directions start from the absolute path of dir, so it does not matter in which form dir is
// stored. A dir without a path empties the slot. With relative set but no project folder there is
// nothing to be relative to, and the absolute form is stored.
void Options::fStoreFolder(bFile& slot, const bFile& dir, bool relative) const {
    const bFile folder = folderOf(dir);
    const bFile project = folderOf(ProjectDir());
    if (folder.aAbsPath().isNull()) {
        slot = bFile();
    } else if (relative && !project.aAbsPath().isNull()) {
        bcMakeRelative(project, folder, slot);
    } else {
        bcMakeAbsolute(folder, slot);
    }
}

// Made absolute whatever KeepRelative says, since the other folders are computed from it. Their
// stored values are not converted here.
void Options::fSetProjectDir(const bFile& dir) {
    bcMakeAbsolute(folderOf(dir), ProjectDir());
}

void Options::fSetOutputDir(const bFile& dir) {
    fStoreFolder(OutputDir(), dir, fKeepsRelative());
}

void Options::fSetGraphicsDir(const bFile& dir) {
    fStoreFolder(GraphicsDir(), dir, fKeepsRelative());
}

void Options::fSetSupportDir(const bFile& dir) {
    fStoreFolder(SupportDir(), dir, fKeepsRelative());
}

void Options::fSetTempDir(const bFile& dir) {
    // Taken before TempDir is overwritten, because the preview to be removed lies in the old
    // folder.
    const vdtRemovalFolders old({folderOf(TempDir())});
    fStoreFolder(TempDir(), dir, fKeepsRelative());
    // The preview belongs to the old folder; the next request names one in the new folder.
    vdtpRemoveInFolders(preview_, old);
    preview_ = bFile();
}

void Options::fSetKeepRelative(bool keep) {
    // Compared as booleans: any stored value other than 0 counts as set, so a 2 stays a 2 when
    // keep is true.
    if (fKeepsRelative() == keep) {
        return;
    }
    // The member pointers are dereferenced directly, so the object must have been built first.
    for (bFile* folder : {outputDir_, tempDir_, graphicsDir_, supportDir_}) {
        // A copy, because fStoreFolder takes its source by reference and writes to this same slot.
        const bFile current = *folder;
        fStoreFolder(*folder, current, keep);
    }
    // The loop passes keep explicitly and does not consult the flag, so the flag can change last,
    // once the four folders have the new form.
    setInt(KeepRelative(), keep ? 1 : 0);
}

void Options::fSetCopyImagesToOutput(bool copy) {
    setInt(CopyImagesToOutput(), copy ? 1 : 0);
}

void Options::fSetCopyFilesExtensions(const bString& list) {
    CopyFilesExtensions() = list;
}

// The result refers to preview_, so a later call or fSetTempDir can change what the caller holds.
// Until the caller has written the file, each call chooses a name anew.
const bFile& Options::PreviewFile() {
    struct stat st {};
    // With lstat a symbolic link is seen as a link, not as the file it points to, so it fails the
    // regular-file test and a new name is chosen.
    if (!preview_.aAbsPath().isNull() && lstat(preview_.aAbsPath().data(), &st) == 0 &&
        S_ISREG(st.st_mode)) {
        return preview_;
    }
    // The folder has to exist before a name is chosen in it.
    bcMakeDirHier(folderOf(TempDir()), bcDirMode, bString());
    // Stat-ed again: a folder value knows whether its folder exists from when it was made.
    bcMakeTemp(folderOf(TempDir()), "preview", "htm", preview_);
    return preview_;
}
