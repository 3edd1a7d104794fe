// Markers and the links they make: the marker hook, the marker test with its walk out through
// the items that anchor a table or frame, and the paragraph's link items. Where a link leads,
// the pass's frameConvertLinks resolves.
//
// Every marker type is a source format of the "Marker Styles" category: the style the document
// maps it to expands over the marker's text. The six goto types ("Hyper Goto File",
// "Hyper Goto File&Tag", "Hyper Goto URL" and their "Image" forms) also open a link, whose
// context, file and tag the style's macro text reads as "LINKCONTEXT", "LINKFILE" and
// "LINKTAG".
#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <unordered_set>

#include "convert/frameConvertPass.h"
#include "document/vdtExternFile_Data.h"
#include "document/vdtFile.h"
#include "project/vdtFileSet.h"
#include "scaninfo/frameScanInfo.h"
#include "styles/vdtStyle_Data.h"
#include "vdtMacroOutputStack.h"

namespace {

// Marker style option "Use pass through characters".
constexpr int kUsePassThrough = 0x01;

// Marker types that are link targets or ends the pass has no text for, and the conditions
// that the reader has already applied.
constexpr std::array<std::string_view, 6> kIgnoredTypes{
    "Conditional Text", "Hyper Unknown", "Hyper Tag", "X-Ref Tag", "X-Ref End", "Image X-Ref End"};

struct GotoType {
    std::string_view name;
    bool url;
};

constexpr std::array<GotoType, 6> kGotoTypes{{
    {framePass::HyperGotoFile, false},
    {framePass::ImageHyperGotoFile, false},
    {framePass::HyperGotoFileAndTag, false},
    {framePass::ImageHyperGotoFileAndTag, false},
    {framePass::HyperGotoURL, true},
    {framePass::ImageHyperGotoURL, true},
}};

const GotoType* gotoType(const bString& type) {
    for (const GotoType& entry : kGotoTypes) {
        if (type.view() == entry.name) {
            return &entry;
        }
    }
    return nullptr;
}

bool ignored(const bString& type) {
    for (const std::string_view name : kIgnoredTypes) {
        if (type.view() == name) {
            return true;
        }
    }
    return false;
}

bString anchorKey(char kind, int id) {
    return bString(std::string(1, kind) + std::to_string(id));
}

// The id of an anchor key ("T" or "A" and decimal digits); false for a key of another form.
bool anchorId(const bString& key, int& id) {
    const std::string_view digits = key.view().substr(key.view().empty() ? 0 : 1);
    if (digits.empty()) {
        return false;
    }
    const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    return failure == std::errc() && end == digits.data() + digits.size();
}

}  // namespace

bool frameConvertPass::fOutermostAnchor(bString& outermost, int& imageFrame) const {
    imageFrame = 0;
    if (mScanInfo == nullptr) {
        return false;
    }
    bString key;
    if (mInTable) {
        key = anchorKey('T', mTblID.aValue());
    } else if (mContext == stTextFlow && mInFrameText && !mInNotes) {
        key = anchorKey('A', mFrameID.aValue());
    } else {
        return false;
    }
    // The anchors come from the document: a malformed one can lead round in a ring, which
    // would otherwise be walked for ever.
    std::unordered_set<std::string> visited;
    const bHashbStringbString& containers = mScanInfo->Containers();
    for (;;) {
        if (!visited.insert(std::string(key.view())).second) {
            return false;
        }
        int id = 0;
        if (key.view().starts_with('A') && anchorId(key, id)) {
            imageFrame = id;
        }
        if (!containers.fLookup(key)) {
            break;
        }
        key = containers.aValue();
    }
    outermost = key;
    return true;
}

bool frameConvertPass::fCheckIfAnchoredItemIsContent(bool& isFrame) const {
    isFrame = false;
    bString key;
    int imageFrame = 0;
    int id = 0;
    if (!fOutermostAnchor(key, imageFrame) || !anchorId(key, id)) {
        return false;
    }
    if (key.view().starts_with('T')) {
        return mScanInfo->BodyTables().fContains(bInt(id));
    }
    if (!key.view().starts_with('A')) {
        return false;
    }
    isFrame = true;
    return mScanInfo->BodyFrames().fContains(bInt(id));
}

bool frameConvertPass::fMarkerIsContent(bool& inFrameOrImage) const {
    inFrameOrImage = false;
    if (mDocument == nullptr) {
        return false;
    }
    bool isFrame = false;
    if (fCheckIfAnchoredItemIsContent(isFrame)) {
        // Text inside a frame, at any depth, is part of that frame's image.
        bString outermost;
        int imageFrame = 0;
        fOutermostAnchor(outermost, imageFrame);
        inFrameOrImage = isFrame || imageFrame != 0;
        return true;
    }
    // A footnote's lines name no text rectangle: the flags of the last body line do not apply.
    if (mInNotes) {
        return mInFootnote;
    }
    return mContext == stTextFlow && mInBodyText;
}

