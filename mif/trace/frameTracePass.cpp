/*
 * Turns a pass over a MIF file into lines of text, so that two runs can be compared. The callbacks
 * hand their name and arguments to fTrace, and the sfPut overloads define how each kind of value
 * is written. fEmit is where finished lines go, either to the stream or into mLines. Sets, maps
 * and catalogs are sorted before they are written, because the order of a hash is not fixed.
 * Paragraph and font ends can add the current properties, and fCleanup can add the catalogs the
 * pass has gathered.
 */
#include "frameTracePass.h"

#include <algorithm>
#include <utility>

#include "bEscapedText.h"
#include "frameApp.h"

// `out` may be null, in which case fEmit collects the lines in mLines. A stream given here has to
// outlive the pass.
frameTracePass::frameTracePass(vdtFileSet& project, int index, const bFile& file, std::ostream* out)
    : framePass(project, index), mFile(file), mOut(out) {}

namespace {

// The common escapes, then the bytes from 0x80, which the common form keeps as they are, and
// inside sets and maps the separators "|" and "=".
std::string escaped(std::string_view text, bool member) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char c : bEscapedText(text)) {
        // Plain char may be signed. Bytes from 0x80 would then be negative, fail the comparison
        // below and give a negative index into kHex.
        const auto byte = static_cast<unsigned char>(c);
        // The limit takes in 0x7F too, the one control character that lies above the printable
        // ASCII range.
        if (byte > 0x7E || (member && (c == '|' || c == '='))) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

// For the elements of sets and for both halves of a map entry, where a bare "|" or "=" would read
// as a separator.
std::string escapeMember(std::string_view text) {
    return escaped(text, true);
}

// Puts the separator between items and not after the last one. An empty list leaves the line as it
// is.
void join(std::string& line, const std::vector<std::string>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            line += '|';
        }
        line += items[i];
    }
}

}  // namespace

// For values that stand alone in a field: "|" and "=" separate nothing there and stay readable.
std::string frameTracePass::sfEscape(std::string_view text) {
    return escaped(text, false);
}

void frameTracePass::sfPut(std::string& line, int value) {
    line += std::to_string(value);
}

// Without this overload a bool would go to the int one by promotion; here it is written directly
// as 1 or 0.
void frameTracePass::sfPut(std::string& line, bool value) {
    line += value ? '1' : '0';
}

void frameTracePass::sfPut(std::string& line, const bFloat& value) {
    bString text;
    line += value.fAsString(text).view();
}

void frameTracePass::sfPut(std::string& line, const bString& text) {
    line += sfEscape(text.view());
}

// Writes the absolute path, so a trace depends on the folder the file lies in.
void frameTracePass::sfPut(std::string& line, const bFile& file) {
    line += sfEscape(file.aAbsPath().view());
}

void frameTracePass::sfPut(std::string& line, const bSetbString& texts) {
    // Sorted by their bytes before escaping, which would change the order.
    std::vector<std::string> items;
    // The iterator wants a set it could change, hence the cast. The walk just reads, and ends when
    // it returns null.
    bSetbStringIter walk(const_cast<bSetbString&>(texts));
    while (const auto* text = static_cast<const bString*>(walk())) {
        items.emplace_back(text->view());
    }
    // Take the items "a" and "|". By their bytes, 0x61 comes before 0x7C; once escaped, "|" begins
    // with a backslash, 0x5C, and would come first.
    std::sort(items.begin(), items.end());
    for (std::string& item : items) {
        item = escapeMember(item);
    }
    join(line, items);
}

void frameTracePass::sfPut(std::string& line, const bHashbStringbString& map) {
    // Sorted by the bytes of the names before escaping, which would change the order.
    std::vector<std::pair<std::string, std::string>> pairs;
    bHashbStringbStringIter walk(const_cast<bHashbStringbString&>(map));
    while (const auto* name = static_cast<const bString*>(walk())) {
        // walk.value() belongs to the name the walk has just returned, so both are copied before
        // the next step.
        pairs.emplace_back(std::string(name->view()),
                           std::string(static_cast<const bString*>(walk.value())->view()));
    }
    std::sort(pairs.begin(), pairs.end());
    std::vector<std::string> items;
    for (const auto& [name, value] : pairs) {
        // A "=" inside a name is written as "\x3d", so the first bare "=" of an entry is the one
        // that ends its name.
        items.push_back(escapeMember(name) + "=" + escapeMember(value));
    }
    join(line, items);
}

