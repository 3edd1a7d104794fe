// frameConvertPass: the pass that turns one MIF document of a project into output pages. The
// MIF reader drives it through the hooks of framePass; for every piece of content the pass finds
// the template style the project maps it to, expands the style's macro text with its macro
// processor and routes the expansion into the buffers and files of the current page. The macro
// processor asks the pass, as its vdtMacroProcessorData, for system values, file macros and
// permissions.
//
// One object per document per step; the same class serves the pre-conversion, which plans
// output files and link targets without writing anything and refuses every action.
//
// Output stack: mPageBuffer is the bottom of mOutput for the pass's whole life. A hook pops only
// a sink it pushed itself (fPopOutput checks that it is on top) and never below mPageBuffer;
// fCleanup and the destructor unwind whatever a read that ended early left above it.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "bFloat.h"
#include "bInt.h"
#include "bString.h"
#include "bTime.h"
#include "bTypedContainers.h"
#include "convert/frameConvertCharMapping.h"
#include "convert/frameConvertFrameImages.h"
#include "convert/frameConvertLinks.h"
#include "convert/frameConvertListLevels.h"
#include "convert/frameConvertNotes.h"
#include "convert/frameConvertStyleData.h"
#include "convert/frameConvertTables.h"
#include "convert/frameOnDemandBuffer.h"
#include "files/bFile.h"
#include "files/bFileContainers.h"
#include "files/bOfstream.h"
#include "files/bVBuffer.h"
#include "naming/vdtpRemoveInFolders.h"
#include "passes/framePass.h"
#include "vdtMacroProcessorData.h"

class frameScanInfo;
class vdtExternFile_Data;
class vdtMacroOutputStack;
class vdtCharMapSet;
class vdtMacroProcessor;
class vdtStyle_Data;

