// framePass: the base of every pass over one MIF document or book. The MIF reader owns one pass
// at a time: it asks the pass for the file to read and, for each statement it knows, first runs
// the base's statement step (which keeps the shared reading state below current) and then calls
// the pass's hook of the same name. A pass never reads input itself: it sees already decoded
// values (text in the display encoding, lengths in inches, keywords as MIFKeyword values) and
// reads the shared state instead of tracking MIF context of its own.
//
// Every pass overrides every hook; hooks a pass does not need are empty. Text, float, set and
// map arguments are the reader's own values, valid during the call: a pass copies what it keeps.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "bFloat.h"
#include "bInt.h"
#include "bString.h"
#include "bTypedContainers.h"
#include "bpTextMap.h"
#include "files/bFile.h"
#include "frameMifTokens.h"
#include "passes/frameFormatProps.h"
#include "passes/frameLinks.h"
#include "scaninfo/frameRuntimeKeys.h"
#include "scaninfo/frameTableTail.h"

class vdtFile;
class vdtFileSet;

class framePass : public frameMifTokens {
  public:
    // The keys under which the passes keep their records in run-time dictionaries: a document's
    // scan record, and a project's catalogs of paragraph and of character formats.
    static constexpr const char* FileScanInfo = frameRuntimeKey::FileScanInfo;
    static constexpr const char* FileSetPgfCatalog = frameRuntimeKey::FileSetPgfCatalog;
    static constexpr const char* FileSetFontCatalog = frameRuntimeKey::FileSetFontCatalog;

    // The MIF names of the two marker types that are classified further, and the pseudo-style
    // names a template maps markers by. The "Image " forms name links in the text of an
    // anchored frame.
    static constexpr const char* MarkerHypertext = "Hypertext";
    static constexpr const char* MarkerCrossRef = "Cross-Ref";
    static constexpr const char* HyperTag = "Hyper Tag";
    static constexpr const char* HyperGotoURL = "Hyper Goto URL";
    static constexpr const char* ImageHyperGotoURL = "Image Hyper Goto URL";
    static constexpr const char* HyperGotoFile = "Hyper Goto File";
    static constexpr const char* ImageHyperGotoFile = "Image Hyper Goto File";
    static constexpr const char* HyperGotoFileAndTag = "Hyper Goto File&Tag";
    static constexpr const char* ImageHyperGotoFileAndTag = "Image Hyper Goto File&Tag";
    static constexpr const char* HyperUnknown = "Hyper Unknown";
    static constexpr const char* HyperEnd = "Hyper End";
    static constexpr const char* ImageHyperEnd = "Image Hyper End";
    static constexpr const char* XRefTag = "X-Ref Tag";

    // Splits a hypertext marker's command: the file it names (a URL's text for "message URL"),
    // the link within it, and whether the file is a URL. What the command does not give stays
    // empty (kind 0 with no target).
    static void ParseHypertextFileAndTag(const bString& text, bString& file, frameLinks& link,
                                         bool& isURL);
    // The tag a cross-reference points at: the leading decimal digits of the marker text, or
    // the whole text when it does not begin with a digit.
    static void ParseXRefLinkTag(const bString& text, bString& tag);

    // Binds the project, the document in row `index` of its file list (none for a row outside
    // it) and the row; MIF ready and first body paragraph pending start true, everything else
    // cleared. Creates the project's temporary folder (mode 0775, under the umask); a failure
    // is left for making the MIF to report.
    framePass(vdtFileSet& project, int index);
    framePass(const framePass&) = delete;
    framePass& operator=(const framePass&) = delete;

    // The operations of a pass, in the reader's order of slots.

    // The driver deletes the pass when the step ends, after taking over its error text.
    virtual ~framePass();
    // Once before the file is opened; false: nothing is read and the step fails with the
    // error text.
    virtual bool fSetup() = 0;
    // Once after the whole file was read without failure or cancel; false: the step fails with
    // the error text.
    virtual bool fCleanup() = 0;
    // The MIF file to read. One marked not found is not read, and the read counts as a success.
    virtual const bFile& FileToScan() = 0;

