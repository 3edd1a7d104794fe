// frameBookPass: the pass that lists the component files of a FrameMaker book, for adding a book
// to a project. It has the book made into MIF, takes each BookComponent's file into the caller's
// list (each file once, in the order of its first appearance) and, at the end, applies the
// project's two book options: drop the front matter, and put the table of contents first and
// the index last.
#pragma once

#include "bTypedContainers.h"
#include "files/bFile.h"
#include "files/bFileContainers.h"
#include "passes/framePass.h"

class frameBookPass : public framePass {
  public:
    // The derive types the pass keeps, by component file.
    static constexpr const char* DeriveTOC = "TOC";
    static constexpr const char* DeriveIDX = "IDX";

    // A pass over document row 0 of `project` for the book `book`; `components` is the caller's
    // list, filled and reordered in place, and must outlive the pass.
    frameBookPass(vdtFileSet& project, const bFile& book, bSlistbFile& components);
    // Removes the book's MIF when a failed or cancelled read left it: it is the pass's own work
    // file, which nothing else names.
    ~frameBookPass() override;

    // Makes the book's MIF: a writable book directly; a read-only one through a private copy in
    // the project's temporary folder, which is gone again when this returns. Returns MIF ready;
    // false with the error text when no MIF could be made.
    bool fSetup() override;
    // Removes the book's MIF, then drops the front matter (option BookRemoveFrontMatter) and
    // moves the table of contents and the index (option BookReorderTOCIX), in that order.
    // Always true.
    bool fCleanup() override;
    // The book's MIF.
    const bFile& FileToScan() override { return mBookMif; }

    // A component's file, from the device-independent path in `name`: relative to the book's
    // MIF when the book was made into MIF directly, relative to the book otherwise. Listed
    // unless an equal file is listed already; an empty name lists nothing and leaves no current
    // component.
    void BookComponent_FileName(const bString& name) override;
    // TOC and IDX are recorded for the current component; an existing record stays, and other
    // types are ignored.
    void BookComponent_DeriveType(MIFKeyword type) override;

    // A book has none of the statements of a document's content: these hooks do nothing.
    void Para_Unique2(int) override {}
    void Para_PgfNumString(const bString&) override {}
    void Para_End2() override {}
    void Condition_End(const bString&, MIFKeyword) override {}
    void Document_DShowAllConditions(MIFKeyword) override {}
    void ParaLine_String(const bString&) override {}
    void ParaLine_Char(MIFKeyword, const bString&) override {}
    void ParaLine_AFrame(int) override {}
    void ParaLine_ATbl1(int) override {}
    void ParaLine_FNote(int) override {}
    void ParaLine_End() override {}
    void Font_End2() override {}
    void Frame_Unique(int, int) override {}
    void Frame_End(int, bool, MIFKeyword, MIFKeyword) override {}
    void TblCatalog_TblTag(const bString&) override {}
    void TblCatalog_TblAlignment(MIFKeyword) override {}
    void Tbl_Unique() override {}
    void Tbl_TblAlignment(MIFKeyword) override {}
    void Tbl_End() override {}
    void Row_Begin() override {}
    void Row_End() override {}
    void TblTitleContent_Begin() override {}
    void TblTitleContent_End() override {}
    void CellContent_Begin() override {}
    void CellContent_End(int, int) override {}
    void ImportObject_ShapeRect(int, const bFloat&, const bFloat&) override {}
    void ImportObject_ImportObFileDI(const bString&, int, int) override {}
    void ImportObject_BitMapDpi(int, int) override {}
    void ImportObject_RasterDpi(int, const bFloat&) override {}
    void ImportObject_ImportObFile(const bString&, int) override {}
    void ImportImageDump_Begin() override {}
    void ImportImageDump_Data(const bString&) override {}
    void ImportImageDump_End() override {}
    void RAZImportPSFile(const bString&, int) override {}
    void Marker_End() override {}
    void Conditional_End(const bSetbString&) override {}
    void Unconditional() override {}
    void XRefFormat_End(const bString&, const bString&) override {}
    void XRef_XRefName(const bString&) override {}
    void XRef_XRefSrcText(const bString&) override {}
    void XRef_XRefSrcFile(const bString&) override {}
    void XRef_End() override {}
    void XRefEnd() override {}
    void TextFlow_End() override {}
    void Notes_Begin2() override {}
    void FNote_Begin(int) override {}
    void FNote_End() override {}
    void Tbl_TblTag2() override {}
    void ShapeRect(int, const bFloat&, const bFloat&) override {}
    void Tbl_TblColumnWidth(const bFloat&) override {}
    void Element_Attribute(const bString&, const bString&) override {}
    void Element_Unique(int) override {}
    void TextRect_ShapeRect(int, const bFloat&, const bFloat&, const bFloat&,
                            const bFloat&) override {}
    void ElementDef_End(const bString&, const bHashbStringbString&, const bString&) override {}
    void ElementBegin_End() override {}
    void ElementEnd_Begin(MIFToken) override {}
    void ObjectAttribute_End(const bString&, const bString&) override {}
    void RubiComposite_End(const bString&, const bString&) override {}
    void Variable_Unexpanded(const bString&) override {}

  private:
    // The book made into MIF through a private copy in the temporary folder, for a book the
    // user may not write; the copy is removed whatever the outcome.
    bool fMakeMifOfCopy();
    // Removes the book's MIF once; never the book itself, never a value without a path.
    void fRemoveBookMif();
    // The recorded derive type of the component, or null.
    const bString* fDeriveType(const bFile& component) const;
    // Drops the plain components in front of the first table of contents.
    void fRemoveFrontMatter();
    // The first table of contents goes to the front, the first index to the end.
    void fReorderTOCIX();

    bSlistbFile& mComponents;
    bFile mBook;
    bFile mBookMif;
    // The file of the BookComponent being read; without a path while there is none.
    bFile mCurrentComponent;
    bHashbFilebString mDeriveTypes;
    // Whether fSetup made the MIF from the book itself, which decides what component paths are
    // relative to.
    bool mBookWritable = false;
};
