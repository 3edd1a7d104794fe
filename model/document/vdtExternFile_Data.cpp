/*
 * Works out the two output names of one generated file, places them in the project's folders, and
 * later switches between them or removes the file in force. Construction chooses between import
 * naming and ordinary naming, and the flags it sets are what a later scan is compared with to
 * decide on a rebuild. The names come from the project's registry, but entering the record there
 * is left to the caller. Removal goes through one method, which spares the user's own imported
 * file.
 */
#include "document/vdtExternFile_Data.h"

#include "bPathPatterns.h"
#include "bSeRe.h"
#include "document/vdtFile.h"
#include "files/bcFileRelative.h"
#include "project/vdtFileSet.h"
#include "tokens/vdtClassIds.h"

RW_DEFINE_PERSISTENT(vdtExternFile_Data, vdtClassId::vdtExternFile_Data)

namespace {

using D = vdtExternFile_Data;

// Drops an entry the format no longer has.
template <vdtFSToken::Tokens Token>
void dropRetired(D& record, const vdtpLevel&) {
    const vdtFSToken retired(Token);
    record.removeAndDestroy(&retired);
}

// Generated names start as HTML; the assigned style's extension replaces it later.
const bString generatedExtension(".html");

// The file of `name` in a folder: a page's absolute, an image's relative to the output folder.
bFile placed(const vdtFSToken& category, const bString& name, const bFile& outputDir,
             const bFile& graphicsDir) {
    if (category.aToken() != vdtFSToken::eAnchoredFrames) {
        return bFile(outputDir, bPathType::eNative, name, "");
    }
    bFile relative;
    // Both folders go in as they are and the result is the path from one to the other: with output
    // folder /out and graphics folder /out/img, the name a.png becomes img/a.png.
    return bcMakeRelative(outputDir, bFile(graphicsDir, bPathType::eNative, name, ""), relative);
}

}  // namespace

const vdtpMemberTable<vdtExternFile_Data>& vdtExternFile_Data::sfMembers() {
    static const vdtpMemberTable<D> table{{
        vdtpMemberOf<&D::useDOSFileInfo_>(vdtFSToken::eUseDOSFileInfo, eMemberCounts),
        vdtpMemberOf<&D::regFileInfo_>(vdtFSToken::eRegFileInfo, eMemberCounts),
        vdtpMemberOf<&D::dosFileInfo_>(vdtFSToken::eDOSFileInfo, eMemberCounts),
        vdtpStepOf<D>(&dropRetired<vdtFSToken::eUsesType>),
        vdtpMemberOf<&D::types_>(vdtFSToken::eTypes, eMemberOptional),
        vdtpMemberOf<&D::mapTo_>(vdtFSToken::eMapTo, eMemberCounts),
        vdtpStepOf<D>(&dropRetired<vdtFSToken::eGenerate>),
        vdtpMemberOf<&D::imageMap_>(vdtFSToken::eImageMap, eMemberOptional),
        vdtpStepOf<D>(&dropRetired<vdtFSToken::eIndex>),
        vdtpMemberOf<&D::usesImportOnly_>(vdtFSToken::eUsesImportOnly, eMemberOptional),
        vdtpMemberOf<&D::canUseImportOnly_>(vdtFSToken::eCanUseImportOnly, eMemberOptional,
                                            [](D& o, const vdtpLevel&) {
                                                // The starting value copies UsesImportOnly, so that
                                                // member has to stand earlier in this table.
                                                o.CanUseImportOnly().aValue() =
                                                    o.UsesImportOnly().aValue();
                                            }),
        vdtpMemberOf<&D::optFileInfo_>(vdtFSToken::eOptFileInfo, eMemberOptional),
        vdtpMemberOf<&D::optFacet_>(vdtFSToken::eOptFacet, eMemberOptional),
    }};
    return table;
}

bool vdtExternFile_Data::fNeedsReplacement(const vdtNameTypeList& scanned) const {
    // Mirrors the condition under which fConstruct sets UsesImportOnly to 1. If the two drift
    // apart, a freshly built record can still ask for replacement, and each sync would rebuild it
    // and remove its output.
    const bool qualifies = scanned.HasCallOuts().aValue() == 0 &&
                           scanned.ImportedFiles().fEntries() == 1 && MapTo().isNull();
    const bool byReference = UsesImportOnly().aValue() != 0;
    // The two differ in exactly the cases that need a rebuild: qualifying but not by reference, or
    // by reference but no longer qualifying. When both are true or both false the record stays.
    return qualifies != byReference;
}

void vdtExternFile_Data::fConstruct(const vdtFileSet& project, const vdtFile& document,
                                    const vdtFSToken& category, int position, int count,
                                    bool hasCallOuts, const bSlistbFile& importedFiles,
                                    const vdtList_bString& facets, const bString& mapTo) {
    // Assigned, not copied into place: a copy would read each folder's status again.
    vdtRecordFolders folders;
    folders.outputDir = project.fOutputFolder();
    folders.graphicsDir = project.fGraphicsFolder();
    fConstruct(project, document, category, position, count, hasCallOuts, importedFiles, facets,
               mapTo, folders);
}