    // The hooks, named by MIF statement and sub-statement; each is called after the base's step
    // of the same statement, if there is one.
    virtual void Para_Unique2(int unique) = 0;
    virtual void Para_PgfNumString(const bString& text) = 0;
    // Between the steps Para_End1 and Para_End3.
    virtual void Para_End2() = 0;
    // A condition of the catalog: CTag and CState (CShown when absent).
    virtual void Condition_End(const bString& tag, MIFKeyword state) = 0;
    // The document's DShowAllConditions setting: Yes when it displays all conditional text,
    // whatever its conditions' states (kwNone for an empty statement).
    virtual void Document_DShowAllConditions(MIFKeyword setting) = 0;
    virtual void ParaLine_String(const bString& text) = 0;
    virtual void ParaLine_Char(MIFKeyword character, const bString& text) = 0;
    virtual void ParaLine_AFrame(int frameId) = 0;
    // After the step ParaLine_ATbl0, which makes the anchored table current until the step
    // ParaLine_ATbl2 that follows this hook.
    virtual void ParaLine_ATbl1(int tableId) = 0;
    virtual void ParaLine_FNote(int footnoteId) = 0;
    virtual void ParaLine_End() = 0;
    // Between the steps Font_End1 and Font_End3 of an in-line Font.
    virtual void Font_End2() = 0;
    // The frame id read so far (0 before ID).
    virtual void Frame_Unique(int frameId, int unique) = 0;
    // Last of a frame. hasObjects: the frame held a nested Frame, a TextRect or a drawing
    // object; frameType defaults to Below and anchorAlign to Left.
    virtual void Frame_End(int frameId, bool hasObjects, MIFKeyword frameType,
                           MIFKeyword anchorAlign) = 0;
    virtual void TblCatalog_TblTag(const bString& tag) = 0;
    virtual void TblCatalog_TblAlignment(MIFKeyword alignment) = 0;
    // After the step Tbl_Unique0; the number is in the state.
    virtual void Tbl_Unique() = 0;
    // The record in which the rest of the table of that Unique is kept (frameTableTail), for a
    // pass that keeps them; null by default.
    virtual frameTableTail* fTableTailFor(int) { return nullptr; }
    // Asked after Tbl_Unique: true when the pass has stood in for reading the rest of the
    // table (see frameTableTail), so that the reader passes over it unread; the table then ends
    // (Tbl_End and the step Tbl_End2) as if it had been read. No by default.
    virtual bool fPassOverTable() { return false; }
    virtual void Tbl_TblAlignment(MIFKeyword alignment) = 0;
    // Before the step Tbl_End2.
    virtual void Tbl_End() = 0;
    virtual void Row_Begin() = 0;
    virtual void Row_End() = 0;
    virtual void TblTitleContent_Begin() = 0;
    virtual void TblTitleContent_End() = 0;
    virtual void CellContent_Begin() = 0;
    // The cell's CellColumns and CellRows (1 when absent).
    virtual void CellContent_End(int columns, int rows) = 0;
    virtual void ImportObject_ShapeRect(int frameId, const bFloat& width, const bFloat& height) = 0;
    // The path as MIF holds it, escapes and all (frameConvertDIString decodes it); unique: the
    // enclosing frame's Unique.
    virtual void ImportObject_ImportObFileDI(const bString& path, int frameId, int unique) = 0;
    virtual void ImportObject_BitMapDpi(int frameId, int dpi) = 0;
    virtual void ImportObject_RasterDpi(int frameId, const bFloat& dpi) = 0;
    virtual void ImportObject_ImportObFile(const bString& path, int frameId) = 0;
    // An SVG facet stored in the ImportObject: its start, the bytes decoded from each of its
    // tokens (empty for the token that ends it), its end. Input that ends inside the facet
    // gets no end: the read fails there.
    virtual void ImportImageDump_Begin() = 0;
    virtual void ImportImageDump_Data(const bString& data) = 0;
    virtual void ImportImageDump_End() = 0;
    // Any other facet of the ImportObject, by its name ("GIF", "FrameVector"): true when the
    // pass takes its bytes, which then come as for an SVG facet through ImportFacetDump_Data
    // and ImportFacetDump_End. Passes take none unless they say otherwise.
    virtual bool ImportFacetDump_Begin(const bString& facet) {
        static_cast<void>(facet);
        return false;
    }
    virtual void ImportFacetDump_Data(const bString& data) { static_cast<void>(data); }
    virtual void ImportFacetDump_End() {}
    // The system's own statement: a PostScript file that stands for the frame's graphic.
    virtual void RAZImportPSFile(const bString& path, int frameId) = 0;
    // After the marker steps; also raised by the base itself to close a pending hypertext link.
    virtual void Marker_End() = 0;
    // The path as MIF holds it, escapes and all (frameConvertDIString decodes it).
    virtual void BookComponent_FileName(const bString& name) = 0;
    virtual void BookComponent_DeriveType(MIFKeyword type) = 0;
    // All InCondition tags of the Conditional.
    virtual void Conditional_End(const bSetbString& tags) = 0;
    virtual void Unconditional() = 0;
    virtual void XRefFormat_End(const bString& name, const bString& definition) = 0;
    virtual void XRef_XRefName(const bString& name) = 0;
    // At the end of XRef, in this order whatever the order inside it: source text (undecoded,
    // as the Cross-Ref marker's MText it names), source file (as MIF holds it, escapes and all:
    // frameConvertDIString decodes it), end.
    virtual void XRef_XRefSrcText(const bString& text) = 0;
    virtual void XRef_XRefSrcFile(const bString& file) = 0;
    virtual void XRef_End() = 0;
    virtual void XRefEnd() = 0;
    // Before the step TextFlow_End2.
    virtual void TextFlow_End() = 0;
    virtual void Notes_Begin2() = 0;
    virtual void FNote_Begin(int footnoteId) = 0;
    // Before the step FNote_End2.
    virtual void FNote_End() = 0;
    virtual void Tbl_TblTag2() = 0;
    virtual void ShapeRect(int frameId, const bFloat& width, const bFloat& height) = 0;
    virtual void Tbl_TblColumnWidth(const bFloat& width) = 0;
    virtual void Element_Attribute(const bString& name, const bString& value) = 0;
    virtual void Element_Unique(int unique) = 0;
    virtual void TextRect_ShapeRect(int textRectId, const bFloat& x, const bFloat& y,
                                    const bFloat& width, const bFloat& height) = 0;
    virtual void ElementDef_End(const bString& tag, const bHashbStringbString& attributeDefinitions,
                                const bString& paragraphFormat) = 0;
    // After the step ElementBegin_ETag.
    virtual void ElementBegin_End() = 0;
    // enclosing: ParaLine for an ElementEnd in a line, else the token of the footnote, table,
    // table title, row group (TblH, TblBody, TblF), row or cell whose element ends.
    virtual void ElementEnd_Begin(MIFToken enclosing) = 0;
    virtual void ObjectAttribute_End(const bString& tag, const bString& value) = 0;
    virtual void RubiComposite_End(const bString& oyamoji, const bString& rubi) = 0;
    // A variable whose text only FrameMaker can fill in, or whose name the document's catalog
    // does not define before it, in place of the String a defined one gives ParaLine_String.
    virtual void Variable_Unexpanded(const bString& name) = 0;

