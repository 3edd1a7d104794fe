// Structured documents. When style set 0 of the template has the building block "BZElement",
// every element that begins in converted text collects its output in a spilling buffer of its
// own, and at the element's end "BZElement" expands over that buffer into the output below it,
// with "ELEMENTTYPE" telling what kind of statement the element ended in.
//
// Each begin leaves a record at the element's position in the reader's element lists, whether
// or not it pushed a buffer; the end takes that record and nothing else. The content test can
// differ between an element's begin and its end (the stale line flags in the cells of a table
// that is not converted), and a malformed document can end elements out of order: neither may
// make an end pop a sink that another hook pushed.
#include <string_view>
#include <utility>
#include <vector>

#include "convert/frameConvertPass.h"
#include "document/vdtFile.h"
#include "project/vdtFileSet.h"
#include "styles/vdtStyleSet.h"
#include "vdtMacroOutputStack.h"

namespace {

const char* const kElementBlock = "BZElement";

// "ELEMENTTYPE" by the statement an element ends in; `group` is the row group a row or cell
// lies in (tkEndOfInput: any).
struct ElementTypeName {
    frameMifTokens::MIFToken enclosing;
    frameMifTokens::MIFToken group;
    const char* name;
};

constexpr ElementTypeName kElementTypes[] = {
    {frameMifTokens::stFNote, frameMifTokens::tkEndOfInput, "footnote_embedded"},
    {frameMifTokens::stTbl, frameMifTokens::tkEndOfInput, "table"},
    {frameMifTokens::stTblTitle, frameMifTokens::tkEndOfInput, "tabletitle"},
    {frameMifTokens::stTblH, frameMifTokens::tkEndOfInput, "tableheading"},
    {frameMifTokens::stTblBody, frameMifTokens::tkEndOfInput, "tablebody"},
    {frameMifTokens::stTblF, frameMifTokens::tkEndOfInput, "tablefooting"},
    {frameMifTokens::stRow, frameMifTokens::stTblH, "tablerow_heading"},
    {frameMifTokens::stRow, frameMifTokens::stTblBody, "tablerow_body"},
    {frameMifTokens::stRow, frameMifTokens::stTblF, "tablerow_footing"},
    {frameMifTokens::stCell, frameMifTokens::stTblH, "tablecell_heading"},
    {frameMifTokens::stCell, frameMifTokens::stTblBody, "tablecell_body"},
    {frameMifTokens::stCell, frameMifTokens::stTblF, "tablecell_footing"},
};

// The values an element's expansion sees and no other expansion may.
constexpr const char* kElementValues[] = {"ELEMENTTYPE", "CELLCOLSPAN", "CELLROWSPAN"};

template <class Element>
const Element& elementAt(const bSlist& list, std::size_t position) {
    return *static_cast<const Element*>(list.at(position));
}

}  // namespace

bool frameConvertPass::fElementBlock(bString& text) const {
    const bString block(kElementBlock);
    if (!mProject.StyleSets().Data().fAt(0).BuildingBlocks().Hash().fLookup(block)) {
        return false;
    }
    if (mDocument != nullptr) {
        mDocument->fTranslateBuildingBlocks(block, text);
    }
    return true;
}

bool frameConvertPass::fRemoveOutput(const RWCollectable& sink) {
    std::vector<RWCollectable*> above;
    bool found = false;
    while (mOutput->fEntries() > 1) {
        if (mOutput->fTop() == &sink) {
            mOutput->fPop();
            found = true;
            break;
        }
        above.push_back(mOutput->fPop());
    }
    for (auto at = above.rbegin(); at != above.rend(); ++at) {
        mOutput->fPushOutput(**at);
    }
    return found;
}

void frameConvertPass::ElementDef_End(const bString& tag, const bHashbStringbString&,
                                      const bString& paragraphFormat) {
    mElementPgfFormats.fDelete(tag);
    mElementPgfFormats.fInsert(tag, paragraphFormat);
}

void frameConvertPass::Element_Attribute(const bString&, const bString&) {}

void frameConvertPass::Element_Unique(int) {}

void frameConvertPass::ElementBegin_End() {
    // The reader has just opened the element: it is the last of its lists. Records that the
    // lists lost without an end of ours (none in a read) go first, so that the positions agree.
    const std::size_t open = mElementTags.entries();
    while (!mElementOutputs.empty() && mElementOutputs.size() >= open) {
        if (mElementOutputs.back().buffer != nullptr) {
            fRemoveOutput(*mElementOutputs.back().buffer);
        }
        mElementOutputs.pop_back();
    }
    mElementOutputs.resize(open > 0 ? open - 1 : 0);
    ElementOutput record;
    bString blockText;
    if (fElementBlock(blockText) && fTextIsContent()) {
        record.buffer = std::make_unique<bVBuffer>(mTempFolder, bVBuffer::defaultSize);
        record.numString = mPgfNumString;
        fPushOutput(*record.buffer);
    }
    mElementOutputs.push_back(std::move(record));
}