void vdtExternFile_Data::fConstruct(const vdtFileSet& project, const vdtFile& document,
                                    const vdtFSToken& category, int position, int count,
                                    bool hasCallOuts, const bSlistbFile& importedFiles,
                                    const vdtList_bString& facets, const bString& mapTo,
                                    const vdtRecordFolders& folders) {
    // Comes first because the member pointers start null and the assignments below write to the
    // members.
    fConstruct();
    MapTo() = mapTo;
    if (!facets.isEmpty()) {
        // Only the first facet is kept, even when the item shows several.
        OptFacet() = facets.fAt(0);
    }

    bFile imported;
    const bool oneImport = importedFiles.entries() == 1;
    // fFirst moves the list to its first file and aKey then reads it; if that fails, imported
    // stays empty.
    if (oneImport && importedFiles.fFirst()) {
        bcMakeAbsolute(importedFiles.aKey(), imported);
    }
    const bool byReferenceCandidate = !hasCallOuts && oneImport;
    // Stored even when an assigned style keeps the frame from being used by reference.
    // fRemoveOutputFile compares against this path, so the import stays protected in that case
    // too.
    OptFileInfo() = byReferenceCandidate ? imported : bFile();
    // One facet and no import gives 1 here while UsesImportOnly becomes 0: such a frame may be
    // used by reference but is not by default. Call-outs rule out both.
    CanUseImportOnly().aValue() = byReferenceCandidate || (!hasCallOuts && facets.entries() == 1);

    const vdtSplitFilesInfo& registry = project.SplitFilesInfo();
    bString regName;
    bString shortName;
    // An assigned style means the image has to be converted, so import naming applies only when
    // mapTo is empty.
    if (byReferenceCandidate && mapTo.isNull()) {
        // Named with the extension the import's output will have: names compete with their
        // extensions, and icon.png and icon.jpg are two names. A frame named after its document
        // is named as a page is, so it never takes its page's name.
        bString extension = generatedExtension;
        if (category.aToken() == vdtFSToken::eAnchoredFrames) {
            // The record is passed while still being built: MapTo, OptFacet and OptFileInfo are
            // filled by now, but UsesImportOnly still has its initial value.
            const bString ownExtension = document.fFrameExtension(*this);
            if (!ownExtension.isNull()) {
                extension = "." + ownExtension;
            }
        }
        registry.fGenerateUniquePathsForImport(OptFileInfo(), extension, category, regName,
                                               shortName);
        UsesImportOnly().aValue() = 1;
    } else {
        // The position becomes part of the naming only when count is above 1: a lone item passes
        // false, while three items pass true with their own positions. With several imports or
        // none, the document's name is the source.
        registry.fGenerateUniquePaths(oneImport ? imported : document.FileInfo(),
                                      generatedExtension, category, position, count > 1, regName,
                                      shortName);
        UsesImportOnly().aValue() = 0;
    }

    RegFileInfo() = placed(category, regName, folders.outputDir, folders.graphicsDir);
    DOSFileInfo() = placed(category, shortName, folders.outputDir, folders.graphicsDir);
    // Both names are filled whatever the option says, so switching later needs no new names.
    UseDOSFileInfo().aValue() = project.Options().UseDOSFileInfo().aValue();
}

void vdtExternFile_Data::fSwitchFileInfo(bool useShortNames, const vdtRemovalFolders& folders) {
    // Set before the removal, because fRemoveOutputFile asks aOutputFile, which reads this flag.
    // In the other order the file under the former name would be deleted instead.
    UseDOSFileInfo().aValue() = useShortNames ? 1 : 0;
    if (DOSFileInfo() != RegFileInfo()) {
        fRemoveOutputFile(folders);
    }
}

void vdtExternFile_Data::fRemoveOutputFile(const vdtRemovalFolders& folders) const {
    // An image's file is stored relative to the output folder, so it is resolved first; the
    // comparison below needs two absolute paths.
    const bFile output = folders.fRecordFile(aOutputFile());
    // An image used by reference is named as its imported file: where the graphics folder is
    // the folder the file was imported from, the output is the user's own file.
    if (!OptFileInfo().aAbsPath().isNull() &&
        OptFileInfo().aAbsPath().view() == output.aAbsPath().view()) {
        return;
    }
    vdtpRemoveInFolders(output, folders);
}

void vdtExternFile_Data::fGenerateMapAttrs(const vdtFileSet& project, bString& mapName,
                                           bString& areas) const {
    // Cleared before the early return, so a map without hotspots leaves no text from an earlier
    // call.
    mapName = bString();
    areas = bString();
    if (ImageMap().hotspots.isEmpty()) {
        return;
    }
    // Taken from the short name even when the regular name is in force, so switching names does
    // not alter the map's name.
    mapName = DOSFileInfo().basename();
    bSeRe cursor(mapName);
    // Each match is replaced and then stepped over, so the search goes on behind the new dash: "my
    // map 2" becomes "my-map-2".
    while (cursor.fFind(bWSTemplate())) {
        cursor.fReplace("-");
        cursor.fAdvance();
    }
    ImageMap().fWriteAsHTML(project.Options().LineEndings(), areas);
}
