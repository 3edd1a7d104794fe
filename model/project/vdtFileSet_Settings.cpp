// What ties a project to the other open projects and to where it lies: link targets resolved
// across the loaded projects and the relocation of a project read from a new place; and the
// project settings whose change ripples through every document.
#include <cstdint>
#include <vector>

#include "files/bcFileNames.h"
#include "files/bcFileRelative.h"
#include "project/vdtFileSet.h"
#include "styles/vdtStyleSet.h"
#include "text/vdtPatterns.h"

bool vdtFileSet::fLinkInfoLookup(const bool, const bFile& file, const bString& tag,
                                 bool& fileMissing, bString& context, bFile& targetFile,
                                 bString& text) const {
    const vdtFileSet* owner = this;
    std::uint32_t number = 0;
    bool found = linkInfo_.fLookupTagInfo(file, tag, fileMissing, text, number);
    if (fileMissing) {
        // The first loaded project that has targets of the file owns it; this project is in
        // the list too and answers the same again.
        const vdtSlistvdtFileSet& loaded = FileSets();
        for (std::size_t at = 0; at < loaded.entries(); ++at) {
            const auto* project = static_cast<const vdtFileSet*>(loaded.at(at));
            bool missingThere = true;
            const bool foundThere =
                project->linkInfo_.fLookupTagInfo(file, tag, missingThere, text, number);
            if (!missingThere) {
                fileMissing = false;
                found = foundThere;
                if (foundThere) {
                    owner = project;
                }
                break;
            }
        }
    }
    if (!found) {
        context = bString();
        return false;
    }

    bool resolved = false;
    vdtFile* document = nullptr;
    bInt row;
    vdtExternFile_Data* record = nullptr;
    if (owner->Files().Data().fLookup(file, document, row) &&
        owner->fGetNewFileData(row, bInt(static_cast<int>(number)), record)) {
        targetFile = record->aOutputFile();
        resolved = true;
    }
    context = owner->Options().Context();
    if (context.isNull()) {
        context = owner->aName();
        context.fReplaceAll(vdtNotURLParamCharTemplate(), "_");
    }
    return resolved;
}

void vdtFileSet::fLocateFiles(const bFile& file) {
    const bFile stored = FileInfo();
    if (stored != file) {
        bFile folder;
        if (bcParentDir(file, folder)) {
            fChangeProjectDir(folder);
        }
    }
    const bFile output = fOutputFolder();
    const bFile graphics = fGraphicsFolder();
    std::vector<bFile> candidates;
    bool anyFound = false;
    for (int row = 1; row < Files().aRows(); ++row) {
        vdtFile& document = fDocument(row);
        bFile relative;
        bcMakeRelative(stored, document.FileInfo(), relative);
        // The candidate keeps the document's stored content type: a project read and saved
        // again is written back as it was.
        bFile candidate;
        bcMakeAbsolute(
            bFile(file, bPathType::eNative, relative.aPath(), document.FileInfo().aType()),
            candidate);
        anyFound = anyFound || !candidate.aNotFound();
        candidates.push_back(candidate);
        document.ExternFiles().fUpdatePageFiles(output);
        document.ExternFiles().fUpdateImageFiles(output, graphics);
        // A record that would be written outside the project's folders is made again, by the
        // sync of the next generation.
        if (document.ExternFiles().fDropRecordsOutside(output, graphics, SplitFilesInfo())) {
            document.fSetNeedsSync(true);
            document.fSetNeedsConvertScan(true);
        }
    }
    // Documents found at their places relative to the project moved with it. One that is
    // missing there stays where the project file says while it is found there (a document
    // kept outside the project folder), and otherwise follows the others.
    if (anyFound) {
        for (int row = 1; row < Files().aRows(); ++row) {
            vdtFile& document = fDocument(row);
            const bFile& candidate = candidates[static_cast<std::size_t>(row - 1)];
            const bFile current(document.FileInfo());
            if (!candidate.aNotFound() || current.aNotFound()) {
                document.FileInfo() = candidate;
            }
        }
        Files().fUpdateDisplay();
    }
    FileInfo() = file;
    fTakeNameFromFile();
}

bool vdtFileSet::fSetDefaultCharset(const bInt& row) {
    if (CharMapSets().fReinsertAtTop(row) == 0) {
        return false;
    }
    fMarkAllNeedConvertScan();
    modified_ = true;
    return true;
}

bool vdtFileSet::fSetDefaultCharset(const bString& name) {
    const int row = CharMapSets().index(name);
    if (row < 0) {
        return false;
    }
    return row == 0 || fSetDefaultCharset(bInt(row));
}

void vdtFileSet::fSetUsesElementsForParagraphs(const bool& uses) {
    bInt& option = Options().UsesElementsForParagraphs();
    if ((option.aValue() != 0) == uses) {
        return;
    }
    for (int row = 0; row < Files().aRows(); ++row) {
        vdtFile& document = fDocument(row);
        document.fSetNeedsScan(true);
        document.fRemoveUnmappedMappings();
    }
    DefaultsFirstFile().fRemoveUnmappedMappings();
    DefaultsLastFile().fRemoveUnmappedMappings();
    fMarkAllNeedSync();
    fMarkAllNeedConvertScan();
    fMarkAllFilesToGenerateAndSyncMacros();
    modified_ = true;
    option.aValue() = uses ? 1 : 0;
}

void vdtFileSet::fSetUserMacro(const bString& name, const bString& text) {
    if (StyleSets().aRows() == 0) {
        return;
    }
    vdtStyleSet& set = StyleSets().Data().fAt(0);
    const vdtFSToken user(vdtFSToken::eUser);
    if (set.User().Hash().fLookup(name)) {
        set.User().Hash().fValue().Macro() = text;
    } else {
        auto* key = new bString(name);
        auto* style = new vdtStyle_Data;
        style->fConstruct();
        style->Macro() = text;
        if (set.User().fInsertData(user, key, style) == 0) {
            delete key;
            delete style;
        }
    }
    fMarkAllNeedConvertScan();
    fMarkAllFilesToGenerateAndSyncMacros();
}