    // Making the MIF.

    // MIF ready := the temporary MIF of the document in row `index` exists. When it does not,
    // it is made (CreateMifFile), every document is marked for a conversion scan whatever the
    // result, and the project is marked modified when the name was new and the MIF was made.
    // Returns MIF ready; false with the error text for a row outside the file list.
    bool CreateMif(int index);
    // Has the engine save `source` as MIF into `mif` in the project's temporary folder (a new
    // name there when `mif` has none). MIF ready := the result; on failure the error text is
    // the engine's message. Only the main program makes MIF: for another program kind nothing
    // is made.
    bool CreateMifFile(const bFile& source, bFile& mif);

    // The element stack.

    // Opens an element: its attributes, tag, scope text and a content counter 0 go at the end
    // of the four element lists; it becomes the innermost element.
    void fPushElement(const bString& tag, const bString& scope,
                      const bHashbStringbString& attributes);
    // Closes the innermost open element of that tag, removing its position from all four lists
    // so they stay aligned even when a document closes elements out of order. A tag that is not
    // open changes nothing.
    void fPopElement(const bString& tag);
    // The position in the element lists of the innermost open element of that tag, the one
    // fPopElement removes; false when the tag is not open.
    bool fElementPosition(const bString& tag, std::size_t& position) const;
    // The position of the element whose end is being read (between the steps ElementEnd_Begin0
    // and ElementEnd_End); false when its tag is not open.
    bool fEndingElement(std::size_t& position) const {
        return fElementPosition(mEndingElementTag, position);
    }

