// vdtFile: one document of a project: its FrameMaker file and everything the project keeps for
// it: how its formats map onto the template's styles, which of its conditions are shown, its
// values for the template's user macros, the records of the files it generates, its
// cross-reference formats and its temporary MIF copy. Row 0 of a project's document list is
// a defaults document of the same kind, never converted.
//
// In memory a document also holds its last scan, a run-time dictionary of the engine's records,
// the work flags that tell the engine what to do again, whether it is the project's first or
// last document, and the style set it is bound to (not owned; the shared empty style set until
// the project binds it). Every member build resets all of that.
#pragma once

#include <memory>

#include "bTypedContainers.h"
#include "containers/vdtOrderedHash.h"
#include "document/vdtConditions.h"
#include "document/vdtExternFiles.h"
#include "document/vdtMacros.h"
#include "document/vdtScan.h"
#include "files/bFile.h"
#include "mappings/vdtMappings.h"
#include "naming/vdtpRemoveInFolders.h"

class vdtCharMapSet;
class vdtFileSet;
class vdtSelection_CharMapSets;
class vdtSelection_StyleSets;
class vdtStyleSet;
class vdtStyle_Data;

class vdtFile : public vdtpObject {
    VDT_DECLARE_DICTIONARY(vdtFile, vdtpObject)

  public:
    vdtFile();
    ~vdtFile() override;

    VDT_MEMBER_ACCESSOR(bFile, FileInfo, fileInfo_)
    VDT_MEMBER_ACCESSOR(vdtMappings, Mappings, mappings_)
    VDT_MEMBER_ACCESSOR(vdtExternFiles, ExternFiles, externFiles_)
    VDT_MEMBER_ACCESSOR(vdtConditions, Conditions, conditions_)
    VDT_MEMBER_ACCESSOR(vdtMacros, Macros, macros_)
    VDT_MEMBER_ACCESSOR(bFile, TempFile, tempFile_)
    VDT_MEMBER_ACCESSOR(bHashbStringbString, XRefFormats, xRefFormats_)
    VDT_MEMBER_ACCESSOR(vdtList_bString, XRefFormatsList, xRefFormatsList_)

    // The cross-reference formats in display order, over XRefFormatsList and XRefFormats.
    vdtOrderedHash& aXRefFormats() { return *orderedView_; }
    const vdtOrderedHash& aXRefFormats() const { return *orderedView_; }
    vdtScan& aScan() { return scan_; }
    const vdtScan& aScan() const { return scan_; }
    // The engine's records of the document (its scan record among them), owned.
    bHash& aRunTime() { return runTime_; }

    bool aNeedsScan() const { return needsScan_; }
    bool aNeedsSync() const { return needsSync_; }
    bool aNeedsConvertScan() const { return needsConvertScan_; }
    void fSetNeedsScan(bool value) { needsScan_ = value; }
    void fSetNeedsSync(bool value) { needsSync_ = value; }
    void fSetNeedsConvertScan(bool value) { needsConvertScan_ = value; }
    bool aIsFirst() const { return isFirst_; }
    bool aIsLast() const { return isLast_; }
    void fSetFirstLast(bool first, bool last) {
        isFirst_ = first;
        isLast_ = last;
    }
    const vdtStyleSet& aStyleSet() const {
        return styleSet_ != nullptr ? *styleSet_ : aDefaultStyleSet();
    }

    // The empty style set every document is bound to until its project binds it; made on first
    // use and kept until the program ends.
    static const vdtStyleSet& aDefaultStyleSet();
    // The name of the set the document is bound to; the default set's is known without making
    // that set.
    bString aStyleSetName() const;

    ConstructMessage fConstruct() override;
    ConstructMessage fConstructFromStream() override;
    // Empties the run-time dictionary and the scan and sets the three work flags.
    void fCleanHouse();
    // A copy keeps the copied document's binding and starts clean.
    void fCopyCleanUp(const vdtFile& other);

    // Translations for the conversion. Each falls back, in the end, on the shared default style
    // or character-map set, with an empty style name when the style set has no style of the
    // category.

