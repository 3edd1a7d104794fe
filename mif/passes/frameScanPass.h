// frameScanPass: the inventory of one document before anything is converted. The reader's scan
// driver makes it for one document of the project; it reads the document's temporary MIF and
// fills two records that the document owns:
//
// - the scan results (vdtScan): the paragraph, character, marker, table and font names that the
//   document's body text really uses, the anchored frames it uses with their imported files and
//   facets, its conditions with their shown or hidden state, the cross-reference formats it uses
//   with their definitions, and the names of its body paragraphs in order;
// - a new scan record (frameScanInfo) in the document's run-time dictionary: where every
//   paragraph, frame, table, footnote and link target lies, which the conversion uses to resolve
//   links and place content.
//
// Body text is paragraph lines in a text rectangle of a body page. Master and reference pages
// are not inventoried; the content of anchored frames, tables and footnotes is recorded apart
// and counts only through the frame, table or footnote that holds it.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "document/vdtNameTypeList.h"
#include "passes/framePass.h"

class frameScanInfo;

class frameScanPass : public framePass {
  public:
    // Binds the pass to the document in row `index` and gives the document a new, empty scan
    // record in place of its previous one. With `applyConditions` the document's condition
    // settings decide which body text stands, as FrameMaker applies them to the MIF it writes:
    // a body paragraph whose content they hide all (text, characters, markers and
    // cross-references; none that anchors a frame, a table or a footnote, begins or ends an
    // element, or holds rubi or a variable left unexpanded) is left out of the record, so that
    // no page file starts at it.
    frameScanPass(vdtFileSet& project, int index, bool applyConditions = false);
    ~frameScanPass() override;

    // Empties the document's scan results, then makes its temporary MIF when it is missing.
    // False, with the error text of the MIF's making, when there is no MIF to read.
    bool fSetup() override;
    // Hands the inventory over to the document, brings the project in line with it and merges
    // the document's mappings and conditions into the project's defaults document.
    bool fCleanup() override;
    // The document's temporary MIF.
    const bFile& FileToScan() override;

    void Para_Unique2(int unique) override;
    void Para_PgfNumString(const bString&) override {}
    void Para_End2() override;
    void Condition_End(const bString& tag, MIFKeyword state) override;
    void Document_DShowAllConditions(MIFKeyword setting) override {
        mShowsAllConditions = setting == kwYes;
    }
    void ParaLine_String(const bString&) override { fBodyText(); }
    void ParaLine_Char(MIFKeyword, const bString&) override { fBodyText(); }
    void ParaLine_AFrame(int frameId) override;
    void ParaLine_ATbl1(int tableId) override;
    void ParaLine_FNote(int footnoteId) override;
    void ParaLine_End() override;
    void Font_End2() override;
    void Frame_Unique(int frameId, int unique) override;
    void Frame_End(int frameId, bool hasObjects, MIFKeyword, MIFKeyword) override;
    void TblCatalog_TblTag(const bString&) override {}
    void TblCatalog_TblAlignment(MIFKeyword) override {}
    void Tbl_Unique() override;
    void Tbl_TblAlignment(MIFKeyword) override { fBlockTableTail(); }
    void Tbl_End() override;
    // The rows and cells of a table, which only its record of what they leave behind keeps.
    void Row_Begin() override;
    void Row_End() override;
    void TblTitleContent_Begin() override {}
    void TblTitleContent_End() override {}
    void CellContent_Begin() override;
    void CellContent_End(int columns, int rows) override;
    void ImportObject_ShapeRect(int, const bFloat&, const bFloat&) override {}
    void ImportObject_ImportObFileDI(const bString& path, int frameId, int unique) override;
    void ImportObject_BitMapDpi(int, int) override {}
    void ImportObject_RasterDpi(int, const bFloat&) override {}
    void ImportObject_ImportObFile(const bString&, int) override {}
    void ImportImageDump_Begin() override;
    void ImportImageDump_Data(const bString&) override {}
    void ImportImageDump_End() override {}
    void RAZImportPSFile(const bString&, int) override {}
    void Marker_End() override;
    void BookComponent_FileName(const bString&) override {}
    void BookComponent_DeriveType(MIFKeyword) override {}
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
    void ShapeRect(int, const bFloat&, const bFloat&) override {}
    void Tbl_TblColumnWidth(const bFloat&) override {}
    void Element_Attribute(const bString& name, const bString& value) override;
    void Element_Unique(int unique) override;
    void TextRect_ShapeRect(int textRectId, const bFloat& x, const bFloat& y, const bFloat& width,
                            const bFloat& height) override;
    void ElementDef_End(const bString& tag, const bHashbStringbString& attributeDefinitions,
                        const bString&) override;
    void ElementBegin_End() override { mParaHoldsMore = true; }
    void ElementEnd_Begin(MIFToken) override { mParaHoldsMore = true; }
    void ObjectAttribute_End(const bString&, const bString&) override {}
    void RubiComposite_End(const bString&, const bString&) override;
    void Variable_Unexpanded(const bString&) override { mParaHoldsMore = true; }