    // Format properties.

    // The properties a document's formats have when it says nothing, built once and kept for
    // the life of the process.
    static const bHashbStringbString& fGetDefaultPgfProps();
    static const bHashbStringbString& fGetDefaultFontProps();
    // Applies the values of one Pgf statement to `props`; a colour missing from `colours` is
    // black. Indents are relative to the current paragraph's left margin and first indent.
    void fSetPgfProps(const bHashbStringbString& colours, const framePgfValues& values,
                      framePropertySet& props) const;
    // Applies the values of one Font or PgfFont statement to `props`.
    void fSetFontProps(const bHashbStringbString& colours, const frameFontValues& values,
                       framePropertySet& props) const;
    // A property of the current paragraph, else its paragraph default, else empty.
    void fGetCurPgfProperty(const bString& name, bString& value) const;
    // A property of the current text run, else of the current paragraph, else its paragraph
    // default (the text run inherits from its paragraph, not from the character defaults).
    void fGetCurFontProperty(const bString& name, bString& value) const;
    // The catalogs as maps, for a reader that keeps them past the pass; with `only`, just the
    // formats whose tags it holds.
    using TagSet = std::unordered_set<std::string>;
    void fPgfCatalog(bHashbStringbHbSbS& catalog, const TagSet* only = nullptr) const;
    void fFontCatalog(bHashbStringbHbSbS& catalog, const TagSet* only = nullptr) const;
    const bHashbStringbString& aColorCatalog() const { return mColorCatalog; }
    // The current properties of the paragraph and of the text run, and the override of the last
    // in-line Font and the one before it, as maps.
    void fCurPgfProps(bHashbStringbString& props) const { mCurPgfProps->fAsMap(props); }
    void fCurFontProps(bHashbStringbString& props) const { mCurFontProps->fAsMap(props); }
    void fOverrideProps(bHashbStringbString& props) const { mOverrideProps.fAsMap(props); }
    void fPrevOverrideProps(bHashbStringbString& props) const { mPrevOverrideProps.fAsMap(props); }
    const bString& aCharFormatName() const { return mCharFormatName; }
    const bString& aCurFontFamily() const { return mCurFontFamily; }
    const bString& aCurFontEncoding() const { return mCurFontEncoding; }
    const bString& aCurCombinedFontName() const { return mCurCombinedFontName; }