// Takes the line by value so that it can be moved into mLines. The newline is added just for the
// stream; collected lines have none.
void frameTracePass::fEmit(std::string line) {
    if (mOut != nullptr) {
        *mOut << line << '\n';
    } else {
        mLines.push_back(std::move(line));
    }
}

// Builds one indented line of name=value fields with tabs between them, such as ctx=1, then u=12,
// then tbl=0. Names are written as they are, and text values go through sfEscape.
void frameTracePass::fEmitState() {
    std::string line = "  ";
    auto field = [&line](const char* name, std::string_view value) {
        // The line starts with two spaces, so a length above 2 means that a field already stands
        // there and a tab is needed. Changing the indent means changing this number.
        if (line.size() > 2) {
            line += '\t';
        }
        line += name;
        line += '=';
        line += value;
    };
    // A bool passed to this becomes 0 or 1 through its conversion to int.
    auto number = [&field](const char* name, int value) { field(name, std::to_string(value)); };
    auto text = [&field](const char* name, const bString& value) {
        field(name, sfEscape(value.view()));
    };
    // The order of these calls is the order of the fields. Moving one changes each state line and
    // makes it differ from earlier traces.
    number("ctx", mContext);
    number("u", mParaUnique.aValue());
    number("tbl", mTblID.aValue());
    text("ttag", mTblTag);
    number("frame", mFrameID.aValue());
    number("tr", mTextRectID.aValue());
    number("fn", mFNoteID.aValue());
    number("body", mInBodyText);
    number("ftext", mInFrameText);
    number("notes", mInNotes);
    number("intable", mInTable);
    text("pgf", CurPgfTag());
    text("scope", CurParaScopeTag());
    text("char", mCharFormatName);
    text("elem", mInnermostElementTag);
    text("mtype", mMarkerTypeName);
    number("utf8", mMIFTextUTF8);
    fEmit(std::move(line));
}

// Called at the end of a paragraph and of a font, and does nothing unless mShowState is set.
void frameTracePass::fEmitCurrentProps() {
    if (!mShowState) {
        return;
    }
    bHashbStringbString props;
    fCurPgfProps(props);
    fEmitProps("pgfprops", props);
    // The hash that held the paragraph properties is used again here, so their line has to be
    // written before this call.
    fCurFontProps(props);
    fEmitProps("charprops", props);
}

// Writes two spaces, the name, a tab and then the sorted map. Properties A=1 and B=2 under
// "pgfprops" give a line ending in "A=1|B=2".
void frameTracePass::fEmitProps(const char* name, const bHashbStringbString& props) {
    std::string line = "  ";
    line += name;
    line += '\t';
    sfPut(line, props);
    fEmit(std::move(line));
}