void frameConvertPass::fAddMarkerLinkItem(const bString& context, const bFile& file,
                                          const bString& tag) {
    if (!mLinks.fAddMarkerLinkItem(context, file, tag)) {
        return;
    }
    // What the paragraph holds before its first link.
    mScratchBuffer->fClear();
    mScratchBuffer->fAppend(mParaContent);
    mScratchBuffer->fAppend(mRunContent);
    const bString key("LINKHEADER");
    fSaveCommonStyleData(key, CurPgfTag(), mParaUnique, mPgfNumString);
    fSaveStyleData(key, *mScratchBuffer, mParaBuffer);
    mScratchBuffer->fClear();
}

void frameConvertPass::fPublishLink(const bString& context, const bFile& file, const bString& tag) {
    fSetSystemValue("LINKCONTEXT", context, true);
    fSetFileMacro("LINKFILE", file);
    fSetSystemValue("LINKTAG", tag, true);
    mLinkValuesSet = true;
}

void frameConvertPass::fResolveHypertextMarker(bool isURLType) {
    bString context;
    bFile file;
    bString tag;
    mLinks.fResolveHypertextMarker(mMarkerText, aMIFEncoding(), aMIFTextUTF8(), isURLType, context,
                                   file, tag);
    fAddMarkerLinkItem(context, file, tag);
    fPublishLink(context, file, tag);
}

void frameConvertPass::fPointFileAtImage(bFile& saved) {
    const bString key("FILE");
    saved = mFileMacros.fLookup(key) ? mFileMacros.aValue() : bFile();
    bString outermost;
    int imageFrame = 0;
    vdtExternFile_Data* record = nullptr;
    if (fOutermostAnchor(outermost, imageFrame) && imageFrame != 0 &&
        mScanInfo->FrameUniques().fLookup(bInt(imageFrame)) &&
        mProject.fGetAnchoredFrameDataFromObjectID(mIndex, mScanInfo->FrameUniques().aValue(),
                                                   record) &&
        record != nullptr) {
        fSetFileMacro("FILE", sfRecordFile(*record));
    }
}

void frameConvertPass::fPrepareMarkerStyle(const bString& type, const bString& source, bool display,
                                           bString& styleName, bString& macroText, bString& text) {
    const vdtStyle_Data& style =
        mDocument->fTranslateStyles(vdtFSToken(vdtFSToken::eMarkers), type, styleName);
    // The style may be the shared default: its text is copied before anything expands.
    macroText = style.Macro();
    const bool passThrough = (style.Options().aValue() & kUsePassThrough) != 0;
    if (display) {
        fMapDisplayCharacters(source, passThrough, text);
    } else {
        fMapNormalCharacters(source, passThrough, true, text);
    }
    fSaveCommonStyleData(styleName, CurPgfTag(), mParaUnique, mPgfNumString);
    fSaveStyleData(styleName, text, text);
}

void frameConvertPass::Marker_End() {
    const bString type = mMarkerTypeName;
    bool inFrameOrImage = false;
    if (ignored(type) || !fMarkerIsContent(inFrameOrImage)) {
        return;
    }
    const GotoType* link = gotoType(type);
    if (type.view() == HyperEnd || type.view() == ImageHyperEnd) {
        // The end of a link follows its start, not the conditions where it stands.
        if (mLinks.fTakeWithheldLinkEnd()) {
            return;
        }
    } else if (!fContentShown()) {
        // A new link opens only after the one before it has ended.
        if (link != nullptr) {
            mLinks.fWithholdLink();
        }
        return;
    }
    if (link != nullptr) {
        fResolveHypertextMarker(link->url);
    }
    bFile savedFile;
    if (inFrameOrImage) {
        fPointFileAtImage(savedFile);
    }

    bString styleName;
    bString macroText;
    bString text;
    fPrepareMarkerStyle(type, mMarkerText, false, styleName, macroText, text);
    mMarkerBuffer->fClear();
    fAppendStyleData(styleName, text, true, macroText, *mMarkerBuffer);

    if (inFrameOrImage) {
        // The frame becomes an image: the expansion served its effects and the link item.
        fSetFileMacro("FILE", savedFile);
        mMarkerBuffer->fClear();
        mRunClosed = false;
        return;
    }
    // In element output the element hooks write the paragraph: the expansion goes out at once,
    // as line text does.
    if (fCheckForElements()) {
        mOutput->fAppend(*mMarkerBuffer);
    }
    if (link != nullptr && mRunClosed) {
        // The link opens in front of the whole run the marker stands in (a buffer copies by
        // appending, never by assignment).
        mMarkerBuffer->fAppend(mRunContent);
        mRunContent.fClear();
    }
    mRunContent.fAppend(*mMarkerBuffer);
    mMarkerBuffer->fClear();
    if (link != nullptr) {
        mRunClosed = false;
    }
}
