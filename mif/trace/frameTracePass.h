// frameTracePass: a pass that records every call it receives, one line per call, for the
// reader's tests and for looking at what the reader delivers. It is no part of the MIF library.
//
// A line is the operation's name, then each argument preceded by a tab: an integer, keyword or
// token in decimal; a bool as 0 or 1; a float with six decimals; a file as its absolute path; a
// text escaped (see sfEscape); a set of texts as its elements sorted by bytes, each escaped,
// joined by "|"; a map of texts as "name=value" pairs sorted by name, joined by "|", where
// inside set elements, names and values "|" is written \x7c and "=" \x3d.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "passes/framePass.h"

class frameTracePass : public framePass {
  public:
    // `file` is what FileToScan answers. Lines go to `out` when one is given, each ending in a
    // line feed; otherwise they are kept in aLines().
    frameTracePass(vdtFileSet& project, int index, const bFile& file, std::ostream* out = nullptr);

    // After each hook's line, a line of two blanks and the reading state: the context token,
    // the ids and flags of where the reader stands, the paragraph, scope, character format,
    // element and marker type names, the UTF-8 flag; after Para_End2 and Font_End2 also the
    // current paragraph and character properties.
    void fSetShowState(bool on) { mShowState = on; }
    // Takes the bytes of every facet other than an SVG facet, to show what the reader decodes.
    void fSetTakeFacets(bool on) { mTakeFacets = on; }
    // After the fCleanup line: the colour, paragraph and character format catalogs sorted by
    // tag, the MIF encoding and version, and the text rectangles of body and other pages.
    void fSetShowCatalogs(bool on) { mShowCatalogs = on; }

    // ParaLine_String lines end with the text converted to `charset` as the conversion pass
    // converts document text, without a character map or font (none when empty).
    void fSetCharset(const bString& charset) { mCharset = charset; }

    const std::vector<std::string>& aLines() const { return mLines; }
    void fClearLines() { mLines.clear(); }

    // Backslash as \\, tab \t, line feed \n, carriage return \r, any other byte below 0x20 or
    // above 0x7E as \x and two lower-case hexadecimal digits.
    static std::string sfEscape(std::string_view text);

    bool fSetup() override;
    bool fCleanup() override;
    const bFile& FileToScan() override;

    void Para_Unique2(int unique) override;
    void Para_PgfNumString(const bString& text) override;
    void Para_End2() override;
    void Condition_End(const bString& tag, MIFKeyword state) override;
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
    // Names every other facet; takes its bytes when fSetTakeFacets asked for them.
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
    void Variable_Unexpanded(const bString& name) override;

  private:
    bString mCharset;

    // The argument forms of a line.
    static void sfPut(std::string& line, int value);
    static void sfPut(std::string& line, bool value);
    static void sfPut(std::string& line, const bFloat& value);
    static void sfPut(std::string& line, const bString& text);
    static void sfPut(std::string& line, const bFile& file);
    static void sfPut(std::string& line, const bSetbString& texts);
    static void sfPut(std::string& line, const bHashbStringbString& map);

    template <class... Args>
    static std::string sfLine(const char* operation, const Args&... args) {
        std::string line(operation);
        ((line += '\t', sfPut(line, args)), ...);
        return line;
    }
    // A hook's line, and the state after it when asked for.
    template <class... Args>
    void fTrace(const char* operation, const Args&... args) {
        fEmit(sfLine(operation, args...));
        if (mShowState) {
            fEmitState();
        }
    }
    void fEmit(std::string line);
    void fEmitState();
    // The line of a property map, after Para_End2 or Font_End2 when the state is shown.
    void fEmitProps(const char* name, const bHashbStringbString& props);
    // Both property lines, when the state is shown.
    void fEmitCurrentProps();
    void fEmitCatalogs();

    bFile mFile;
    std::ostream* mOut;
    std::vector<std::string> mLines;
    bool mTakeFacets = false;
    bool mShowState = false;
    bool mShowCatalogs = false;
};