class frameConvertPass : public framePass,
                         public vdtMacroProcessorData,
                         private frameConvertCharMapping::Host {
  public:
    // The convert pass over the document in row `index`.
    frameConvertPass(vdtFileSet& project, int index);
    // The same; with `preConvert` the pre-conversion pass, for which the document's volatile
    // split-file attributes start afresh.
    frameConvertPass(vdtFileSet& project, int index, bool preConvert);
    frameConvertPass(const frameConvertPass&) = delete;
    frameConvertPass& operator=(const frameConvertPass&) = delete;

    // Removes the pass's temporary files, unwinds the output stack, closes every stream still
    // open and ends the progress run opened at construction.
    ~frameConvertPass() override;
    // Makes the output and graphics folders (not when pre-converting), then fInit. Never fails.
    bool fSetup() override;
    // Records the mapped formats in the project's catalogs, ends the last page and runs the
    // closing scripts. False when a template command failed, a page could not be written whole
    // or a table not converted; the error text is the first failure's message.
    bool fCleanup() override;
    // The document's temporary MIF.
    const bFile& FileToScan() override;

    void Para_Unique2(int unique) override;
    void Para_PgfNumString(const bString& text) override;
    void Para_End2() override;
    void Condition_End(const bString& tag, MIFKeyword state) override;
    // Kept for fTextIsVisible: Yes shows every condition's text of a document given as MIF,
    // unless the document's condition settings differ from what the MIF holds.
    void Document_DShowAllConditions(MIFKeyword setting) override;
    void ParaLine_String(const bString& text) override;
    void ParaLine_Char(MIFKeyword character, const bString& text) override;
    void ParaLine_AFrame(int frameId) override;
    void ParaLine_ATbl1(int tableId) override;
    void ParaLine_FNote(int footnoteId) override;
    void ParaLine_End() override;
    void Font_End2() override;
    void Frame_Unique(int frameId, int unique) override;
    void Frame_End(int frameId, bool hasObjects, MIFKeyword frameType,
                   MIFKeyword anchorAlign) override;
    void TblCatalog_TblTag(const bString& tag) override;
    void TblCatalog_TblAlignment(MIFKeyword alignment) override;
    void Tbl_Unique() override;
    // A table that is not converted, outside element output and body text, none of whose
    // paragraphs is placed in the output, is passed over when the scan recorded what reading
    // it leaves behind: that is done here instead (frameTableTail).
    bool fPassOverTable() override;
    // Whether a paragraph of the rest of the table has a place in the output.
    bool fTableReachesPages(const frameTableTail& tail) const;
    // The last position of the scan record's chain of that number whose table is converted or
    // has a paragraph with a place; -1 for none. Worked out once per chain.
    long fLastReachingInChain(int chain);
    void Tbl_TblAlignment(MIFKeyword alignment) override;
    void Tbl_End() override;
    void Row_Begin() override;
    void Row_End() override;
    void TblTitleContent_Begin() override;
    void TblTitleContent_End() override;
    void CellContent_Begin() override;
    void CellContent_End(int columns, int rows) override;
    void ImportObject_ShapeRect(int frameId, const bFloat& width, const bFloat& height) override;
    void ImportObject_ImportObFileDI(const bString& path, int frameId, int unique) override;
    void ImportObject_BitMapDpi(int frameId, int dpi) override;
    void ImportObject_RasterDpi(int frameId, const bFloat& dpi) override;
    void ImportObject_ImportObFile(const bString& path, int frameId) override;
    void ImportImageDump_Begin() override;
    void ImportImageDump_Data(const bString& data) override;
    void ImportImageDump_End() override;
    bool ImportFacetDump_Begin(const bString& facet) override;
    void ImportFacetDump_Data(const bString& data) override;
    void ImportFacetDump_End() override;
    void RAZImportPSFile(const bString& path, int frameId) override;
    void Marker_End() override;
    void BookComponent_FileName(const bString& name) override;
    void BookComponent_DeriveType(MIFKeyword type) override;
    void Conditional_End(const bSetbString& tags) override;
    void Unconditional() override;
    void XRefFormat_End(const bString& name, const bString& definition) override;
    void XRef_XRefName(const bString& name) override;
    void XRef_XRefSrcText(const bString& text) override;
    void XRef_XRefSrcFile(const bString& file) override;
    void XRef_End() override;
    void XRefEnd() override;
    void TextFlow_End() override;
    void Notes_Begin2() override;
    void FNote_Begin(int footnoteId) override;
    void FNote_End() override;
    void Tbl_TblTag2() override;
    void ShapeRect(int frameId, const bFloat& width, const bFloat& height) override;
    void Tbl_TblColumnWidth(const bFloat& width) override;
    void Element_Attribute(const bString& name, const bString& value) override;
    void Element_Unique(int unique) override;
    void TextRect_ShapeRect(int textRectId, const bFloat& x, const bFloat& y, const bFloat& width,
                            const bFloat& height) override;
    void ElementDef_End(const bString& tag, const bHashbStringbString& attributeDefinitions,
                        const bString& paragraphFormat) override;
    void ElementBegin_End() override;
    void ElementEnd_Begin(MIFToken enclosing) override;
    void ObjectAttribute_End(const bString& tag, const bString& value) override;
    void RubiComposite_End(const bString& oyamoji, const bString& rubi) override;
    // Produces nothing; outside the pre-conversion, a variable of content that is shown is
    // logged (4124, level 1) once per name in the document.
    void Variable_Unexpanded(const bString& name) override;

    // vdtMacroProcessorData, in its order.
    bool fMPDEncodingConversionFromVDT(const bString& text, const bString& charset,
                                       bString& converted) override;
    void fMPDGetUserMacro(const bString& name, bString& text) override;
    void fMPDGetBuildingBlock(const bString& name, bString& text) override;
    void fMPDGetCurrentStyle(vdtFSToken& category, bString& name) override;
    void fMPDGetCurrentStylesInScope(bString& paragraph, bString& character,
                                     bString& table) override;
    const bTime& fMPDGetConversionTime() override;
    const bFile& fMPDGetSystemFileMacroReference() override;
    bool fMPDGetSystemFileMacro(const bString& name, vdtMacroInfo::MacroID id,
                                bFile*& file) override;
    bool fMPDGetSystemMacro(const bString& name, vdtMacroInfo::MacroID id,
                            RWCollectable*& value) override;
    bool fMPDGetSystemMacroWithParams(const bString& name, vdtMacroInfo::MacroID id,
                                      const bSlistbString& parameters,
                                      RWCollectable*& value) override;
    void fMPDSystemIter(vdtMacroInfo::MacroID id, const bString& text, bString& error,
                        vdtMacroProcessor& processor) override;
    bool fMPDGetIfLinkResolved() override;
    bool fMPDGetIfSGMLAttrExists(const bString& first, const bString& second) override;
    bool fMPDGetIfOverride(const bString& text) override;
    bool fMPDGetIfInitializing() const override;
    void fMPDSetFilename(const bString& name) override;
    bool fMPDExecuteMacro(vdtMacroInfo::MacroID id) override;
    void fMPDSetExecuteMacroResult(bool success, const bString& text) override;
    bool fMPDMakeImage(const bFile& postScript, const bFile& image, const bInt& xResolution,
                       const bInt& yResolution, const bString& device) override;

    // Script events: each expands the script of its name in style set 0 for its actions and
    // variable settings only; the text it produces is dropped.
    void fExecuteOnConvertAllStart();
    void fExecuteOnConvertAllEnd();
    void fExecuteOnConvertFileStart();
    void fExecuteOnConvertFileEnd();
    // Page start: the page style becomes current and its Close text runs.
    void fExecutePreMacro();
    // Page end: the page style wraps the page body and the result replaces the page's file
    // (only when the whole page was written); then the page style's Open text runs and the
    // body is emptied.
    void fWriteNewFile();
    // Expands the style of a generated file (page 16, anchored frame 18) of the document around
    // the content into the output.
    void fAppendExternFiles(const vdtFSToken& category, const bString& key, const bString& content,
                            bVBuffer& output);
    void fAppendExternFiles(const vdtFSToken& category, const bString& key, const bVBuffer& content,
                            bOfstream& output);
    void fAppendExternFiles(const vdtFSToken& category, const bString& key, const bVBuffer& content,
                            bVBuffer& output);
    // Makes page `n` current: the file macros and page numbers follow it.
    void fUpdateFileMacros(const bInt& n);
    // "NEWFILE", "PAGE" and "FILE" := file, each only when present.
    void fUpdateCurrentFileMacro(const bFile& file);
    // The first (or `last`) page file of the document in row `document`, the record's own
    // value; empty when the row or the page is none.
    const bFile& fDocumentPage(int document, bool last) const;
    // File macros that exist for one expansion.
    void fAddFileData(const bString& name, const bFile& file);
    void fRemoveFileData(const bString& name);
    // The output name of a linked document the project does not convert, relative to `base`.
    void fGenerateFilename(const bFile& base, const bFile& target, bFile& out) const {
        mLinks.fGenerateFilename(base, target, out);
    }

    // The expansion primitive.
    void fSetCurrentStyle(const vdtFSToken& category, const bString& name);
    void fSetProcessStyle(const bString& name, const bString& content, bool imagesAllowed);
    void fSetProcessStyle(const bString& name, const bVBuffer& content, bool imagesAllowed);
    void fSetProcessStyle(const bString& name, const bFile& content, bool imagesAllowed);
    void fAppendStyleData(const bString& name, const bString& content, bool imagesAllowed,
                          const bString& macroText, bString& output);
    void fAppendStyleData(const bString& name, const bString& content, bool imagesAllowed,
                          const bString& macroText, bVBuffer& output);
    void fAppendStyleData(const bString& name, const bVBuffer& content, bool imagesAllowed,
                          const bString& macroText, bVBuffer& output);
    void fAppendStyleData(const bString& name, const bString& content, bool imagesAllowed,
                          const bString& macroText, bOfstream& output);
    void fAppendStyleData(const bString& name, const bString& content, bool imagesAllowed,
                          const bString& macroText);
    void fAppendStyleData(const bString& name, const bVBuffer& content, bool imagesAllowed,
                          const bString& macroText);
    void fAppendStyleData(const bString& name, const bFile& content, bool imagesAllowed,
                          const bString& macroText);
    // Closes the top list level with its closing text; nothing at level 0.
    void fCloseLevel();
    // Closes every list level; in element output the closing texts are dropped.
    void fCloseListText();
    // Whether element output applies: style set 0 has "BZElement" and an element is open or
    // began in the current paragraph, text table or footnote.
    bool fCheckForElements() const;

    // Style data, run closing, list levels and notes. The data, the levels and the notes live in
    // mStyleData, mListLevels and mNotes; these operations hand the work to them, and output
    // they lose on the way is the pass's loss.

    // Records what a style produced under `key`: the content form (what "text" reads) and the
    // text form (what "raw" reads). Each is kept as a string up to 1024 bytes and in a "macros"
    // work file in TempDir beyond that; a key is in at most one table of each pair.
    void fSaveStyleData(const bString& key, const bVBuffer& contentForm, const bVBuffer& textForm);
    void fSaveStyleData(const bString& key, const bString& contentForm, const bString& textForm);
    // Stores `data` under `key` in `texts` or, beyond 1024 bytes, in a work file of `files`;
    // the other table's entry of the key goes (its file removed from disk). A work file that
    // cannot be made or written leaves the key absent from both.
    void fSaveHashData(const bString& key, const bVBuffer& data, bHashbStringbString& texts,
                       bHashbStringbFile& files);
    void fSaveHashData(const bString& key, const bString& data, bHashbStringbString& texts,
                       bHashbStringbFile& files);
    // Removes every file of `files` from disk and empties both tables.
    void fClearHashData(bHashbStringbString& texts, bHashbStringbFile& files);
    // Records under `key` the paragraph id, the source paragraph tag, the character format in
    // effect, the autonumber text and the current page ("PAGE").
    void fSaveCommonStyleData(const bString& key, const bString& sourceTag, const bInt& pgfId,
                              const bString& numString);
    // Forgets all style data, removing the work files; the pass's destruction runs it.
    void fClearStyleData();
    // The style data stored under `key`, content form or (`raw`) text form: the string, or the
    // work file that holds it; null when the key has none.
    RWCollectable* fFindStyleData(const bString& key, bool raw);
    // Ends the current character run: its content joins the paragraph content, wrapped in the
    // character style when the paragraph style has option 0x04; the run buffers are emptied.
    void fCloseFStyleBuffer();
    // Before a paragraph's text: closes and opens list levels so that the paragraph of this
    // style sits at its level. A level above 100 is taken as 100 (message 4122, once per style, by
    // the conversion only).
    void fExpandListText(const bString& styleName, const vdtStyle_Data& styleData);
    // Opens levels up to `n` (at most 100), the skipped ones through the style's parent chain
    // or as padding levels.
    void fOpenLevelsTo(int n, const bString& styleName, const vdtStyle_Data& styleData);
    // Writes the current page's notes, in reference order, into a new private work file
    // "notes" in TempDir, which `notesFile` then names: plain notes as their text, notes holding
    // an element through "BZElement". Notes without text or without the scan's paragraph tag
    // and number are left out. The file is made only when the page references notes: false,
    // `notesFile` unchanged, when it references none or the file cannot be made (4007 logged).
    // A page without notes reads none through "NOTES" either way, and most pages have none.
    bool fCollectNotes(bFile& notesFile);
    // The notes collected in a table's cells go with the table, not with the page: into its
    // notes file, which "TABLENOTES" reads; a table without notes has none.
    void fCollectTableNotes();

    // Character mapping: text written in the output's character set through the character-map
    // set of the current font family, by the pass's frameConvertCharMapping (which tells how).
    //
    // MIF text; textForm asks for the text form (titles, numbers, text copies) rather than the
    // content.
    void fMapNormalCharacters(const bString& text, bool passThrough, bool textForm, bString& out) {
        mCharMapping.fMapNormalCharacters(text, passThrough, textForm, out);
    }
    // Both forms of a piece of document text: the text form and the content form.
    void fMapNormalCharacterForms(const bString& text, bool passThrough, bString& textForm,
                                  bString& contentForm) {
        mCharMapping.fMapNormalCharacterForms(text, passThrough, textForm, contentForm);
    }
    // Text already in the display encoding (cross-reference and marker texts).
    void fMapDisplayCharacters(const bString& text, bool passThrough, bString& out) {
        mCharMapping.fMapDisplayCharacters(text, passThrough, out);
    }
    // The output's own control text (the project's line ending): its bytes are the characters
    // of the same codes (line feed U+000A, carriage return U+000D) in every MIF version and
    // every language, mapped through the set like any other character.
    void fMapLineEnding(const bString& text, bool passThrough, bString& out) {
        mCharMapping.fMapLineEnding(text, passThrough, out);
    }
    // A MIF special-character name (as the Char statement gives it), replaced in place by its
    // mapping; a name the set does not map gives the empty text.
    void fMapSymbolicCharacters(bString& text, bool passThrough) {
        mCharMapping.fMapSymbolicCharacters(text, passThrough);
    }
    // The set for an output charset name; false, set null, when the project has no sets.
    bool fDetermineBestCharMapSet(const bString& charset, const vdtCharMapSet*& set) {
        return mCharMapping.fDetermineBestCharMapSet(charset, set);
    }
    // A mapping's macro text expanded by the character-set processor, apart from the main
    // processor's state; the engine's application object calls it back while it maps.
    void fExpandCharSetMacros(const bString& macroText, bString& out) {
        mCharMapping.fExpandCharSetMacros(macroText, out);
    }
    const bInt& aCurrentCharCode() const { return mCharMapping.aCurrentCharCode(); }

    // Pushes a sink the caller owns on the output stack, and pops it again: false, nothing
    // popped, when that sink is not on top (a hook never pops what it did not push).
    void fPushOutput(bString& sink);
    void fPushOutput(bVBuffer& sink);
    void fPushOutput(bOfstream& sink);
    bool fPopOutput(const RWCollectable& sink);
    // Pops everything above mPageBuffer.
    void fUnwindOutput();

    // Paragraphs and text: the content test and the condition tags of the current text.

    // Whether the text being read is content, the test every text hook applies before it does
    // its work: outside Notes, a line of a text flow in a body page's text rectangle, or a
    // table converted as text; inside Notes, a footnote whose text is converted. Text on master
    // and reference pages, in text frames inside graphics and in unlisted footnotes is not.
    bool fTextIsContent() const;
    // Whether the current text is pass-through text (output without character mapping): its
    // condition tags are taken in byte order of their names and the first one that the
    // document's "Show" table has decides by bit 0 of its value. False without tags or when
    // "Show" has none of them.
    bool fConditionalPassThruText() const;
    // Whether the current text is shown: it has no condition tags, or "Show" has one of them.
    bool fTextIsShown() const;
    // Whether the document displays the current text: it is given as MIF and its settings show
    // all conditions (DShowAllConditions Yes), or fTextIsShown(). Table rows go by
    // fTextIsShown() alone.
    bool fTextIsVisible() const;
    // The condition test that follows the content test of the text, character, marker,
    // cross-reference, anchored-item and rubi hooks: fTextIsVisible(), recording for the
    // paragraph whether it held content that is shown or content withheld as hidden. A
    // paragraph that withheld content and shows none produces nothing at its end, as FrameMaker
    // leaves such a paragraph out of the MIF it writes.
    bool fContentShown();

    // For tests.
    vdtMacroOutputStack& aOutput() { return *mOutput; }
    bVBuffer& aPageBuffer() { return mPageBuffer; }
    bVBuffer& aTableBuffer() { return mTables.aTableBuffer(); }
    const bHashbStringbFile& aFileMacros() const { return mFileMacros; }
    const bHashbStringbString& aSystemValues() const { return mSystemValues; }
    bool aMacroFailed() const { return mMacroFailed; }
    bool aActionsAllowed() const { return mActionsAllowed; }
    bool aImageActionsAllowed() const { return mImageActionsAllowed; }
    const bFile& aTempMifFile() const { return mFrameImages.aTempMifFile(); }
    // Injects a failure into the next page written, as a full disk would.
    void fFailNextPageWrite() { mFailNextPageWrite = true; }

  private:
    // The pass's own work buffers made on first use (the scratch and marker buffers).
    using OnDemandBuffer = frameOnDemandBuffer;

    // Tests reach the pass's collections (runs, paragraph content, notes) through this.
    friend struct frameConvertPassProbe;

    void fInit();
    // The script of the name in style set 0, expanded for its effects.
    void fExecuteScript(const char* name);
    // The page entry of the current page; null when the document's "New Files" lacks it.
    const vdtExternFile_Data* fCurrentPageEntry(bString& key) const;
    // The project's folders in the order vdtFileSet::fRemovalFolders lists them; none before
    // the project's options are built.
    enum FolderRole { kOutputFolder, kGraphicsFolder, kTempFolder };
    static const bFile& sfFolder(const vdtRemovalFolders& folders, FolderRole role);
    // The file a generated-file record is written under: its DOS name when it uses one. The
    // record's own value: the file macros format only its name, and a copy reads the file's
    // status again; a caller that judges the file on disk takes a copy of its own.
    static const bFile& sfRecordFile(const vdtExternFile_Data& record);
    // A number as the decimal text the macro values hold.
    static bString sfDecimal(long long value);
    // The alignment word of a MIF keyword: "left", "center" or "right" for Left, Center and
    // Right; `otherwise` for any other keyword (Inside, Outside).
    static bString sfAlignmentWord(MIFKeyword alignment, const char* otherwise);
    // The page file at `position` of the document's "New Files" name list; empty when none.
    const bFile& fPageFileAt(const vdtFile& document, int position) const;
    // Writes the expanded page into a new work file beside the page's file and renames it over
    // that file; false, the old file untouched and the work file gone, on any failure.
    bool fWritePage(const bString& key);
    // Finds the page style of the current page, makes it current and runs its text (Close at
    // page start, Open after the page) for its effects.
    void fRunPageScript(bool atStart);
    // Makes a work file of the pass in TempDir, created exclusively; false after logging 4007.
    bool fMakeWorkFile(const bString& stem, bFile& file);
    // The same, the file made open on `stream` for writing (a stream still open is closed
    // first); false after logging 4007, the stream closed.
    bool fMakeWorkStream(const bString& stem, bFile& file, bOfstream& stream);
    // Whether a test made the work files of the stem impossible.
    bool fWorkFileRefused(const bString& stem) const;
    // Paragraphs and text.
    // Appends a piece of mapped line text: the content form to the run (and, in element output,
    // to the output at once), the text form to the run's and the paragraph's text.
    void fAppendLineText(const bString& contentForm, const bString& textForm);
    // Maps a piece of MIF text (a String's, or a soft hyphen's "-") in both forms and appends
    // it, joined to a word hyphenated at the line end before.
    void fAppendMifText(const bString& text);
    // Appends the project's line ending: the output's own text, mapped as such in every MIF
    // version, never decoded as the document's text.
    void fAppendLineEnding();
    // Appends the mapped forms of a piece of line text, joined to a word hyphenated at the line
    // end before; `source` is the text they were mapped from.
    void fAppendMappedText(const bString& source, bString& textForm, bString& contentForm);
    // The template paragraph style of the current paragraph's scope tag.
    const vdtStyle_Data& fParagraphStyle(bString& styleName) const;
    // A footnote paragraph's prefix: the "Footnote" marker style expanded over the paragraph
    // text with the note's number, put in front of the paragraph content.
    void fPrefixFootnote();
    // The end of every paragraph, converted or not: its collections and link values emptied.
    void fClearParagraph();
    // The set-value form of the file macros: set only when present.
    void fSetFileMacro(const char* name, const bFile& file);
    void fSetSystemValue(const char* name, const bString& value, bool onlyWhenPresent);
    void fSetProcessStylePrivate(const bString& name, RWCollectable* content, bool imagesAllowed);
    void fAppendStyleDataPrivate(const bString& name, const RWCollectable* content,
                                 bool imagesAllowed, const bString& macroText,
                                 RWCollectable* output);
    void fAppendExternFilesPrivate(const vdtFSToken& category, const bString& key,
                                   const RWCollectable& content, RWCollectable* output);

    // Character mapping.
    // The character-map set of the current font family.
    const vdtCharMapSet& fCurrentCharMapSet() const { return mCharMapping.fCurrentCharMapSet(); }
    // frameConvertCharMapping::Host: the reader's font, and the main processor, which expands a
    // mapping text as a style without name and content unless it is expanding already.
    frameConvertCharMapping::Font aMappingFont() const override;
    bool fMainProcessorBusy() const override { return mProcessorBusy; }
    void fExpandInMainProcessor(const bString& macroText, bString& out) override;
    const vdtMacroProcessor& aMainProcessor() const override { return *mProcessor; }

    bool mSoftHyphen = false;
    bool mJoinHyphenPending = false;
    // What the paragraph's content held under its conditions (fContentShown).
    bool mParaShownContent = false;
    bool mParaHiddenContent = false;
    // The variables reported as left unexpanded in this document.
    bSetbString mVariablesReported;
    // "LINKFILE" or "LINKTAG" may hold a link since the end of the last paragraph emptied them:
    // set wherever a link, a footnote reference or a marker link item publishes its values.
    bool mLinkValuesSet = false;
    bool mMacroFailed = false;
    // The project's output, graphics and temporary folders as the pass was made: the work
    // buffers spill into the temporary one and the work files go there, set-up makes the other
    // two, and removals stay inside all three; nothing changes the options while a pass runs.
    vdtRemovalFolders mFolders;
    bFile mTempFolder;
    bString mPgfNumString;
    bString mLastPgfNumString;
    bVBuffer mParaBuffer;
    bVBuffer mParaContent;
    bVBuffer mRunText;
    bVBuffer mRunContent;
    // A String's two mapped forms on their way into the buffers above, kept with their capacity
    // from string to string: a fresh pair for every string would free text-sized blocks among
    // the records the pass keeps, where the allocator cannot give them back.
    bString mLineText;
    bString mLineContent;
    OnDemandBuffer mMarkerBuffer;
    OnDemandBuffer mScratchBuffer;
    frameConvertNotes mNotes;
    bVBuffer mPageBuffer;
    frameConvertStyleData mStyleData;
    bHashbStringbFile mFileMacros;
    bHashbStringbFile mFileData;
    bHashbStringbString mSystemValues;
    // Set before the processors are made: they read DATE and TIME when they are built.
    bTime mConversionTime;
    bool mInFootnote = false;
    bool mRunClosed = true;
    frameConvertListLevels mListLevels;
    std::unique_ptr<vdtMacroProcessor> mProcessor;
    bString mProcessResult;
    vdtFSToken mCurrentStyleType;
    bString mCurrentStyleName;
    bString mProcessStyleName;
    RWCollectable* mProcessData = nullptr;
    bool mActionsAllowed = true;
    bool mImageActionsAllowed = false;
    bool mPreConvert = false;
    // fLastReachingInChain's answers, by chain; kChainUnknown until worked out.
    static constexpr long kChainUnknown = -2;
    std::vector<long> mChainsReaching;
    std::unique_ptr<vdtMacroOutputStack> mOutput;
    frameScanInfo* mScanInfo = nullptr;
    bSetbString mTextConditions;
    // The document is given as MIF and its settings show all conditions
    // (Document_DShowAllConditions).
    bool mShowAllConditions = false;
    bool mInCharStyle = false;
    bString mIterStyleName;
    bString mIterStyleType;
    bString mIterStyleNumber;
    const bHashbStringbString* mIterStyleProps = nullptr;
    bInt mNewFileIndex;
    bHashbStringbString mElementPgfFormats;
    // Where the document's links lead, and the links of the paragraph being converted.
    frameConvertLinks mLinks;
    bString mResultText;
    // The character mapping, with the second processor that expands its mapping texts.
    frameConvertCharMapping mCharMapping;
    // Whether mProcessor is expanding: it is never re-entered.
    bool mProcessorBusy = false;

    // Whether the progress run of construction is open.
    bool mProgressOpen = false;
    bool mFailNextPageWrite = false;

    // Output that did not reach its sink whole. A write anywhere in the chain that fails (a full
    // disk under a spilling buffer, a style-data, table or notes work file) fails the page the
    // output was meant for: the page is not written, its old file stays, and the pass fails.
    //
    // Output of the current page was lost (the output stacks keep their own failures).
    bool mPageIncomplete = false;
    // A page or a table failed: the pass's result is false.
    bool mOutputFailed = false;
    // Notes lost output: the table's while one is being built, else the page's.
    void fNoteLostOutput() {
        if (mTables.aInTextTable()) {
            mTables.fNoteLostOutput();
        } else {
            mPageIncomplete = true;
        }
    }
    // Whether output meant for the current page was lost since the last page was written: the
    // pass's own note, the page buffer's and the output stacks' failures, all taken.
    bool fTakeLostOutput();
    // Fails the pass with `message` as its error text (the first failure's stays).
    void fFailOutput(const bString& message);
    // A table that could not be converted whole: its files go, the failure (4007 naming
    // `file`) is logged unless `logged` and fails the pass, and its anchor will fail the page
    // that holds it.
    void fFailTable(const bString& file, bool logged);
    // The output page of the last paragraph read outside Notes: the page the page body holds.
    // A footnote's paragraphs select the page of their reference, which may lie further on.
    int mBodyFileIndex = 0;

    // System values: what the macro-data operations compute from the pass's state. A computed
    // text is handed back in mResultText, which the next one overwrites; a table entry or member
    // is handed back in place.
    friend class frameSystemValuesProbe;
    bool fHandBack(const bString& text, RWCollectable*& value);
    bool fHandBackNumber(long long number, RWCollectable*& value);
    // Style data of a name: the content under expansion for the style being expanded, else
    // its saved text, else its spilled file.
    bool fStyleDataValue(const bString& name, RWCollectable*& value);
    // Display text into the current font's charset; the text as it stands when it cannot be.
    void fToFontCharset(const bString& text, bString& out);
    // The source format of the style data of `style`: the character format while a character
    // style is expanded and one was saved, else the paragraph format.
    bool fSourceStyleName(const bString& style, RWCollectable*& value);
    bool fShapeCoords(RWCollectable*& value);
    bool fSgmlAttr(RWCollectable*& value);
    // The innermost open element's value of an attribute, else the one the scanned definition
    // of `element` holds; false when neither has the attribute.
    bool fElementAttribute(const bString& element, const bString& attribute, bString& out) const;
    // Whether the current paragraph's value of the property differs from the one the catalog
    // gives the source format of the style being expanded, when that format holds it.
    bool fPgfPropertyOverridden(frameProperty::Id id, const bString& property) const;

    // Tables converted as text.
    // The table style of the current table's tag, made the current style.
    const vdtStyle_Data& fCurrentTableStyle(bString& styleName);
    // A table without a format that no table style takes: logged once per document (4126).
    void fReportUntaggedTable();
    // The tables' state, from the reading of the document's tables to their anchors: what a
    // text table builds into and keeps until its anchor has written it.
    frameConvertTables mTables;
    // Tests make the work files of this stem impossible.
    bString mFailWorkFileStem;

    // Markers, cross-references and links.

    // The marker test: a marker or cross-reference is converted when it lies in an anchored
    // item whose content is converted, in a line of a body page's text rectangle, or in a
    // converted footnote. `inFrameOrImage` tells whether it lies in the text of an anchored
    // frame, which becomes an image: there it is expanded only for its link item and effects.
    bool fMarkerIsContent(bool& inFrameOrImage) const;
    // Walks from the table or frame text being read out to the outermost anchoring item, whose
    // "T" or "A" key it gives; `imageFrame` is the id of the outermost frame on the way (0 for
    // none), the frame whose image holds the text. False without a current anchored item, and
    // when the anchors lead round in a ring (a key met twice).
    bool fOutermostAnchor(bString& outermost, int& imageFrame) const;
    // Whether the anchored item being read lies in the document's content, judged by the
    // outermost item that anchors it; `isFrame` tells that this item is a frame.
    bool fCheckIfAnchoredItemIsContent(bool& isFrame) const;
    // Appends a link item of the paragraph; the first one records the paragraph's content so
    // far as the style data "LINKHEADER".
    void fAddMarkerLinkItem(const bString& context, const bFile& file, const bString& tag);
    // Where a link to the target `file` leads: frameConvertLinks resolves it.
    bool fDetermineHypertextLink(bool inThisDocument, const bFile& file, const frameLinks& link,
                                 bool& fileMissing, bString& context, bFile& outFile,
                                 bString& outTag) {
        return mLinks.fDetermineHypertextLink(inThisDocument, file, link, fileMissing, context,
                                              outFile, outTag);
    }
    // A goto marker's link, and a cross-reference's to the file of its source path: resolved
    // (and warned about) by frameConvertLinks, recorded as a link item and published as
    // "LINKCONTEXT", "LINKFILE" and "LINKTAG".
    void fResolveHypertextMarker(bool isURLType);
    void fResolveXRef(const bString& path);
    // "LINKCONTEXT", "LINKFILE" and "LINKTAG", each when present.
    void fPublishLink(const bString& context, const bFile& file, const bString& tag);
    // For an expansion in an anchored frame's text: "FILE" := the output file of the frame
    // whose image holds the text, when it has one; `saved` keeps the value to put back.
    void fPointFileAtImage(bFile& saved);
    // The marker style the document maps a marker type to, made ready to expand over `source`:
    // its name, its macro text copied (the style may be the shared default), `source` mapped by
    // the style's pass-through option into `text` (as display text, or as normal text in its
    // text form), and the style data saved under the style's name.
    void fPrepareMarkerStyle(const bString& type, const bString& source, bool display,
                             bString& styleName, bString& macroText, bString& text);
    // The cross-reference's link or end style expanded over its text: after the run before it
    // in the paragraph's content, to the current output in element output, and dropped in a
    // frame's text.
    void fExpandXRefStyle(const char* type, bool inFrameOrImage);

    // The engine's iterators and the renaming of the output file being written. Each iterator
    // walks a copy of its items, since an item's expansion may re-enter the pass, and puts back
    // what it set whatever the expansions report.
    //
    // LINKDATA: the marker link items of the paragraph, in list order.
    void fIterateMarkerLinks(const bString& text, bString& error, vdtMacroProcessor& processor);
    // SGML_ATTRITER: the attributes of the innermost open element over its scanned defaults.
    void fIterateElementAttributes(const bString& text, bString& error,
                                   vdtMacroProcessor& processor);
    // STYLEITER and SOURCESTYLEITER: the project's paragraph formats, then its character
    // formats whose names no paragraph format has.
    void fIterateFormats(const bString& text, bString& error, vdtMacroProcessor& processor);
    // The record of the output file being written: in the text of an anchored frame the scan
    // knows, that frame's image record (`inFrame` set); otherwise the current page's. Null when
    // the project holds no such record (no page is current yet).
    vdtExternFile_Data* fOutputRecordInUse(bool& inFrame);

    // Anchored frames as images, imported graphics and image dumps.

    // The image step of one anchored frame (category "Anchored Frames", the frame's MIF ID and
    // its Unique, which keys the document's record): sets the image's attributes, prints the
    // frame when its image must be made, and expands the frame's style into the current run
    // (through the frame's element in element output). False only when FrameMaker failed to
    // print; the error text is then its message, logged at level 2.
    bool fPrint(const vdtFSToken& category, const bInt& frameId, const bInt& key);
    // Step 7 of fPrint for the record at `position`: when the style makes images (a device, not
    // by reference) and the image is missing or older than the document, the one-page MIF of
    // the frame is printed into a work file beside the image, which replaces the image once
    // the print succeeded. False only when the print request failed.
    bool fPrintFrame(const vdtFSToken& category, const bInt& position, const bFile& file,
                     const bInt& frameId, double width, double height);
    // After a by-reference frame's style has expanded: logs 4125 when the frame's image file
    // does not exist.
    void fReportMissingImage(const vdtFSToken& category, const bInt& position,
                             const bFile& file) const;
    // The image file of an anchored frame's record on disk: the recorded file resolved against
    // the output folder. False when the record names no file, and (4130 logged) when the file
    // would lie outside the graphics and output folders.
    bool fImageOnDisk(const bFile& recorded, bFile& out) const;
    // The record of a frame the conversion uses, by the frame's ID: its key (the Unique as
    // decimal text), its file as recorded and its style. False for a frame the scan did not
    // list or the document has no record of.
    bool fConvertedFrame(int frameId, bString& key, bFile& file, const vdtStyle_Data*& style);
    // Whether the style imports by reference ("raz:import-by-reference" "true", no
    // "raz:device"); `svg` tells whether its "raz:extension" is "svg". Cases ignored.
    static bool fFrameByReference(const vdtStyle_Data& style, bool& svg);
    // Whether the style's frames are printed into their images: it names a "raz:device" and
    // does not import by reference.
    static bool fFramePrinted(const vdtStyle_Data& style);
    // Makes a new work file in the folder, created exclusively: private (0600), or with
    // `output` as readable as any output file, since it becomes one. False after logging 4007.
    bool fMakeWorkFileIn(const bFile& folder, const bString& stem, const bString& extension,
                         bool output, bFile& file);
    // What the frames recorded while the AFrames were read, the printing of their images and
    // the image dumps: kept for the document's whole conversion.
    frameConvertFrameImages mFrameImages;

    // System values with parameters and the image action.

    // Towards zero into 64 bits, held to that range; a value that is not a number gives 0.
    static long long sfTruncated(double value);
    // The entry of a table under the key, handed back in place; false when there is none.
    template <class Table>
    static bool sfInPlace(Table& table, const bString& key, RWCollectable*& value) {
        if (!table.fLookup(key)) {
            return false;
        }
        value = &table.aValue();
        return true;
    }
    // Whether the text being read is a table cell's: a footnote in a cell is not.
    bool fInTableCellText() const;
    // Style data of `key` by the kind its first parameter names, lower-cased: the keywords of
    // the saved data, else a property, through the unit conversion with the second parameter.
    // `data` tells DATA (the key is the style being expanded) from a name of no macro.
    bool fStyleDataOfKind(const bString& key, bool data, const bSlistbString& parameters,
                          RWCollectable*& value);
    // The page saved with the style data of `key`, formatted by the file-macro rules with the
    // parameters after the kind.
    bool fStyleDataPage(const bString& key, const bSlistbString& parameters, RWCollectable*& value);
    // A property for the style data of `key`: DATA outside a notes collection reads the current
    // run or paragraph; otherwise the saved source format's catalog entry, else the defaults.
    void fStyleDataProperty(const bString& key, bool data, const bString& property,
                            bString& out) const;
    static void sfFormatProperty(const FormatCatalog& catalog, const bString& format,
                                 const bHashbStringbString& defaults, const bString& property,
                                 bString& out);
    // A stored property value: a property that holds points as a whole number, scaled to dots
    // when `resolution` (dots per inch) is not empty; any other as stored.
    bool fHandBackMeasure(const bString& property, const bString& stored, const bString& resolution,
                          RWCollectable*& value);
    // SOURCESTYLEITERPROP: the iterated format's property, else the defaults of its type; the
    // empty text outside an iteration.
    bool fIteratedFormatProperty(const bSlistbString& parameters, RWCollectable*& value);
    // SGML_ATTR with an attribute (the current element's), or an element and an attribute.
    bool fElementAttributeValue(const bSlistbString& parameters, RWCollectable*& value);
    // IMAGEWIDTH and IMAGEHEIGHT: the size the project's record of the current anchored frame
    // holds, in inches, times the factor.
    bool fImageSize(bool width, const bString& factor, RWCollectable*& value);
    // CONV: "host" is the display encoding, "javascript" the escaped 7-bit form. No value when
    // a charset is unknown.
    bool fConvertBetweenCharsets(const bString& source, const bString& target, const bString& text,
                                 RWCollectable*& value);
    // Footnotes and elements.

    // The text of the footnote being converted, on the output stack from its FNote_Begin to its
    // FNote_End; it joins the notes' texts there unless the id already has a text.
    bString mFootnoteText;
    bool mFootnotePushed = false;
    // The footnote's number and link values still wait for its first paragraph that is written:
    // a footnote of several paragraphs is numbered once.
    bool mFootnotePrefixPending = false;
    bInt mFootnoteTextId;
    // Ends the footnote being converted: takes its text off the output stack and keeps it.
    void fEndFootnote();
    // What the begin of one open element left for its end: the buffer it pushed (null when it
    // pushed none) and the autonumber text in force then. One entry per open element, at the
    // position the element has in the reader's element lists, so that an end takes exactly what
    // its own begin pushed, even when the content test differs between the two or elements end
    // out of order.
    struct ElementOutput {
        std::unique_ptr<bVBuffer> buffer;
        bString numString;
    };
    std::vector<ElementOutput> mElementOutputs;
    // At the end of a text flow, the buffers of elements still open (only a malformed document
    // leaves any) go into the output below them as they stand, innermost first: their content
    // is kept, and their ends, should they come, pop nothing.
    void fFlushElementOutputs();
    // The text of style set 0's "BZElement" building block; false when the set has none.
    bool fElementBlock(bString& text) const;
    // Steps 1 and 3 to 10 of an element's end: "BZElement" expanded over the element's buffer.
    void fExpandElement(MIFToken enclosing, std::size_t position, const bVBuffer& buffer,
                        const bString& numString);
    // The value of "ELEMENTTYPE" for an element ending in the statement `enclosing`.
    bString fElementType(MIFToken enclosing, bool heldText) const;
    // Takes `sink` off the output stack wherever it stands (never mPageBuffer), leaving the
    // sinks above it in place; false when it is not on the stack.
    bool fRemoveOutput(const RWCollectable& sink);
};
