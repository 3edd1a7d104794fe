// The values the macro processor asks of the pass that only the conversion knows: the
// document's user macros and building blocks, the styles in scope, the engine's value macros
// without parameters, style data by name, the charset conversion of formatted file names, and
// the element-attribute and override tests.
//
// A value is either a table entry or member handed back in place, or a text computed into
// mResultText, which the next computed value overwrites. Nothing is handed over for the
// processor to delete.
#include <string>

#include "charmaps/vdtCharMapSet.h"
#include "convert/frameConvertPass.h"
#include "document/vdtExternFile_Data.h"
#include "document/vdtFile.h"
#include "frameApp.h"
#include "naming/vdtSplitFilesInfo.h"
#include "project/vdtFileSet.h"
#include "scaninfo/frameScanInfo.h"
#include "vdtMacroLevelStack.h"

namespace {

using Id = vdtMacroInfo::MacroID;

// Twips per inch: TABLECELLX gives the cell's right edge in the unit of RTF-like outputs.
constexpr double kTwipsPerInch = 1440.0;

}  // namespace

bool frameConvertPass::fMPDEncodingConversionFromVDT(const bString& text, const bString& charset,
                                                     bString& converted) {
    if (!frameAppExists()) {
        return false;
    }
    // The text is a file name, in the file system's bytes rather than display text: it is read
    // by the file-name rule, and no character of it is substituted.
    return frameAppInfo().fConvertFileNameToCharset(text, charset, converted);
}

void frameConvertPass::fMPDGetUserMacro(const bString& name, bString& text) {
    text = bString();
    if (mDocument != nullptr) {
        // The document's override wins, the empty text included: it expands to nothing.
        mDocument->fTranslateUser(name, text);
    }
}

void frameConvertPass::fMPDGetBuildingBlock(const bString& name, bString& text) {
    text = bString();
    if (mDocument != nullptr) {
        mDocument->fTranslateBuildingBlocks(name, text);
    }
}

void frameConvertPass::fMPDGetCurrentStylesInScope(bString& paragraph, bString& character,
                                                   bString& table) {
    paragraph = bString();
    character = bString();
    table = bString();
    if (mDocument == nullptr) {
        return;
    }
    mDocument->fTranslateStyles(vdtFSToken::eParagraphs, CurParaScopeTag(), paragraph);
    if (!mCharFormatName.isNull()) {
        mDocument->fTranslateStyles(vdtFSToken::eCharacters, mCharFormatName, character);
    }
    if (mInTable && !mTblTag.isNull()) {
        mDocument->fTranslateStyles(vdtFSToken::eTables, mTblTag, table);
    }
}