    // The style a source format of the category maps to: its mapping when the style set defines
    // it, else the style of the same name, else the category's first style.
    const vdtStyle_Data& fTranslateStyles(const vdtFSToken& category, const bString& name,
                                          bString& style) const;
    // The style of a generated file (category 16 or 18) at `position` of the table: its
    // assigned style when the style set defines it, else the default page or graphic style.
    const vdtStyle_Data& fTranslateFiles(const vdtExternFiles_Entry& table,
                                         const vdtFSToken& category, const bInt& position,
                                         bString& style) const;
    const vdtStyle_Data& fTranslateFiles(const vdtExternFiles& tables, const vdtFSToken& category,
                                         const bInt& position, bString& style) const;
    const vdtStyle_Data& fTranslateFiles(const vdtFSToken& category, const bInt& position,
                                         bString& style) const;
    // The character-map set the font maps to, else the project's first set, else the shared
    // default set.
    const vdtCharMapSet& fTranslateFonts(const vdtSelection_CharMapSets& sets, const bString& font,
                                         bString& setName) const;
    // The document's override of a user macro (the empty text included), else the style set's
    // text, else empty.
    bString& fTranslateUser(const bString& name, bString& text) const;
    // The style set's building block; `text` unchanged when the set has none of that name.
    bString& fTranslateBuildingBlocks(const bString& name, bString& text) const;
    void fGetDefaultStyle(const vdtFSToken& category, const bString& name, bString& style,
                          const vdtStyle_Data*& data, bool& sameName) const;
    // The page style of a page file by its position and the document's place in the project:
    // the first of the case's candidates that the style set's NewFiles defines, else its first
    // style.
    void fGetDefaultPageStyle(const bInt& position, bString& style,
                              const vdtStyle_Data*& data) const;
    // For a frame that may be used by reference, the first AnchoredFrames style that imports
    // by reference the frame's kind of file; else the category's first style.
    void fGetDefaultGraphicStyle(const bInt& position, bString& style,
                                 const vdtStyle_Data*& data) const;
    // The same for the frame's record itself (null: the category's first style); `matched`
    // tells that a by-reference style of the frame's kind of file was found.
    void fDefaultGraphicStyleOf(const vdtExternFile_Data* record, bString& style,
                                const vdtStyle_Data*& data, bool& matched) const;
    // The extension of the output file of an anchored frame's record: its style's
    // "raz:extension". A record of one imported file keeps the file's own extension when the
    // default rule gave it a by-reference style for want of one of the file's kind; a style
    // the user assigned, and a frame of facets, keep the style's.
    bString fFrameExtension(const vdtExternFile_Data& record) const;
    void fGetDefaultFont(const vdtSelection_CharMapSets& sets, const bString& font,
                         bString& setName, const vdtCharMapSet*& set) const;
    // Page files are named by their position; anchored frames by their row.
    bool fGetFilePositionFromKey(const vdtFSToken& category, const bString& key,
                                 bInt& position) const;

    // Binding to a style set. The operations that may remove generated files take the folders
    // the removal may reach.

    // Binds the document to the list's first set: through fChangeStyleSet when the list holds
    // more than one set, else by binding and fInitMacros.
    void fSetAliases(vdtSelection_StyleSets& styleSets, const vdtRemovalFolders& folders);
    // Binds the document to the set, brings generated images and macros in line with the set's
    // change record, marks the document for synchronisation and a conversion scan, clears the
    // change record and brings the user macros in line with the set.
    void fChangeStyleSet(vdtStyleSet& styleSet, const vdtRemovalFolders& folders);
    // Drops the document's macros the set no longer has (overrides too) and adds the set's new
    // ones as template text.
    void fInitMacros();
    // Removes the images of anchored frames whose style the change record names, and brings the
    // macros the record names in line with the set; overrides are never touched.
    void fMarkFilesToGenerateAndSyncMacros(const vdtRemovalFolders& folders);
    // The user macros in row order: name, value as shown, and 1 for an override or 0 for the
    // template's text.
    void fGetUserMacroDisplayValues(bSlistbString& names, bSlistbString& values,
                                    bSlistbInt& overridden) const;

    // The temporary MIF copy and the page files of the scan.

