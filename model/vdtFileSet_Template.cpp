// Templates and new projects: a template is a project whose folder is the starting point of
// new projects; a new project starts as the template's copy in a folder of its own.
#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "files/bcFileOperations.h"
#include "files/bcFileRelative.h"
#include "vdtFileSet.h"

namespace {

// A product whose name holds this mark names its project files ".raz".
const char kRazProductMark[] = "Rere";

bString projectFileName(const bString& name) {
    const bool raz = bAppExists() && bAppInfo().aProductName().view().find(kRazProductMark) !=
                                         std::string_view::npos;
    return name + (raz ? ".raz" : ".vdt");
}

}  // namespace

bool vdtFileSet::fConvertToNewProject(const bString& name, const bFile& parentDir) {
    // The parent is a folder whether or not it exists yet, so the name goes inside it.
    const bFile parent(bPathType::eNative, parentDir.aAbsPath(), bFile::directory);
    const bFile folder(parent, bPathType::eNative, name, bFile::directory);
    if (!bcMakeDirHier(folder, 0775, bString())) {
        return false;
    }
    const bFile templateFile = FileInfo();
    const bFile templateSupport = Options().SupportDir();

    while (Files().aRows() > 1) {
        fDocument(1).ExternFiles().fRemoveAllFromSplitFilesHashes(SplitFilesInfo());
        Files().fDeleteData(1);
    }
    Files().fUpdateDisplay();
    if (Files().aRows() > 0) {
        fDocument(0).fRemoveUnmappedMappings();
    }
    DefaultsFirstFile().fRemoveUnmappedMappings();
    DefaultsLastFile().fRemoveUnmappedMappings();

    bFile file;
    bcMakeAbsolute(bFile(folder, bPathType::eNative, projectFileName(name), bFile::vdtFileSet70),
                   file);
    FileInfo() = file;
    name_ = name;
    fChangeProjectDir(folder);

    bcCopyDirHier(templateSupport, Options().SupportDir());
    if (TemplateID().isNull()) {
        TemplateID() = sfStemOf(templateFile);
    }
    Options().Context() = "";
    AddedFiles().clearAndDestroy();
    return true;
}

bool vdtFileSet::fSaveAsTemplate(const bString& name, const bFile& parentDir, bool& openFailed,
                                 bool& writeFailed) {
    Options().fSetKeepRelative(true);
    TemplateID() = name;
    if (!fConvertToNewProject(name, parentDir)) {
        return false;
    }
    return fSaveToVDTFile(FileInfo(), bFile::vdtFileSet70, *this, openFailed, writeFailed);
}
