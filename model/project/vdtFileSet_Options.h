// vdtFileSet_Options: the settings of one project: its folder and the folders for output,
// graphics, support files and temporary files, the line endings and file-name form of the
// output, the categories of generated files, copying of images and support files, and a few
// book and buffer settings. The four working folders can be kept relative to the project
// folder, so that a project folder moves or is copied as a whole; the project folder itself is
// always absolute, and the flag and the form of the four folders always agree.
#pragma once

#include "bInt.h"
#include "bString.h"
#include "containers/vdtLists.h"
#include "files/bFile.h"
#include "tokens/vdtpObject.h"

class vdtFileSet_Options : public vdtpObject {
    VDT_DECLARE_DICTIONARY(vdtFileSet_Options, vdtpObject)

  public:
    vdtFileSet_Options() = default;

    // The members, valid after every build.
    VDT_MEMBER_ACCESSOR(bFile, ProjectDir, projectDir_)
    VDT_MEMBER_ACCESSOR(bString, LineEndings, lineEndings_)
    // 1: generated files get 8.3 names.
    VDT_MEMBER_ACCESSOR(bInt, UseDOSFileInfo, useDOSFileInfo_)
    // The categories of generated files, as tokens.
    VDT_MEMBER_ACCESSOR(vdtList_FSToken, GenerationList, generationList_)
    VDT_MEMBER_ACCESSOR(bInt, UsesElementsForParagraphs, usesElementsForParagraphs_)
    // 1: OutputDir, TempDir, GraphicsDir and SupportDir are stored relative to ProjectDir.
    VDT_MEMBER_ACCESSOR(bInt, KeepRelative, keepRelative_)
    VDT_MEMBER_ACCESSOR(bFile, OutputDir, outputDir_)
    VDT_MEMBER_ACCESSOR(bFile, TempDir, tempDir_)
    VDT_MEMBER_ACCESSOR(bInt, CopyImagesToOutput, copyImagesToOutput_)
    // The blank-separated wildcard list of the support files that are copied.
    VDT_MEMBER_ACCESSOR(bString, CopyFilesExtensions, copyFilesExtensions_)
    VDT_MEMBER_ACCESSOR(bString, Context, context_)
    VDT_MEMBER_ACCESSOR(bInt, MaxBuffer, maxBuffer_)
    VDT_MEMBER_ACCESSOR(bInt, BookRemoveFrontMatter, bookRemoveFrontMatter_)
    VDT_MEMBER_ACCESSOR(bInt, BookReorderTOCIX, bookReorderTOCIX_)
    VDT_MEMBER_ACCESSOR(bFile, SupportDir, supportDir_)
    VDT_MEMBER_ACCESSOR(bFile, GraphicsDir, graphicsDir_)

    // ProjectDir := the absolute form of the folder.
    void fSetProjectDir(const bFile& dir);
    // The folder relative to ProjectDir when KeepRelative is set (and there is a ProjectDir),
    // else its absolute form.
    void fSetOutputDir(const bFile& dir);
    void fSetGraphicsDir(const bFile& dir);
    void fSetSupportDir(const bFile& dir);
    // As fSetOutputDir; then the preview file is forgotten, and removed when it is a regular
    // file or a symbolic link (unlinked, never followed). A folder of that name stays.
    void fSetTempDir(const bFile& dir);
    // Nothing when KeepRelative already says so; else OutputDir, TempDir, GraphicsDir and
    // SupportDir are converted, in this order, to the other form, then the flag is set.
    void fSetKeepRelative(bool keep);
    void fSetCopyImagesToOutput(bool copy);
    void fSetCopyFilesExtensions(const bString& list);

    // The preview file: a name in TempDir, chosen once (stem "preview", extension "htm") and
    // reused while a regular file of that name exists; otherwise TempDir is created with its
    // missing parents and a fresh name chosen. The file itself is never created here. Neither
    // stored nor copied.
    const bFile& PreviewFile();

  private:
    bool fKeepsRelative() const { return KeepRelative().aValue() != 0; }
    // The folder in the form the flag asks for.
    void fStoreFolder(bFile& slot, const bFile& dir, bool relative) const;

    bFile* projectDir_ = nullptr;
    bString* lineEndings_ = nullptr;
    bInt* useDOSFileInfo_ = nullptr;
    vdtList_FSToken* generationList_ = nullptr;
    bInt* usesElementsForParagraphs_ = nullptr;
    bInt* keepRelative_ = nullptr;
    bFile* outputDir_ = nullptr;
    bFile* tempDir_ = nullptr;
    bInt* copyImagesToOutput_ = nullptr;
    bString* copyFilesExtensions_ = nullptr;
    bString* context_ = nullptr;
    bInt* maxBuffer_ = nullptr;
    bInt* bookRemoveFrontMatter_ = nullptr;
    bInt* bookReorderTOCIX_ = nullptr;
    bFile* supportDir_ = nullptr;
    bFile* graphicsDir_ = nullptr;

    bFile preview_;
};