    // The current paragraph's tag.
    const bString& CurPgfTag() const { return mPgfTag; }
    // The open element tags joined by ":", as they stood at the first line content of the
    // paragraph, when the project maps elements to paragraphs (option UsesElementsForParagraphs
    // on, and style set 0 has no "BZElement" building block) and there are any; else
    // CurPgfTag().
    const bString& CurParaScopeTag() const;

    // The statement steps, run by the reader before the hook of the same statement.

    // Each top-level statement.
    void fSetContext(MIFToken token) { mContext = token; }
    void MIFEncoding(const bString& text) { mMIFEncoding = text; }
    // A colour of the catalog; the first value given for a tag stays.
    void ColorCatalog_Color(const bString& tag, const bString& value);
    // A catalog format: later definitions of a tag add to and override earlier ones.
    void PgfCatalog_Pgf_End(const framePgfValues& values);
    void FontCatalog_Font_End(const frameFontValues& values);
    // The version of MIFFile or Book, before anything else of the file: MIF 8 and later write
    // their literal text in UTF-8.
    void MIFVersion(const bFloat& version);
    void Page_PageType(MIFKeyword type) { mPageType = type; }
    // On a page: a text rectangle of a body page or of another page; in AFrames: one placed in
    // the current frame (the first frame recorded for an id stays).
    void TextRect_ID(int id);
    // `negative`: the MIF wrote the Unique with a minus sign, which the id does not keep.
    void Para_Unique1(int unique, bool negative = false);
    void Para_PgfTag(const bString& tag);
    void Pgf_PgfTag(const bString& tag);
    // A Pgf inside a paragraph: a format the catalog lacks joins it (Pgf_End0), then the
    // paragraph's PgfFont catalog entry and the values change the current paragraph (Pgf_End).
    void Pgf_End0(const framePgfValues& values);
    void Pgf_End(const framePgfValues& values);
    // Ends the first body paragraph once one ends in body text.
    void Para_End3();
    // Where the line lies: in a body page's text rectangle, in one placed in an anchored frame
    // (whose frame becomes current), or in neither.
    void ParaLine_TextRectID(int id);
    // Before each piece of line content: the first of a paragraph fixes the element scope text
    // and marks the innermost element as holding content.
    void ParaLine_SetElementScope();
    // An anchored table: it becomes current with the tag and Unique recorded for it. Inside a
    // table, the table being read is kept as the enclosing table and comes back at
    // ParaLine_ATbl2, right after the ParaLine_ATbl1 hook.
    void ParaLine_ATbl0(int id);
    void ParaLine_ATbl2();
    // An in-line Font: a tag the catalog lacks joins it (Font_End0); the override of its values
    // is built and a link still open ends (Font_End1); after the Font_End2 hook the text run
    // takes the catalog entry of the tag with the override over it (Font_End3).
    void Font_End0(const frameFontValues& values);
    void Font_End1(const frameFontValues& values);
    void Font_End3(const bString& tag);
    // A paragraph's end closes a link still open.
    void Para_End1(bool empty, bool holds);
    void Marker_Unique(int unique) { mMarkerUnique = unique; }
    // The marker type name: the MIF name of the type number, or the name MTypeName gives.
    void Marker_MType(int type);
    void Marker_MTypeName(const bString& name) { mMarkerTypeName = name; }
    // Keeps the text and classifies hypertext and cross-reference markers; a new "Goto" link
    // first closes one still open.
    void Marker_MText(const bString& text);
    void XRef_Unique(int unique) { mXRefUnique = unique; }
    void Frame_ID(int id) { mFrameID = id; }
    void FNote_ID(int id);
    void XRefEnd_Begin() {}
    void TblTitleAndCellContent_End() {}
    // The element of the current frame, replacing what it had.
    void Frame_Element(const bString& tag, const bHashbStringbString& attributes);
    void Tbl_TblID(int id);
    // The first tag and the first Unique recorded for a table id stay.
    void Tbl_TblTag1(const bString& tag);
    void Tbl_Unique0(int unique);
    void Tbl_End2();
    // Blocks the record of the rest of the table being read, if one is kept: what was just read
    // is nothing a conversion can stand in for.
    void fBlockTableTail() {
        if (mTableTail != nullptr) {
            mTableTail->fBlock();
        }
    }
    void SetTblRowType(MIFToken token) {
        mRowGroup = token;
        if (mTableTail != nullptr) {
            mTableTail->group = token;
        }
    }
    void Notes_Begin() { mInNotes = true; }
    void Notes_End() { mInNotes = false; }
    void TextFlow_End2() { fClearParaUnique(); }
    void FNote_End2() { fClearParaUnique(); }
    void fClearParaUnique() {
        mParaUnique = 0;
        mParaUniqueNegative = false;
    }
    void ElementBegin_ETag(const bString& tag, const bHashbStringbString& attributes);
    // Merged into the current element attributes, the new values winning.
    void Element_Attrs(const bHashbStringbString& attributes);
    // The end of an element closes a link still open; the element is the innermost open one
    // of `tag`, which the hook of the end can find through fEndingElement.
    void ElementEnd_Begin0(const bString& tag);
    void ElementEnd_End(const bString& tag) { fPopElement(tag); }