    // Every table's record of what its rest leaves behind is kept in the scan record.
    frameTableTail* fTableTailFor(int unique) override;
    // A paragraph ends: one that did not start afresh takes over what the paragraph read before
    // it left, which a table passed over would not have left. When what it takes over can
    // reach a page (its text can, or a format it adds depends on it), the records of the tables
    // read since the last paragraph outside a table that did start afresh are blocked; else it
    // hands it on to the next paragraph, which is judged in turn.
    void fAwaitAfreshParagraph();

    // The frame record of a frame id, made with the Unique as its name when the id has none.
    void fAddFrame(int frameId, int unique);
    // Appends to the frame record's imported files or facets; nothing without a record.
    void fAddImportedFile(const bFile& file, int frameId);
    void fAddImportedFacet(int frameId, const bString& facet);
    // A link target in the text of the current frame, table or footnote. In frames and tables a
    // target met before its paragraph's Unique waits for the paragraph's end.
    void fAddFrameTag(const bString& link, int paragraph);
    void fAddTblTag(const bString& link, int paragraph);
    void fAddFNoteTag(const bString& link, int paragraph);
    // Records the paragraph's own target under its frame, table or footnote (see
    // frameScanInfo::OwnTableTargets).
    void fAddOwnTarget(bHashbIntbHbSbI& maps, std::vector<std::pair<int, int>>& own,
                       const bInt& holder, int paragraph);

    // The use test: the ids of `ids` (frame or table id to Unique) that body text uses, which
    // are those anchored in body text or notes, and those sitting, through any depth of
    // tables, in a table that is. Nothing counts through an anchored frame.
    void fReconcileAFramesOrATables(bool frames, const bHashbIntbInt& ids,
                                    std::set<int>& used) const;
    // The names of every table that body text uses, from names by table id.
    void fReconcileTagsInTables(const bHashbIntbSetbString& namesByTable, bSetbString& names) const;

    // The scan record being filled; null when the row is outside the project's file list.
    const frameScanInfo* aScanInfo() const { return mScanInfo; }
    // Whether the document displays all its conditional text (DShowAllConditions Yes): then
    // the text of its hidden conditions stands in its flows like any other.
    bool aShowsAllConditions() const { return mShowsAllConditions; }

