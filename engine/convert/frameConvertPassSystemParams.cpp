// The values the macro processor asks of the pass with a parameter list, and the image action.
// The processor has expanded the parameters already; a missing one reads as the empty text.
//
// Style data by kind: "$DATA(kind, ...)" reads what the conversion saved for the style being
// expanded, "$Name(kind, ...)" what it saved under the name (a template style). A kind that is
// no keyword names a format property; the properties that hold points come out in dots when a
// resolution follows.
//
// Numbers from parameters and property values are read as strict decimals (anything else is
// 0), multiplied in double precision and truncated towards zero into 64 bits, held to that
// range: no template parameter or MIF value makes the arithmetic undefined.
#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <string_view>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "charmaps/vdtCharMapSet.h"
#include "convert/frameConvertPass.h"
#include "document/vdtExternFile_Data.h"
#include "frameApp.h"
#include "image/frameMakeImage.h"
#include "project/vdtFileSet.h"
#include "scaninfo/frameScanInfo.h"
#include "vdtMacroProcessor.h"

namespace {

using Id = vdtMacroInfo::MacroID;

constexpr double kPointsPerInch = 72.0;

// The properties whose values are points.
constexpr std::string_view kPointProperties[] = {
    "font-size",  "margin-bottom", "margin-left", "margin-right",
    "margin-top", "text-indent",   "line-height",
};

const bString& parameterAt(const bSlistbString& parameters, std::size_t at) {
    return at < parameters.entries() ? *static_cast<const bString*>(parameters.at(at))
                                     : bString::nullString();
}

double decimal(const bString& text) {
    return bFloat(text).aValue();
}

bool isPoints(const bString& property) {
    return std::find(std::begin(kPointProperties), std::end(kPointProperties), property.view()) !=
           std::end(kPointProperties);
}

// The empty name stands for no charset at all here, although the engine's application object
// would read it as FrameRoman; any other name must be one the application object knows, since
// it would silently take an unknown one for ISO-8859-1.
bool knownCharset(const bString& charset) {
    FTextEncodingT encoding{};
    return !charset.isNull() && frameAppInfo().fDetermineCharsetEncoding(charset, encoding);
}

}  // namespace

long long frameConvertPass::sfTruncated(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double limit = 9223372036854775808.0;  // 2^63
    if (value >= limit) {
        return LLONG_MAX;
    }
    if (value <= -limit) {
        return LLONG_MIN;
    }
    return static_cast<long long>(value);
}

