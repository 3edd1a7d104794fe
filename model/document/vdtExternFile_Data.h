// vdtExternFile_Data: the record of one file a document generates apart from its text: an output
// page ("New Files") or a frame or graphic written as an image ("Anchored Frames"). It holds both
// output names (RegFileInfo and the 8.3 DOSFileInfo, UseDOSFileInfo saying which is in force),
// the style the user assigned (MapTo; empty for the default style), whether an imported graphic
// is used by reference, where it was imported from, and the frame's image map.
//
// Retired entries are dropped at every build: UsesType (56), Generate (26) and Index (1). Types
// (36) is kept as stored and read by nothing.
#pragma once

#include <cstdint>

#include "containers/vdtLists.h"
#include "document/vdtNameTypeList.h"
#include "files/bFile.h"
#include "naming/vdtImageMap.h"
#include "naming/vdtpRemoveInFolders.h"
#include "tokens/vdtpObject.h"

class vdtFile;
class vdtFileSet;

// The folders a record's files are placed in: the project's output and graphics folders.
// Resolving one reads its status, so a caller building many records resolves them once.
struct vdtRecordFolders {
    bFile outputDir;
    bFile graphicsDir;
};

class vdtExternFile_Data : public vdtpObject {
    VDT_DECLARE_DICTIONARY(vdtExternFile_Data, vdtpObject)

  public:
    vdtExternFile_Data() = default;

    VDT_MEMBER_ACCESSOR(bInt, UseDOSFileInfo, useDOSFileInfo_)
    VDT_MEMBER_ACCESSOR(bFile, RegFileInfo, regFileInfo_)
    VDT_MEMBER_ACCESSOR(bFile, DOSFileInfo, dosFileInfo_)
    VDT_MEMBER_ACCESSOR(bString, MapTo, mapTo_)
    VDT_MEMBER_ACCESSOR(vdtImageMap, ImageMap, imageMap_)
    VDT_MEMBER_ACCESSOR(bInt, UsesImportOnly, usesImportOnly_)
    VDT_MEMBER_ACCESSOR(bInt, CanUseImportOnly, canUseImportOnly_)
    VDT_MEMBER_ACCESSOR(bFile, OptFileInfo, optFileInfo_)
    VDT_MEMBER_ACCESSOR(bString, OptFacet, optFacet_)

    // The output file in force: DOSFileInfo when UseDOSFileInfo is set, else RegFileInfo.
    const bFile& aOutputFile() const {
        return UseDOSFileInfo().aValue() != 0 ? DOSFileInfo() : RegFileInfo();
    }

    using vdtpObject::fConstruct;
    // A new record for item `position` of `count` scanned items of the category (16 pages, 18
    // frames). A frame without call-outs that imports exactly one file, or shows exactly one
    // facet, may be used by reference; one that imports exactly one file and has no assigned
    // style is, and takes its names from the imported file through the registry's import
    // naming. Every other record is named from its single imported file, else from the
    // document, numbered when the category holds more than one item. Pages lie in the output
    // folder; images lie in the graphics folder, kept relative to the output folder. Every name
    // has the extension "html" until the style's extension is applied. Nothing is registered.
    void fConstruct(const vdtFileSet& project, const vdtFile& document, const vdtFSToken& category,
                    int position, int count, bool hasCallOuts, const bSlistbFile& importedFiles,
                    const vdtList_bString& facets, const bString& mapTo);
    // The same with the project's folders already resolved.
    void fConstruct(const vdtFileSet& project, const vdtFile& document, const vdtFSToken& category,
                    int position, int count, bool hasCallOuts, const bSlistbFile& importedFiles,
                    const vdtList_bString& facets, const bString& mapTo,
                    const vdtRecordFolders& folders);

    // Whether the record must be rebuilt because its frame moved into or out of use by
    // reference: the scanned item qualifies (no call-outs, exactly one imported file, no
    // assigned style) and the record is not used by reference, or the other way round.
    bool fNeedsReplacement(const vdtNameTypeList& scanned) const;

    // Puts the short (or regular) name in force; when the two names are different files, the
    // one now in force is removed, so that the next conversion writes it afresh.
    void fSwitchFileInfo(bool useShortNames, const vdtRemovalFolders& folders);
    // Removes the output file in force when it lies inside the folders and is not the imported
    // file itself; a refusal or a missing file is no error.
    void fRemoveOutputFile(const vdtRemovalFolders& folders) const;

    // The name and the HTML area elements of the record's image map, each line ended by the
    // project's line ending: the name is the short file's base name with every run of white
    // space made one "-". Both empty when the map has no hotspots.
    void fGenerateMapAttrs(const vdtFileSet& project, bString& mapName, bString& areas) const;

    // What the engine keeps with a record while it converts; never stored. A copy takes the
    // word and the two measures, not the number.
    std::int32_t aNumber = 0;
    double aWidth = 0.0;
    double aHeight = 0.0;
    bString aWord;

    void fCopyCleanUp(const vdtExternFile_Data& source) {
        aWidth = source.aWidth;
        aHeight = source.aHeight;
        aWord = source.aWord;
    }

  private:
    bInt* useDOSFileInfo_ = nullptr;
    bFile* regFileInfo_ = nullptr;
    bFile* dosFileInfo_ = nullptr;
    vdtList_bString* types_ = nullptr;
    bString* mapTo_ = nullptr;
    vdtImageMap* imageMap_ = nullptr;
    bInt* usesImportOnly_ = nullptr;
    bInt* canUseImportOnly_ = nullptr;
    bFile* optFileInfo_ = nullptr;
    bString* optFacet_ = nullptr;
};