bool frameConvertPass::fMPDGetSystemMacro(const bString& name, vdtMacroInfo::MacroID id,
                                          RWCollectable*& value) {
    using Answer = bool (*)(frameConvertPass&, const bString&, RWCollectable*&);
    struct Row {
        int first;
        int last;
        Answer answer;
    };
    static constexpr Answer stored = [](frameConvertPass& p, const bString& n, RWCollectable*& v) {
        return sfInPlace(p.mSystemValues, n, v);
    };
    static constexpr Answer styleData = [](frameConvertPass& p, const bString& n,
                                           RWCollectable*& v) { return p.fStyleDataValue(n, v); };
    // Ids no row holds have no value here: the processor computes those itself.
    static constexpr Row rows[] = {
        {Id::eNoMacro, Id::eNoMacro, styleData},
        {Id::eData, Id::eData,
         [](frameConvertPass& p, const bString&, RWCollectable*& v) {
             v = p.mProcessData;
             return v != nullptr;
         }},
        // The values the pass stores under the macro's own name.
        {Id::eDocNumber, Id::eElementType, stored},
        {Id::eSgml_AttrIterTotal, Id::eRubiText, stored},
        {Id::eNotes, Id::eTableNotes,
         [](frameConvertPass& p, const bString& n, RWCollectable*& v) {
             return sfInPlace(p.mFileData, n, v);
         }},
        {Id::eTableAlign, Id::eTableAlign, stored},
        {Id::eTableRow, Id::eLinkHeader, styleData},
        {Id::eCharset, Id::eCharset,
         [](frameConvertPass& p, const bString&, RWCollectable*& v) {
             return p.fHandBack(p.fCurrentCharMapSet().Charset(), v);
         }},
        {Id::eCharsetName, Id::eCharsetName,
         [](frameConvertPass& p, const bString&, RWCollectable*& v) {
             return p.fHandBack(p.fCurrentCharMapSet().Name(), v);
         }},
        {Id::eAutoTag, Id::eAutoTag,
         [](frameConvertPass& p, const bString&, RWCollectable*& v) {
             return sfInPlace(p.mStyleData.aCommonPgfId(), p.mProcessStyleName, v);
         }},
        {Id::eFrameStyleName, Id::eSourceStyleName,
         [](frameConvertPass& p, const bString&, RWCollectable*& v) {
             return p.fSourceStyleName(p.mProcessStyleName, v);
         }},
        {Id::ePgfNumFormat, Id::ePgfNumFormat,
         [](frameConvertPass& p, const bString&, RWCollectable*& v) {
             bString format;
             p.fGetCurPgfProperty(bString(frameProperty::PgfNumFormat), format);
             return p.fHandBack(format, v);
         }},
        {Id::ePgfNumber, Id::ePgfNumber,
         [](frameConvertPass& p, const bString&, RWCollectable*& v) {
             return sfInPlace(p.mStyleData.aCommonNumString(), p.mProcessStyleName, v);
         }},
        {Id::ePgfText, Id::ePgfText,
         [](frameConvertPass& p, const bString&, RWCollectable*& v) {
             // Handed back in place, the value untouched when the style has none.
             RWCollectable* text = p.fFindStyleData(p.mProcessStyleName, true);
             if (text != nullptr) {
                 v = text;
             }
             return text != nullptr;
         }},
        {Id::eInTableCell, Id::eInTableCell,
         [](frameConvertPass& p, const bString&, RWCollectable*& v) {
             return p.fHandBack(bString(p.fInTableCellText() ? "1" : "0"), v);
         }},
        {Id::eShapeTag, Id::eShapeTag,
         [](frameConvertPass& p, const bString&, RWCollectable*& v) {
             return p.fHandBackNumber(p.mTextRectID.aValue(), v);
         }},
        {Id::eShapeCoords, Id::eShapeCoords,
         [](frameConvertPass& p, const bString&, RWCollectable*& v) { return p.fShapeCoords(v); }},
        {Id::eElementName, Id::eElementName,
         [](frameConvertPass& p, const bString&, RWCollectable*& v) {
             bString name;
             p.fToFontCharset(p.mInnermostElementTag, name);
             return p.fHandBack(name, v);
         }},
        {Id::eTableCellX, Id::eTableCellX,
         [](frameConvertPass& p, const bString&, RWCollectable*& v) {
             return p.fHandBackNumber(
                 sfTruncated(p.mTables.aRowWidthSoFar().aValue() * kTwipsPerInch), v);
         }},
        {Id::eSgml_Attr, Id::eSgml_Attr,
         [](frameConvertPass& p, const bString&, RWCollectable*& v) { return p.fSgmlAttr(v); }},
        {Id::eLinkNumber, Id::eLinkNumber,
         [](frameConvertPass& p, const bString&, RWCollectable*& v) {
             return p.fHandBackNumber(p.mLinks.aMarkerLinkCount(), v);
         }},
        {Id::eLinkTotal, Id::eLinkTotal,
         [](frameConvertPass& p, const bString&, RWCollectable*& v) {
             return p.fHandBackNumber(static_cast<long long>(p.mLinks.aMarkerLinks().entries()), v);
         }},
        {Id::eLevel, Id::eLevel,
         [](frameConvertPass& p, const bString&, RWCollectable*& v) {
             return p.fHandBackNumber(p.mListLevels.fLevel(), v);
         }},
    };
    // Texts the pass keeps, handed back in place. The iterated format's name and number are
    // empty outside an iteration; its type stays after one.
    struct MemberRow {
        int first;
        int last;
        bString frameConvertPass::*text;
    };
    static constexpr MemberRow members[] = {
        {Id::eStyleName, Id::eStyleName, &frameConvertPass::mProcessStyleName},
        {Id::eStyleClass, Id::eSourceStyleIterName, &frameConvertPass::mIterStyleName},
        {Id::eStyleType, Id::eSourceStyleIterType, &frameConvertPass::mIterStyleType},
        {Id::eStyleNumber, Id::eSourceStyleIterNumber, &frameConvertPass::mIterStyleNumber},
    };
    for (const MemberRow& row : members) {
        if (id >= row.first && id <= row.last) {
            value = &(this->*row.text);
            return true;
        }
    }
    for (const Row& row : rows) {
        if (id >= row.first && id <= row.last) {
            return row.answer(*this, name, value);
        }
    }
    return false;
}

bool frameConvertPass::fMPDGetIfSGMLAttrExists(const bString& element, const bString& attribute) {
    bString unused;
    return fElementAttribute(element, attribute, unused);
}

bool frameConvertPass::fMPDGetIfOverride(const bString& property) {
    frameProperty::Id id{};
    if (!frameProperty::sfIdOf(property.view(), id)) {
        return false;
    }
    if (mInCharStyle) {
        return mOverrideProps.fHas(id) || mPrevOverrideProps.fHas(id);
    }
    return fPgfPropertyOverridden(id, property);
}