    // Whether the temporary MIF may be used again: not when FrameMaker must first apply the
    // document's conditions or cross-reference formats, when the document or the MIF is missing,
    // or when the document is newer than the MIF. A MIF that changed on disk since its value
    // was recorded is reused but scanned again (needs-scan set).
    bool fValidateTempFile();
    // Removes the temporary MIF, only inside the folders given; never the document itself when
    // the document is its own MIF. TempFile keeps its value.
    void fDeleteTempFile(const vdtRemovalFolders& folders) const;
    // Brings every stored table in line with the scan, in this order: the mappings, the scan's
    // page files, the generated-file records, the conditions and the cross-reference formats;
    // then the document no longer needs synchronising. Removals reach only the project's
    // folders.
    void fSyncScan(vdtFileSet& project);
    // Takes in the scanned cross-reference formats the document lacks, with the project
    // defaults document's definition where it has one, else the scanned one; the three
    // defaults documents learn every scanned format without changing their own; all four
    // views are sorted.
    void fSyncXRefFormats(const bHashbStringbString& scanned, vdtFileSet& project);
    // Drops, in each mapping category, the rows whose names the scan did not find.
    void fRemoveExtraMappings();
    // Drops, in each mapping category, the rows that map to nothing.
    void fRemoveUnmappedMappings();
    // Edits made for several documents at once: every (source, style) of `after` that `before`
    // lacks or maps otherwise is written into the document's mapping of the same category;
    // a source the document lacks is added only with `addNew`.
    void fUpdateMappings(const vdtMappings& before, const vdtMappings& after, const bool& addNew);
    // The same for conditions: every (name, flag) of a group of `after` that the group of
    // `before` lacks or flags otherwise moves into that group here, taking the flag; a name the
    // document lacks is added only with `addNew`.
    void fUpdateConditions(const vdtConditions& before, const vdtConditions& after,
                           const bool& addNew);
    // Replaces the cross-reference formats (list and definitions) by `formats`.
    void fUpdateXREFs(const vdtOrderedHash& formats);
    // Merges formats into the document's: `add` brings in names it lacks, `replace` takes the
    // given definitions for names it has.
    void fAddAndOrReplaceXREFs(bool add, bool replace, const vdtOrderedHash& formats);

    // Whether FrameMaker must apply the document's conditions before the MIF is usable: a
    // scanned condition that Show holds but the document hides, that Hide holds but the
    // document shows, or that neither group holds.
    bool fNeedToSetConditions() const;
    // Appends to `names` the scanned conditions that Show holds but the document hides, in the
    // order of the Show group.
    void fHiddenConditionsToShow(bSlistbString& names) const;
    // Whether the settings show text under the condition tags `tags`: it has none, or Show
    // holds one of them.
    bool fShowsText(const bSetbString& tags) const;
    // Whether FrameMaker must apply the document's cross-reference formats: a scanned format
    // whose wanted definition differs. An empty definition travels as one blank, so a wanted
    // empty definition matches a scanned " ". Formats the document does not hold are ignored.
    bool fNeedToSetXRefFormats() const;
    // Appends to `names` the formats that make fNeedToSetXRefFormats hold, in the order of the
    // document's format table.
    void fDifferingXRefFormats(bSlistbString& names) const;
    // Rebuilds the scan's page files: "0", then "1", "2", ... at every paragraph (ParaCounts,
    // in document order) whose paragraph style starts a new page file.
    void fSyncNewFiles();
    // Appends a page file named by the decimal text of n to the scan's page files.
    void fInsertNewFile(int n);
    // Whether a paragraph of the style starts a new page file. Options bit 0x08 splits at every
    // paragraph but the document's first (`notFirst` false); bit 0x40 splits only after a
    // paragraph with neither bit, so a run of such headings splits once. `previousPlain` carries
    // that from one paragraph to the next: false at the start of the document.
    static bool fDoesPageSplit(const vdtStyle_Data& style, const bool& notFirst,
                               bool& previousPlain);

    // Removes the output files of the generated-file records, of both tables or of one, only
    // inside the folders given.
    void fRemoveGeneratedFiles(const vdtRemovalFolders& folders) const;
    void fRemoveGeneratedNewFiles(const vdtRemovalFolders& folders) const;
    void fRemoveGeneratedAnchoredFrames(const vdtRemovalFolders& folders) const;

  private:
    void fResetTransient();
    void fRemoveGenerated(const vdtExternFiles_Entry& table,
                          const vdtRemovalFolders& folders) const;

    bFile* fileInfo_ = nullptr;
    vdtMappings* mappings_ = nullptr;
    vdtExternFiles* externFiles_ = nullptr;
    vdtConditions* conditions_ = nullptr;
    vdtMacros* macros_ = nullptr;
    bFile* tempFile_ = nullptr;
    bHashbStringbString* xRefFormats_ = nullptr;
    vdtList_bString* xRefFormatsList_ = nullptr;

    std::unique_ptr<vdtOrderedHash> orderedView_;
    vdtScan scan_;
    bHash runTime_;
    bool needsScan_ = true;
    bool needsSync_ = true;
    bool needsConvertScan_ = true;
    bool isFirst_ = false;
    bool isLast_ = false;
    // Null while the document is bound to the default set: that set is made only when read,
    // as most documents are bound to their project's set before anything reads theirs.
    const vdtStyleSet* styleSet_ = nullptr;
};