// Writes colours, paragraph formats, font formats, encoding, version and text rectangles in that
// fixed order. Each group is sorted, so equal catalogs give equal lines however their hashes are
// laid out.
void frameTracePass::fEmitCatalogs() {
    std::vector<std::pair<std::string, std::string>> colours;
    bHashbStringbStringIter walk(mColorCatalog);
    while (const auto* tag = static_cast<const bString*>(walk())) {
        // Copies tag and value out of the hash, because the pairs have to be sorted before the
        // first line is written.
        colours.emplace_back(std::string(tag->view()),
                             std::string(static_cast<const bString*>(walk.value())->view()));
    }
    std::sort(colours.begin(), colours.end());
    for (const auto& [tag, value] : colours) {
        fEmit(sfLine("color", bString(tag), bString(value)));
    }
    const std::pair<const char*, const FormatCatalog*> catalogs[] = {{"pgf", &mPgfCatalog},
                                                                     {"font", &mFontCatalog}};
    for (const auto& [name, catalog] : catalogs) {
        std::vector<std::string> tags;
        for (const auto& entry : *catalog) {
            tags.push_back(entry.first);
        }
        std::sort(tags.begin(), tags.end());
        for (const std::string& tag : tags) {
            bHashbStringbString props;
            // The tag was read from this same catalog, and nothing is removed in between, so
            // find() has a match and its result needs no check.
            catalog->find(tag)->second->fAsMap(props);
            fEmit(sfLine(name, bString(tag), props));
        }
    }
    fEmit(sfLine("encoding", mMIFEncoding));
    // The UTF-8 flag is a further field on the version line, set off by a tab.
    fEmit(sfLine("version", mMIFVersion) + (mMIFTextUTF8 ? "\tutf8=1" : "\tutf8=0"));
    const std::pair<const char*, const bSetbInt*> rects[] = {{"bodyrects", &mBodyPageTextRects},
                                                             {"otherrects", &mOtherPageTextRects}};
    for (const auto& [name, set] : rects) {
        std::vector<int> ids;
        bSetbIntIter ids_walk(const_cast<bSetbInt&>(*set));
        while (const auto* id = static_cast<const bInt*>(ids_walk())) {
            ids.push_back(id->aValue());
        }
        // Sorted as numbers, so 9 comes before 10, which sorting them as text would reverse.
        std::sort(ids.begin(), ids.end());
        std::string line = name;
        line += '\t';
        // The ids are separated by spaces. An empty set still gives a line, with just the name and
        // the tab.
        for (std::size_t i = 0; i < ids.size(); ++i) {
            line += i > 0 ? " " : "";
            line += std::to_string(ids[i]);
        }
        fEmit(std::move(line));
    }
}

bool frameTracePass::fSetup() {
    fEmit("fSetup");
    return true;
}

bool frameTracePass::fCleanup() {
    fEmit("fCleanup");
    // The catalogs are written here and not in fSetup, because the pass fills them while it reads.
    // Their lines follow the "fCleanup" line.
    if (mShowCatalogs) {
        fEmitCatalogs();
    }
    return true;
}

const bFile& frameTracePass::FileToScan() {
    fEmit("FileToScan");
    return mFile;
}

void frameTracePass::Para_Unique2(int unique) {
    fTrace("Para_Unique2", unique);
}

void frameTracePass::Para_PgfNumString(const bString& text) {
    fTrace("Para_PgfNumString", text);
}

void frameTracePass::Para_End2() {
    fTrace("Para_End2");
    // Comes after the trace line, so that the indented property lines stand below the callback
    // they belong to.
    fEmitCurrentProps();
}

void frameTracePass::Condition_End(const bString& tag, MIFKeyword state) {
    fTrace("Condition_End", tag, state);
}

void frameTracePass::Document_DShowAllConditions(MIFKeyword setting) {
    fTrace("Document_DShowAllConditions", setting);
}

// Without a charset the line carries the text as the pass delivered it. With one it carries that
// text and, after it, the converted form, so a conversion can be checked against its source.
void frameTracePass::ParaLine_String(const bString& text) {
    if (mCharset.isNull()) {
        fTrace("ParaLine_String", text);
        return;
    }
    // MIF 8 and later write their text in UTF-8; older MIF in its MIF encoding, or in the
    // encoding of the current font.
    const bHashbIntbString noMap;
    bString converted;
    // The choice depends on the MIF being read, not on mCharset: both branches convert to mCharset
    // and differ in what they take as the source encoding.
    if (aMIFTextUTF8()) {
        frameAppInfo().fConvertMIF8ToCharset(text, bString(), mCharset, noMap, false, nullptr,
                                             converted);
    } else {
        // Asked for at each string, since the font can change within a paragraph. The MIF 8 branch
        // does not need it.
        bString fontEncoding;
        fGetCurFontProperty(bString("fencoding"), fontEncoding);
        frameAppInfo().fConvertMIFToCharset(text, bString(), false, aMIFEncoding(), fontEncoding,
                                            mCharset, noMap, false, nullptr, converted);
    }
    fTrace("ParaLine_String", text, converted);
}