  private:
    // Ends the current text's conditions. They are only kept with the settings applied, and an
    // empty set is left as it is: emptying one still costs a walk.
    void fClearTextConditions() {
        if (!mTextConditions.isEmpty()) {
            mTextConditions.clearAndDestroy();
        }
    }
    // Records a body paragraph with its Unique and scope; one whose Unique was recorded before
    // is logged (4119) and left out.
    void fRecordBodyParagraph(int unique, const bString& scope);
    // Notes a piece of the current paragraph's content for its condition test.
    void fBodyText() {
        if (mApplyConditions && mDocument != nullptr && fInBodyText()) {
            (mDocument->fShowsText(mTextConditions) ? mParaTextShown : mParaTextHidden) = true;
        }
    }
    // Where a statement lies. Body and frame text are lines of a text flow; the text of a
    // footnote counts as notes even where its lines carry no text rectangle of their own, so
    // that a footnote never joins the body paragraphs.
    bool fInBodyText() const;
    bool fInFrameText() const;
    bool fInNotes() const { return mInNotes; }
    bool fInTable() const { return mInTable; }
    // Registers a link string at the first location that holds, in the order body text, frame
    // text, table, notes; elsewhere it is not recorded.
    void fRegisterLink(const bString& link);
    // Adds the links that waited for the paragraph's Unique, through `add`.
    void fAddPendingLinks(const bSlistbString& pending,
                          void (frameScanPass::*add)(const bString&, int), int unique);
    // The character name and font family of the current text run join the names of the body
    // and footnotes, else of the current table.
    void fCollectRun();
    // Adds a name to one of the document's scanned sets when it is missing.
    void fAddMarkerName(const char* name);
    // The key of a frame ('A') or table ('T') id among the containers.
    static bString sfContainerKey(char kind, int id);
    // The anchored frame or table sits in the current frame's text, or in the table `table`.
    void fAddContainer(char kind, int id, const bInt& table);
    // Whether a table or frame counts for body text by the containers it sits in.
    bool fUsedThroughContainers(const bString& key) const;

    // The cleanup's steps.
    void fMoveNames();
    void fMoveConditionsAndFormats();
    void fMoveFramesAndTables();
    void fMergeIntoDefaults();

    bString mXRefSrcTag;
    bHashbIntbInt mFNoteStarts;
    bInt mCurFNoteID;
    bInt mCurFNoteStart;
    bSetbString mScannedParaNames;
    bSetbString mScannedCharNames;
    bSetbString mScannedFontFamilies;
    bSetbString mUsedConditionTags;
    bHashbStringbInt mConditionCatalog;
    bool mShowsAllConditions = false;
    // With the condition settings applied: the condition tags of the current text, and what the
    // current paragraph held.
    const bool mApplyConditions;
    bSetbString mTextConditions;
    bool mParaTextShown = false;
    bool mParaTextHidden = false;
    bool mParaHoldsMore = false;
    // By frame id, in id order.
    std::map<int, std::unique_ptr<vdtNameTypeList>> mFrameRecords;
    bHashbIntbSetbString mTblParaNames;
    bHashbIntbSetbString mTblCharNames;
    bHashbIntbSetbString mTblFontFamilies;
    // The names collected last and where they went: the body and footnotes, else the table.
    // Those sets only grow while the document is read, so names that repeat the last ones at
    // the same place add nothing; most runs, and most paragraphs of a table or of the body, do.
    struct CollectedNames {
        // True when `name` and `family` are the last ones collected at this place; otherwise
        // they become the last ones and the caller collects them.
        bool fRepeats(bool inBody, int table, const bString& name, const bString& family);
        bool valid = false;
        bool inBody = false;
        int table = 0;
        bString name;
        bString family;
    };
    // A run's character format and font family; a paragraph's name (with no family).
    CollectedNames mLastRun;
    CollectedNames mLastParaName;
    bHashbStringbString mXRefFormats;
    bSetbString mUsedXRefFormats;
    bSlistbString mPendingTblLinks;
    // The records of the tables read since the last paragraph outside a table that started
    // afresh (fAwaitAfreshParagraph), and the chain they list their dependents in (-1: none).
    std::vector<frameTableTail*> mTailsAwaiting;
    int mTailChain = -1;
    bSlistbString mPendingFrameLinks;
    // Owned by the document's run-time dictionary.
    frameScanInfo* mScanInfo = nullptr;
    // What FileToScan answers without a document.
    bFile mNoFile;
};