bool frameConvertPass::fMPDGetSystemMacroWithParams(const bString& name, vdtMacroInfo::MacroID id,
                                                    const bSlistbString& parameters,
                                                    RWCollectable*& value) {
    using Answer =
        bool (*)(frameConvertPass&, const bString&, const bSlistbString&, RWCollectable*&);
    struct Row {
        int id;
        Answer answer;
    };
    static constexpr Row rows[] = {
        {Id::eNoMacro, [](frameConvertPass& p, const bString& n, const bSlistbString& ps,
                          RWCollectable*& v) { return p.fStyleDataOfKind(n, false, ps, v); }},
        {Id::eData,
         [](frameConvertPass& p, const bString&, const bSlistbString& ps, RWCollectable*& v) {
             return p.fStyleDataOfKind(p.mProcessStyleName, true, ps, v);
         }},
        // The kind is compared as written: only the lower-case words select anything.
        {Id::eLinkHeader,
         [](frameConvertPass& p, const bString&, const bSlistbString& ps, RWCollectable*& v) {
             const bString& kind = parameterAt(ps, 0);
             if (kind != "text" && kind != "raw") {
                 return false;
             }
             v = p.fFindStyleData(bString("LINKHEADER"), kind == "raw");
             return v != nullptr;
         }},
        {Id::eTableCellX,
         [](frameConvertPass& p, const bString&, const bSlistbString& ps, RWCollectable*& v) {
             return p.fHandBackNumber(
                 sfTruncated(decimal(parameterAt(ps, 0)) * p.mTables.aRowWidthSoFar().aValue()), v);
         }},
        {Id::eSgml_Attr, [](frameConvertPass& p, const bString&, const bSlistbString& ps,
                            RWCollectable*& v) { return p.fElementAttributeValue(ps, v); }},
        {Id::eXmlName,
         [](frameConvertPass& p, const bString&, const bSlistbString& ps, RWCollectable*& v) {
             bString xmlName;
             return frameAppExists() &&
                    frameAppInfo().fGenerateValidXMLName(
                        parameterAt(ps, 0), p.fCurrentCharMapSet().Charset(), xmlName) &&
                    p.fHandBack(xmlName, v);
         }},
        {Id::eSourceStyleIterProp,
         [](frameConvertPass& p, const bString&, const bSlistbString& ps, RWCollectable*& v) {
             return p.fIteratedFormatProperty(ps, v);
         }},
        {Id::eImageWidth,
         [](frameConvertPass& p, const bString&, const bSlistbString& ps, RWCollectable*& v) {
             return p.fImageSize(true, parameterAt(ps, 0), v);
         }},
        {Id::eImageHeight,
         [](frameConvertPass& p, const bString&, const bSlistbString& ps, RWCollectable*& v) {
             return p.fImageSize(false, parameterAt(ps, 0), v);
         }},
        // An attribute the object lacks is the empty value, not a missing one.
        {Id::eObject_Attr,
         [](frameConvertPass& p, const bString&, const bSlistbString& ps, RWCollectable*& v) {
             bString attribute;
             p.mFrameImages.fObjectAttribute(parameterAt(ps, 0), attribute);
             return p.fHandBack(attribute, v);
         }},
        {Id::eApplyCharMaps,
         [](frameConvertPass& p, const bString&, const bSlistbString& ps, RWCollectable*& v) {
             bString mapped;
             p.fMapDisplayCharacters(parameterAt(ps, 0), false, mapped);
             return p.fHandBack(mapped, v);
         }},
        {Id::eConv,
         [](frameConvertPass& p, const bString&, const bSlistbString& ps, RWCollectable*& v) {
             return p.fConvertBetweenCharsets(parameterAt(ps, 0), parameterAt(ps, 1),
                                              parameterAt(ps, 2), v);
         }},
    };
    for (const Row& row : rows) {
        if (row.id == id) {
            return row.answer(*this, name, parameters, value);
        }
    }
    // The index actions and every other macro have no value here.
    return false;
}

bool frameConvertPass::fStyleDataOfKind(const bString& key, bool data,
                                        const bSlistbString& parameters, RWCollectable*& value) {
    using Answer =
        bool (*)(frameConvertPass&, const bString&, const bSlistbString&, RWCollectable*&);
    struct Row {
        const char* kind;
        Answer answer;
    };
    static constexpr Answer sourceName = [](frameConvertPass& p, const bString& k,
                                            const bSlistbString&,
                                            RWCollectable*& v) { return p.fSourceStyleName(k, v); };
    static constexpr Answer page = [](frameConvertPass& p, const bString& k,
                                      const bSlistbString& ps,
                                      RWCollectable*& v) { return p.fStyleDataPage(k, ps, v); };
    static constexpr Row rows[] = {
        {"autotag", [](frameConvertPass& p, const bString& k, const bSlistbString&,
                       RWCollectable*& v) { return sfInPlace(p.mStyleData.aCommonPgfId(), k, v); }},
        {"raw",
         [](frameConvertPass& p, const bString& k, const bSlistbString&, RWCollectable*& v) {
             v = p.fFindStyleData(k, true);
             return v != nullptr;
         }},
        {"text",
         [](frameConvertPass& p, const bString& k, const bSlistbString&, RWCollectable*& v) {
             v = p.fFindStyleData(k, false);
             return v != nullptr;
         }},
        {"number",
         [](frameConvertPass& p, const bString& k, const bSlistbString&, RWCollectable*& v) {
             return sfInPlace(p.mStyleData.aCommonNumString(), k, v);
         }},
        // Whatever the key: the style being expanded.
        {"stylename",
         [](frameConvertPass& p, const bString&, const bSlistbString&, RWCollectable*& v) {
             v = &p.mProcessStyleName;
             return true;
         }},
        {"intablecell",
         [](frameConvertPass& p, const bString&, const bSlistbString&, RWCollectable*& v) {
             return p.fHandBack(bString(p.fInTableCellText() ? "1" : "0"), v);
         }},
        {"framestylename", sourceName},
        {"sourcestylename", sourceName},
        {"newfile", page},
        {"page", page},
    };
    bString kind = parameterAt(parameters, 0);
    kind.toLower();
    for (const Row& row : rows) {
        if (kind == row.kind) {
            return row.answer(*this, key, parameters, value);
        }
    }
    // Any other kind names a property; the property tables know lower-case names only.
    bString stored;
    fStyleDataProperty(key, data, kind, stored);
    return !stored.isNull() && fHandBackMeasure(kind, stored, parameterAt(parameters, 1), value);
}