void frameTracePass::ParaLine_Char(MIFKeyword character, const bString& text) {
    fTrace("ParaLine_Char", character, text);
}

void frameTracePass::ParaLine_AFrame(int frameId) {
    fTrace("ParaLine_AFrame", frameId);
}

void frameTracePass::ParaLine_ATbl1(int tableId) {
    fTrace("ParaLine_ATbl1", tableId);
}

void frameTracePass::ParaLine_FNote(int footnoteId) {
    fTrace("ParaLine_FNote", footnoteId);
}

void frameTracePass::ParaLine_End() {
    fTrace("ParaLine_End");
}

void frameTracePass::Font_End2() {
    fTrace("Font_End2");
    fEmitCurrentProps();
}

void frameTracePass::Frame_Unique(int frameId, int unique) {
    fTrace("Frame_Unique", frameId, unique);
}

void frameTracePass::Frame_End(int frameId, bool hasObjects, MIFKeyword frameType,
                               MIFKeyword anchorAlign) {
    fTrace("Frame_End", frameId, hasObjects, frameType, anchorAlign);
}

void frameTracePass::TblCatalog_TblTag(const bString& tag) {
    fTrace("TblCatalog_TblTag", tag);
}

void frameTracePass::TblCatalog_TblAlignment(MIFKeyword alignment) {
    fTrace("TblCatalog_TblAlignment", alignment);
}

void frameTracePass::Tbl_Unique() {
    fTrace("Tbl_Unique");
}

void frameTracePass::Tbl_TblAlignment(MIFKeyword alignment) {
    fTrace("Tbl_TblAlignment", alignment);
}

void frameTracePass::Tbl_End() {
    fTrace("Tbl_End");
}

void frameTracePass::Row_Begin() {
    fTrace("Row_Begin");
}

void frameTracePass::Row_End() {
    fTrace("Row_End");
}

void frameTracePass::TblTitleContent_Begin() {
    fTrace("TblTitleContent_Begin");
}

void frameTracePass::TblTitleContent_End() {
    fTrace("TblTitleContent_End");
}

void frameTracePass::CellContent_Begin() {
    fTrace("CellContent_Begin");
}

// Columns come before rows. Both are plain ints, so a swap would compile and show up just in the
// trace.
void frameTracePass::CellContent_End(int columns, int rows) {
    fTrace("CellContent_End", columns, rows);
}

void frameTracePass::ImportObject_ShapeRect(int frameId, const bFloat& width,
                                            const bFloat& height) {
    fTrace("ImportObject_ShapeRect", frameId, width, height);
}

void frameTracePass::ImportObject_ImportObFileDI(const bString& path, int frameId, int unique) {
    fTrace("ImportObject_ImportObFileDI", path, frameId, unique);
}

void frameTracePass::ImportObject_BitMapDpi(int frameId, int dpi) {
    fTrace("ImportObject_BitMapDpi", frameId, dpi);
}

void frameTracePass::ImportObject_RasterDpi(int frameId, const bFloat& dpi) {
    fTrace("ImportObject_RasterDpi", frameId, dpi);
}

void frameTracePass::ImportObject_ImportObFile(const bString& path, int frameId) {
    fTrace("ImportObject_ImportObFile", path, frameId);
}

void frameTracePass::ImportImageDump_Begin() {
    fTrace("ImportImageDump_Begin");
}

void frameTracePass::ImportImageDump_Data(const bString& data) {
    fTrace("ImportImageDump_Data", data);
}

void frameTracePass::ImportImageDump_End() {
    fTrace("ImportImageDump_End");
}

// The result is the mTakeFacets setting, whatever the name of the facet. The call is traced in
// both cases, so a refused facet still leaves its line.
bool frameTracePass::ImportFacetDump_Begin(const bString& facet) {
    fTrace("ImportFacetDump_Begin", facet);
    return mTakeFacets;
}

