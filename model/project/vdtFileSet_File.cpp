// Project files: classifying a file, and reading a project from one.
#include <memory>

#include "RWpstream.h"
#include "RWxmsg.h"
#include "files/bFileReference.h"
#include "files/bIfstream.h"
#include "project/vdtFileSet.h"

const bString vdtFileSet::smOtherProductType("velmora-publisher");

bool vdtFileSet::fQueryFileType(bFile& file, bool& isXmlExtension, bool& isProject,
                                bool& isFileSet) {
    isXmlExtension = false;
    isProject = false;
    isFileSet = false;
    if (!file.QueryStatAndType()) {
        return false;
    }
    const std::string_view type = file.aType().view();
    const auto contains = [type](const bString& part) {
        return type.find(part.view()) != std::string_view::npos;
    };
    // The older types all carry the fileset mark; the current one is matched whole.
    if (contains(bString("brenvik-vdt-fileset")) || file.aType().fIsEqual(bFile::vdtFileSet70)) {
        isProject = true;
        isFileSet = true;
    } else if (contains(smOtherProductType)) {
        isProject = true;
    } else {
        isXmlExtension = file.extension().fIsEqualIgnoreCase(bString("xml"));
    }
    return true;
}

namespace {

// The project graph after the header: one object record. Anything the stream cannot give whole
// is a malformed file, including a graph cut short at a record boundary that the reader could
// otherwise complete from defaults.
vdtFileSet* readProject(const bFile& file, vdtpObject::ConstructMessage& status) {
    bFileReference scope(file);
    bIfstream in(file);
    if (in.aFail()) {
        return nullptr;
    }
    RWpistream stream(in);
    RWCollectable* read = nullptr;
    // An incomplete project is dropped below: rebuilding it from defaults first would be waste.
    const vdtpObject::DropsIncompleteRoot drops;
    try {
        RWCollectable::tryRecursiveRestore(stream, read);
    } catch (const RWxmsg&) {
        return nullptr;
    }
    std::unique_ptr<RWCollectable> owned(read);
    auto* project = dynamic_cast<vdtFileSet*>(owned.get());
    if (project == nullptr || stream.fail()) {
        return nullptr;
    }
    status = project->aConstructStatus();
    if (status != vdtpObject::eConstructComplete) {
        return nullptr;
    }
    owned.release();
    return project;
}

}  // namespace

bool vdtFileSet::fConstructFromFile(const bFile& file, vdtFileSet*& project, bool& readAttempted,
                                    ConstructMessage& status) {
    bFile copy(file);
    project = nullptr;
    status = eConstructFailed;
    bool xml = false;
    bool isProject = false;
    bool isFileSet = false;
    if (!fQueryFileType(copy, xml, isProject, isFileSet)) {
        return false;
    }
    if (!isProject || !isFileSet) {
        readAttempted = false;
        return false;
    }
    readAttempted = true;
    project = readProject(copy, status);
    if (project == nullptr) {
        return false;
    }
    project->fLocateFiles(copy);
    return true;
}

bool vdtFileSet::fRevertFromFile(vdtFileSet& project, bool& readAttempted,
                                 ConstructMessage& status) {
    vdtFileSet* read = nullptr;
    if (!fConstructFromFile(project.FileInfo(), read, readAttempted, status)) {
        return false;
    }
    project = *read;
    delete read;
    return true;
}
