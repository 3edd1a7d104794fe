// Templates and new projects: a template is a project whose folder is the starting point of
// new projects; a new project starts as the template's copy in a folder of its own.
#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "files/bcFileOperations.h"
#include "files/bcFileRelative.h"
#include "project/vdtFileSet.h"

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
    // The name goes inside the parent by its path, whether or not the parent exists yet: a
    // file value resolves a name against a parent that is a regular file in that file's folder,
    // which would put the project beside it instead of failing.
    const bString parent = parentDir.aAbsPath();
    const bool endsInSlash = !parent.isNull() && parent.view().back() == '/';
    const bFile folder(bPathType::eNative, parent + (endsInSlash ? "" : "/") + name,
                       bFile::directory);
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