void frameTracePass::ImportFacetDump_Data(const bString& data) {
    fTrace("ImportFacetDump_Data", data);
}

void frameTracePass::ImportFacetDump_End() {
    fTrace("ImportFacetDump_End");
}

void frameTracePass::RAZImportPSFile(const bString& path, int frameId) {
    fTrace("RAZImportPSFile", path, frameId);
}

void frameTracePass::Marker_End() {
    fTrace("Marker_End");
}

void frameTracePass::BookComponent_FileName(const bString& name) {
    fTrace("BookComponent_FileName", name);
}

void frameTracePass::BookComponent_DeriveType(MIFKeyword type) {
    fTrace("BookComponent_DeriveType", type);
}

void frameTracePass::Conditional_End(const bSetbString& tags) {
    fTrace("Conditional_End", tags);
}

void frameTracePass::Unconditional() {
    fTrace("Unconditional");
}

void frameTracePass::XRefFormat_End(const bString& name, const bString& definition) {
    fTrace("XRefFormat_End", name, definition);
}

void frameTracePass::XRef_XRefName(const bString& name) {
    fTrace("XRef_XRefName", name);
}

void frameTracePass::XRef_XRefSrcText(const bString& text) {
    fTrace("XRef_XRefSrcText", text);
}

void frameTracePass::XRef_XRefSrcFile(const bString& file) {
    fTrace("XRef_XRefSrcFile", file);
}

void frameTracePass::XRef_End() {
    fTrace("XRef_End");
}

// A different callback from XRef_End above. In the trace the underscore is all that tells the two
// apart, so the strings have to match the method names exactly.
void frameTracePass::XRefEnd() {
    fTrace("XRefEnd");
}

void frameTracePass::TextFlow_End() {
    fTrace("TextFlow_End");
}

void frameTracePass::Notes_Begin2() {
    fTrace("Notes_Begin2");
}

void frameTracePass::FNote_Begin(int footnoteId) {
    fTrace("FNote_Begin", footnoteId);
}

void frameTracePass::FNote_End() {
    fTrace("FNote_End");
}

void frameTracePass::Tbl_TblTag2() {
    fTrace("Tbl_TblTag2");
}

// Has the same arguments as ImportObject_ShapeRect, so the name is what separates the two in a
// trace.
void frameTracePass::ShapeRect(int frameId, const bFloat& width, const bFloat& height) {
    fTrace("ShapeRect", frameId, width, height);
}

void frameTracePass::Tbl_TblColumnWidth(const bFloat& width) {
    fTrace("Tbl_TblColumnWidth", width);
}

void frameTracePass::Element_Attribute(const bString& name, const bString& value) {
    fTrace("Element_Attribute", name, value);
}

void frameTracePass::Element_Unique(int unique) {
    fTrace("Element_Unique", unique);
}

// Four values of one type follow the id: x, y, width and height. The trace gives them no labels,
// so their order here is what a reader has to rely on.
void frameTracePass::TextRect_ShapeRect(int textRectId, const bFloat& x, const bFloat& y,
                                        const bFloat& width, const bFloat& height) {
    fTrace("TextRect_ShapeRect", textRectId, x, y, width, height);
}

void frameTracePass::ElementDef_End(const bString& tag,
                                    const bHashbStringbString& attributeDefinitions,
                                    const bString& paragraphFormat) {
    fTrace("ElementDef_End", tag, attributeDefinitions, paragraphFormat);
}

void frameTracePass::ElementBegin_End() {
    fTrace("ElementBegin_End");
}

void frameTracePass::ElementEnd_Begin(MIFToken enclosing) {
    fTrace("ElementEnd_Begin", enclosing);
}

void frameTracePass::ObjectAttribute_End(const bString& tag, const bString& value) {
    fTrace("ObjectAttribute_End", tag, value);
}

void frameTracePass::RubiComposite_End(const bString& oyamoji, const bString& rubi) {
    fTrace("RubiComposite_End", oyamoji, rubi);
}

void frameTracePass::Variable_Unexpanded(const bString& name) {
    fTrace("Variable_Unexpanded", name);
}