    // The document's MIF encoding (MIFEncoding) and whether its literal text is UTF-8, which
    // decide how the reader decodes texts.
    const bString& aMIFEncoding() const { return mMIFEncoding; }
    bool aMIFTextUTF8() const { return mMIFTextUTF8; }

    // The outcome for the driver.
    bool aMifReady() const { return mMifReady; }
    const bString& aError() const { return mError; }

  protected:
    // Identity.
    vdtFileSet& mProject;
    // Null when the row is outside the project's file list.
    vdtFile* mDocument;
    bInt mIndex;
    bool mMifReady = true;
    bString mError;
    // The temporary folder as the constructor resolved it, for a pass that needs it again:
    // resolving it anew reads its status anew. Its status is out of date when the constructor
    // had to make it (mTempFolderMade).
    bFile mResolvedTemp;
    bool mTempFolderMade = false;

    // Reading context.
    MIFToken mContext = tkEndOfInput;
    MIFKeyword mPageType = kwNone;
    MIFToken mRowGroup = tkEndOfInput;

    // Location flags.
    bool mInBodyText = false;
    bool mInFrameText = false;
    bool mInNotes = false;
    bool mInTable = false;
    // The record of what the rest of the table being read leaves behind, while a pass keeps
    // one (from the table's Unique to its end): the base's steps add to it.
    frameTableTail* mTableTail = nullptr;
    // Whether the paragraph being read gave its Unique, and a tag the paragraph catalog knows:
    // one that did not takes over state the paragraph before it left (its format's
    // properties, its character state).
    bool mParaUniqueSeen = false;
    bool mParaFormatSeen = false;
    // Whether the paragraph's own Pgf added a format to the catalog whose indents follow the
    // current paragraph's (it gives one indent of the two).
    bool mParaFormatFromState = false;
    bool mFirstBodyParaPending = true;

    // Current ids.
    bInt mParaUnique;
    // The paragraph's Unique as the MIF wrote it had a minus sign: only messages show it.
    bool mParaUniqueNegative = false;
    bInt mMarkerUnique;
    bInt mXRefUnique;
    bInt mTblUnique;
    bInt mFrameID;
    bInt mTblID;
    bInt mTextRectID;
    bInt mFNoteID;
    bString mTblTag;
    // The table being read while a table anchored in one of its cells is current; 0 otherwise.
    bInt mEnclosingTblID;

    // Paragraph state. The current properties share their catalog entry until a Pgf inside
    // the paragraph changes them.
    bString mPgfTag;
    std::shared_ptr<const framePropertySet> mCurPgfProps;