void frameConvertPass::ElementEnd_Begin(MIFToken enclosing) {
    std::size_t position = 0;
    if (!fEndingElement(position) || position >= mElementOutputs.size()) {
        return;
    }
    ElementOutput record = std::move(mElementOutputs[position]);
    mElementOutputs.erase(mElementOutputs.begin() + static_cast<std::ptrdiff_t>(position));
    if (record.buffer == nullptr) {
        return;
    }
    fRemoveOutput(*record.buffer);
    bString blockText;
    if (fElementBlock(blockText) && fTextIsContent()) {
        fExpandElement(enclosing, position, *record.buffer, record.numString);
    }
    for (const char* name : kElementValues) {
        mSystemValues.fDelete(bString(name));
    }
}

void frameConvertPass::fFlushElementOutputs() {
    for (auto record = mElementOutputs.rbegin(); record != mElementOutputs.rend(); ++record) {
        if (record->buffer == nullptr) {
            continue;
        }
        const std::unique_ptr<bVBuffer> buffer = std::move(record->buffer);
        if (fRemoveOutput(*buffer)) {
            mOutput->fAppend(*buffer);
        }
    }
}

bString frameConvertPass::fElementType(MIFToken enclosing, bool heldText) const {
    if (enclosing == stParaLine) {
        return bString(heldText ? "para" : "container");
    }
    for (const ElementTypeName& entry : kElementTypes) {
        if (entry.enclosing == enclosing &&
            (entry.group == tkEndOfInput || entry.group == mRowGroup)) {
            return bString(entry.name);
        }
    }
    return bString();
}

void frameConvertPass::fExpandElement(MIFToken enclosing, std::size_t position,
                                      const bVBuffer& buffer, const bString& numString) {
    bString blockText;
    fElementBlock(blockText);
    const bool table = enclosing == stTbl;
    if (table) {
        fCollectTableNotes();
        if (const bFile* title = mTables.fFile(frameConvertTables::kTitleFile, mTblUnique)) {
            fAddFileData("TABLETITLE", *title);
        }
        if (const bFile* notes = mTables.fFile(frameConvertTables::kNotesFile, mTblUnique)) {
            fAddFileData("TABLENOTES", *notes);
        }
    }
    // Copies: the expansion below may open and close elements of its own.
    const bString tag = elementAt<bString>(mElementTags, position);
    bString sourceTag = elementAt<bString>(mElementScopes, position);
    if (sourceTag.isNull() && mElementPgfFormats.fLookup(tag)) {
        sourceTag = mElementPgfFormats.aValue();
    }
    const bool heldText = elementAt<bInt>(mElementCounters, position).aValue() != 0;
    bString number;
    if (heldText) {
        number = mTables.aInTextTable() ? mLastPgfNumString : numString;
    }
    fSetSystemValue("ELEMENTTYPE", fElementType(enclosing, heldText), false);
    if (enclosing == stCell) {
        fSetSystemValue("CELLCOLSPAN", sfDecimal(mTables.aCellColSpan().aValue()), false);
        fSetSystemValue("CELLROWSPAN", sfDecimal(mTables.aCellRowSpan().aValue()), false);
    }
    if (enclosing == stFNote) {
        bString text;
        buffer.fAppendTo(text);
        const bHashbStringbString attributes =
            elementAt<bHashbStringbString>(mElementAttributes, position);
        mNotes.fKeepNoteElement(mFNoteID, text, tag, attributes);
    }
    mNotes.fSetCollectingNotes(true);
    bString styleName;
    if (!sourceTag.isNull() && mDocument != nullptr) {
        mDocument->fTranslateStyles(vdtFSToken(vdtFSToken::eParagraphs), sourceTag, styleName);
        fSetCurrentStyle(vdtFSToken(vdtFSToken::eParagraphs), styleName);
        fSaveCommonStyleData(styleName, sourceTag, mParaUnique, number);
    }
    // A cell that a straddle covers is no cell of the output.
    if (enclosing != stCell || !mTables.aCellCovered()) {
        fAppendStyleData(styleName, buffer, true, blockText);
    }
    mNotes.fSetCollectingNotes(false);
    if (table) {
        fRemoveFileData("TABLETITLE");
        fRemoveFileData("TABLENOTES");
    }
}