bool frameConvertPass::fStyleDataPage(const bString& key, const bSlistbString& parameters,
                                      RWCollectable*& value) {
    bHashbStringbFile& pages = mStyleData.aCommonPage();
    if (mProcessor == nullptr || !pages.fLookup(key)) {
        return false;
    }
    // The kind is the first parameter; the path style, form and charset follow it.
    bString text;
    mProcessor->fExpandFileMacro(pages.aValue(), 1, static_cast<unsigned>(parameters.entries()),
                                 parameters, text);
    return fHandBack(text, value);
}

void frameConvertPass::fStyleDataProperty(const bString& key, bool data, const bString& property,
                                          bString& out) const {
    if (data && !mNotes.aCollectingNotes()) {
        if (mInCharStyle) {
            fGetCurFontProperty(property, out);
        } else {
            fGetCurPgfProperty(property, out);
        }
        return;
    }
    // A note's text is collected after its paragraph was read, and a name is another style's:
    // the current paragraph is not theirs, so their saved source format answers.
    const bHashbStringbString& fonts = mStyleData.aCommonFontTag();
    if (!data && mInCharStyle && fonts.fLookup(key)) {
        sfFormatProperty(mFontCatalog, fonts.aValue(), fGetDefaultFontProps(), property, out);
        return;
    }
    const bHashbStringbString& sources = mStyleData.aCommonSourceTag();
    const bString source = sources.fLookup(key) ? sources.aValue() : bString();
    sfFormatProperty(mPgfCatalog, source, fGetDefaultPgfProps(), property, out);
}

void frameConvertPass::sfFormatProperty(const FormatCatalog& catalog, const bString& format,
                                        const bHashbStringbString& defaults,
                                        const bString& property, bString& out) {
    frameProperty::Id id{};
    if (frameProperty::sfIdOf(property.view(), id)) {
        const auto found = catalog.find(format.view());
        if (found != catalog.end() && found->second->fHas(id)) {
            out = found->second->fGet(id);
            return;
        }
    }
    out = defaults.fLookup(property) ? defaults.aValue() : bString();
}

bool frameConvertPass::fHandBackMeasure(const bString& property, const bString& stored,
                                        const bString& resolution, RWCollectable*& value) {
    if (!isPoints(property)) {
        return fHandBack(stored, value);
    }
    double amount = decimal(stored);
    // An empty resolution is no resolution: a missing parameter reads the same.
    if (!resolution.isNull()) {
        amount = amount * decimal(resolution) / kPointsPerInch;
    }
    return fHandBackNumber(sfTruncated(amount), value);
}

bool frameConvertPass::fIteratedFormatProperty(const bSlistbString& parameters,
                                               RWCollectable*& value) {
    const bString& property = parameterAt(parameters, 0);
    bString stored;
    if (!mIterStyleName.isNull()) {
        if (mIterStyleProps != nullptr && mIterStyleProps->fLookup(property)) {
            stored = mIterStyleProps->aValue();
        } else {
            const bHashbStringbString& defaults =
                mIterStyleType == "character" ? fGetDefaultFontProps() : fGetDefaultPgfProps();
            if (defaults.fLookup(property)) {
                stored = defaults.aValue();
            }
        }
    }
    // Outside an iteration, and for a property no table has, the value is the empty text.
    if (stored.isNull()) {
        return fHandBack(stored, value);
    }
    return fHandBackMeasure(property, stored, parameterAt(parameters, 1), value);
}