    // Character state. The format name carries " + Override" when the Font changed
    // properties; the override name is that name while the Font statement closes.
    bString mCharFormatName;
    bString mOverrideName;
    std::shared_ptr<const framePropertySet> mCurFontProps;
    framePropertySet mOverrideProps;
    framePropertySet mPrevOverrideProps;
    bString mCurFontFamily;
    bString mCurFontEncoding;
    bString mCurCombinedFontName;

    // Document catalogs. A catalog entry is shared with the current maps that equal it, and
    // copied before it changes while shared.
    using FormatCatalog = bpTextMap<std::shared_ptr<framePropertySet>>;
    bHashbStringbString mColorCatalog;
    FormatCatalog mPgfCatalog;
    FormatCatalog mFontCatalog;

    // Marker state. Hypertext pending: a hypertext marker opened a link that no end has
    // closed yet.
    bString mMarkerTypeName;
    bString mMarkerText;
    bool mHypertextPending = false;

    // The document's MIF encoding and version (0 until read); MIF 8 and later write their
    // literal text in UTF-8.
    bString mMIFEncoding;
    bFloat mMIFVersion;
    bool mMIFTextUTF8 = false;

    // Element state. The four lists hold one entry per open element, outermost first.
    bSlistbString mElementTags;
    // The paragraph tag current when the element opened, then updated by every PgfTag.
    bSlistbString mElementScopes;
    // 0 when opened, 1 once the element received paragraph-line content.
    bSlistbInt mElementCounters;
    bSlistbHbSbS mElementAttributes;
    bString mInnermostElementTag;
    // The open element tags joined by ":", rebuilt at the first line content of a paragraph.
    bString mElementScopeText;
    // Cleared at each paragraph.
    bHashbStringbString mCurElementAttributes;
    bool mParaElementBegun = false;
    bool mTblElementBegun = false;
    bool mFNoteElementBegun = false;
    // Set at each paragraph start, consumed by the first content of its lines.
    bool mElementScopePending = false;
    // The tag of the element whose end is being read.
    bString mEndingElementTag;

    // Per-document maps.
    bHashbIntbString mFrameElementTags;
    bHashbIntbHbSbS mFrameElementAttributes;
    bHashbIntbString mTblTags;
    bHashbIntbInt mTblUniques;
    bHashbIntbInt mTextRectFrames;
    bSetbInt mBodyPageTextRects;
    bSetbInt mOtherPageTextRects;

  private:
    // A link still open ends here: the pass's Marker_End hook sees the type name "Hyper End"
    // ("Image Hyper End" in frame text).
    void fClosePendingHypertext();
    // Whether the project maps elements to paragraphs: the option is on and style set 0 has
    // no "BZElement" building block.
    bool fElementsForParagraphs() const;
    // The paragraph tag, and the open element's scope text with it.
    void fSetPgfTag(const bString& tag);

    // The catalog entry of a tag, made empty when missing; copied first while shared, so that
    // a current map sharing it keeps its values.
    static framePropertySet& sfEntryToChange(FormatCatalog& catalog, const bString& tag);
    static const std::shared_ptr<framePropertySet>* sfFind(const FormatCatalog& catalog,
                                                           const bString& tag);
    static void sfCatalogAsMaps(const FormatCatalog& formats, bHashbStringbHbSbS& catalog,
                                const TagSet* only);
    // The current font family, encoding and combined font name, from the text run's look-up.
    void fRefreshFontValues();
    // The properties of a paragraph that takes the tag: its catalog entry when there is one.
    void fSetPgfProperties(const bString& tag);
    // A new paragraph starts without a character format.
    void fClearCharacterState();
    // The value along the look-up chain of the text run (withFont) or of the paragraph.
    const bString& fCurProperty(frameProperty::Id id, bool withFont) const;

    // The table being read, kept while an anchored table is current.
    bool mAnchoredTblCurrent = false;
    bString mEnclosingTblTag;
    bInt mEnclosingTblUnique;
};