bool frameConvertPass::fPgfPropertyOverridden(frameProperty::Id id, const bString& property) const {
    const bHashbStringbString& sources = mStyleData.aCommonSourceTag();
    if (!sources.fLookup(mProcessStyleName)) {
        return false;
    }
    const auto format = mPgfCatalog.find(sources.aValue().view());
    if (format == mPgfCatalog.end() || !format->second->fHas(id)) {
        return false;
    }
    bString current;
    fGetCurPgfProperty(property, current);
    return !current.fIsEqual(format->second->fGet(id));
}

bool frameConvertPass::fInTableCellText() const {
    // A footnote's text is no cell's, even when the footnote sits in one.
    return mTables.aInTableCell() && !mInFootnote && !mInNotes;
}

bool frameConvertPass::fHandBack(const bString& text, RWCollectable*& value) {
    mResultText = text;
    value = &mResultText;
    return true;
}

bool frameConvertPass::fHandBackNumber(long long number, RWCollectable*& value) {
    return fHandBack(bString(std::to_string(number)), value);
}

bool frameConvertPass::fStyleDataValue(const bString& name, RWCollectable*& value) {
    if (mProcessData != nullptr && name.fIsEqual(mProcessStyleName)) {
        value = mProcessData;
        return true;
    }
    RWCollectable* text = fFindStyleData(name, false);
    if (text != nullptr) {
        value = text;
    }
    return text != nullptr;
}

void frameConvertPass::fToFontCharset(const bString& text, bString& out) {
    const bString charset = fCurrentCharMapSet().Charset();
    // A name the charset cannot hold is kept as it stands rather than lost. Style and element
    // names are display text, converted as it stands: no character of it is substituted.
    static const bHashbIntbString noSubstitutions;
    if (!frameAppExists() || !frameAppInfo().fConvertDisplayToCharset(
                                 text, charset, noSubstitutions, &mCharMapping, out)) {
        out = text;
    }
}

bool frameConvertPass::fSourceStyleName(const bString& style, RWCollectable*& value) {
    const bHashbStringbString* table = nullptr;
    if (mInCharStyle && mStyleData.aCommonFontTag().fLookup(style)) {
        table = &mStyleData.aCommonFontTag();
    } else if (mStyleData.aCommonSourceTag().fLookup(style)) {
        table = &mStyleData.aCommonSourceTag();
    } else {
        return false;
    }
    bString converted;
    fToFontCharset(table->aValue(), converted);
    return fHandBack(converted, value);
}

bool frameConvertPass::fShapeCoords(RWCollectable*& value) {
    const bInt rectangle = mTextRectID;
    if (mScanInfo == nullptr || !mScanInfo->TextRectGeometry().fLookup(rectangle) ||
        !mTextRectFrames.fLookup(rectangle) ||
        !mScanInfo->FrameUniques().fLookup(mTextRectFrames.aValue())) {
        return false;
    }
    const frameTextRectInfo& geometry = mScanInfo->TextRectGeometry().aValue();
    const bInt objectId = mScanInfo->FrameUniques().aValue();
    bString dpiText;
    if (mSystemValues.fLookup(bString("BESTDPI"))) {
        dpiText = mSystemValues.aValue();
    }
    // The frame's own output file may ask for another resolution.
    vdtExternFile_Data* record = nullptr;
    if (mProject.fGetAnchoredFrameDataFromObjectID(mIndex, objectId, record) && record != nullptr) {
        bString attribute;
        bool own = false;
        if (mProject.SplitFilesInfo().fGetAttribute(record->aOutputFile(),
                                                    record->UseDOSFileInfo().aValue() != 0,
                                                    bString("dpi"), attribute, own)) {
            dpiText = attribute;
        }
    }
    const double dpi = bInt(dpiText).aValue();
    const double x = geometry.aX().aValue();
    const double y = geometry.aY().aValue();
    const double corners[] = {x, y, x + geometry.aWidth().aValue(),
                              y + geometry.aHeight().aValue()};
    std::string text;
    for (const double corner : corners) {
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(sfTruncated(corner * dpi));
    }
    return fHandBack(bString(text), value);
}

bool frameConvertPass::fSgmlAttr(RWCollectable*& value) {
    bString attribute;
    if (mSystemValues.fLookup(bString("SGML_ATTRITERNAME"))) {
        attribute = mSystemValues.aValue();
    }
    bString text;
    bString converted;
    if (!attribute.isNull() && fElementAttribute(mInnermostElementTag, attribute, text)) {
        fToFontCharset(text, converted);
    }
    // A missing attribute is an empty value, not a missing one.
    return fHandBack(converted, value);
}

bool frameConvertPass::fElementAttribute(const bString& element, const bString& attribute,
                                         bString& out) const {
    if (mElementAttributes.fLast() && mElementAttributes.aKey().fLookup(attribute)) {
        out = mElementAttributes.aKey().aValue();
        return true;
    }
    if (mScanInfo != nullptr && mScanInfo->ElementDefs().fLookup(element) &&
        mScanInfo->ElementDefs().aValue().fLookup(attribute)) {
        out = mScanInfo->ElementDefs().aValue().aValue();
        return true;
    }
    return false;
}