bool frameConvertPass::fElementAttributeValue(const bSlistbString& parameters,
                                              RWCollectable*& value) {
    bString text;
    bool found = false;
    if (parameters.entries() < 2) {
        const bString& attribute = parameterAt(parameters, 0);
        if (mCurElementAttributes.fLookup(attribute)) {
            text = mCurElementAttributes.aValue();
            found = true;
        }
    } else {
        found = fElementAttribute(parameterAt(parameters, 0), parameterAt(parameters, 1), text);
    }
    // A missing attribute is an empty value, not a missing one.
    bString converted;
    if (found) {
        fToFontCharset(text, converted);
    }
    return fHandBack(converted, value);
}

bool frameConvertPass::fImageSize(bool width, const bString& factor, RWCollectable*& value) {
    if (mScanInfo == nullptr ||
        !mScanInfo->FrameUniques().fLookup(mFrameImages.aCurrentFrameId())) {
        return false;
    }
    vdtExternFile_Data* record = nullptr;
    if (!mProject.fGetAnchoredFrameDataFromObjectID(mIndex, mScanInfo->FrameUniques().aValue(),
                                                    record) ||
        record == nullptr) {
        return false;
    }
    const double inches = width ? record->aWidth : record->aHeight;
    return fHandBackNumber(sfTruncated(inches * decimal(factor)), value);
}

bool frameConvertPass::fConvertBetweenCharsets(const bString& source, const bString& target,
                                               const bString& text, RWCollectable*& value) {
    if (!frameAppExists()) {
        return false;
    }
    frameApp& app = frameAppInfo();
    const bool fromHost = source.fIsEqualIgnoreCase("host");
    if (!fromHost && !knownCharset(source)) {
        return false;
    }
    bString converted;
    bool done = false;
    if (target.fIsEqualIgnoreCase("javascript")) {
        // The application object reads the empty charset name as the display encoding.
        done = app.fConvertToEscapedUnicode(text, fromHost ? bString() : source, converted);
    } else if (target.fIsEqualIgnoreCase("host")) {
        if (fromHost) {
            converted = text;
            done = true;
        } else {
            done = app.fConvertCharsetToDisplay(text, source, converted);
        }
    } else {
        // The project's mapping set for the target brings its substitutions; the set that the
        // look-up falls back to when none has the target's charset would convert into another
        // charset than the one asked for.
        static const bHashbIntbString noSubstitutions;
        const vdtCharMapSet* set = nullptr;
        bString charset = target;
        const bHashbIntbString* substitutions = &noSubstitutions;
        if (fDetermineBestCharMapSet(target, set) && set != nullptr &&
            set->Charset().fIsEqualIgnoreCase(target)) {
            charset = set->Charset();
            substitutions = &set->aUnicodeHash();
        }
        if (!knownCharset(charset)) {
            return false;
        }
        done = fromHost ? app.fConvertDisplayToCharset(text, charset, *substitutions, &mCharMapping,
                                                       converted)
                        : app.fConvertCharsetToCharset(text, source, charset, *substitutions,
                                                       &mCharMapping, converted);
    }
    return done && fHandBack(converted, value);
}

bool frameConvertPass::fMPDMakeImage(const bFile& postScript, const bFile& image,
                                     const bInt& xResolution, const bInt& yResolution,
                                     const bString& device) {
    // Without the frame's size there is no page to rasterise on.
    const bFloat* width = mFrameImages.fWidth(mFrameImages.aCurrentFrameId());
    const bFloat* height = mFrameImages.fHeight(mFrameImages.aCurrentFrameId());
    if (width == nullptr || height == nullptr) {
        return false;
    }
    // The image lands beside the PostScript, under the image's own name; Ghostscript works in a
    // folder of its own inside the project's temporary folder.
    frameImageCall call(postScript, image.basename(), device, xResolution, yResolution, *width,
                        *height, mTempFolder);
    if (call.fRun()) {
        return true;
    }
    // A library missing from the installation is no fault of the document: the log names it.
    if (!call.aLibraryMessage().isNull()) {
        bAppInfo().fLogMsg(call.aLibraryMessage(), 2);
    }
    return false;
}
