// Markers and the links they make: the marker hook, the marker test with its walk out through
// the items that anchor a table or frame, the paragraph's link items, and the resolution of a
// link through the project's link-target registry.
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

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "convert/frameConvertMessages.h"
#include "convert/frameConvertPass.h"
#include "frameDIString.h"
#include "frameGivenAsMif.h"
#include "frameMifDisplayTexts.h"
#include "frameScanInfo.h"
#include "vdtExternFile_Data.h"
#include "vdtFile.h"
#include "vdtFileSet.h"
#include "vdtMacroOutputStack.h"
#include "vdtMessages.h"
#include "vdtSplitFilesInfo.h"
#include "vdtStyle_Data.h"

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
    // Made in place: inserting a copy would read the file's status a second time.
    mMarkerLinks.fInsertReference(new frameMarker(context, file, tag));
    ++mMarkerLinkCount;
    if (mMarkerLinkCount != 1) {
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

bool frameConvertPass::fDetermineHypertextLink(bool inThisDocument, const bFile& file,
                                               const frameLinks& link, bool& fileMissing,
                                               bString& context, bFile& outFile, bString& outTag) {
    fileMissing = false;
    if (mProject.fLinkInfoLookup(inThisDocument, file, link.aLinkString(), fileMissing, context,
                                 outFile, outTag)) {
        return true;
    }
    // The registry knows a file by its targets; the document being converted exists even when
    // it registered none.
    if (inThisDocument) {
        fileMissing = false;
    }
    // Chapters name each other as FrameMaker saw them (b.fm); the project may hold that
    // chapter as the MIF it was saved as (b.mif), which then stands for it.
    bFile standIn;
    const bFile* target = &file;
    if (fileMissing && fMifStandIn(file, standIn)) {
        target = &standIn;
        if (mProject.fLinkInfoLookup(false, standIn, link.aLinkString(), fileMissing, context,
                                     outFile, outTag)) {
            return true;
        }
    }
    context = bString();
    if (mDocument != nullptr) {
        fGenerateFilename(mDocument->FileInfo(), *target, outFile);
    }
    outTag = link.aTarget();
    return false;
}

bool frameConvertPass::fMifStandIn(const bFile& file, bFile& standIn) const {
    // An exact name wins: a file any loaded project holds as a document is never stood for.
    const vdtSlistvdtFileSet& loaded = vdtFileSet::FileSets();
    for (std::size_t at = 0; at < loaded.entries(); ++at) {
        const auto* project = static_cast<const vdtFileSet*>(loaded.at(at));
        vdtFile* document = nullptr;
        bInt row;
        if (project->Files().Data().fLookup(file, document, row)) {
            return false;
        }
    }
    const bString folder = file.absolutePath();
    const bString stem = vdtSplitFilesInfo::sfWithoutExtension(file.basename());
    for (int row = 1; row < mProject.Files().aRows(); ++row) {
        const bFile& candidate = mProject.Files().Data().fAt(row).FileInfo();
        if (candidate.absolutePath().view() != folder.view() ||
            vdtSplitFilesInfo::sfWithoutExtension(candidate.basename()).view() != stem.view() ||
            candidate == file || !frameIsGivenAsMif(candidate)) {
            continue;
        }
        // Assigned, not copied: a copy would read the document's status once more.
        standIn = candidate;
        return true;
    }
    return false;
}

void frameConvertPass::fPublishLink(const bString& context, const bFile& file, const bString& tag) {
    fSetSystemValue("LINKCONTEXT", context, true);
    fSetFileMacro("LINKFILE", file);
    fSetSystemValue("LINKTAG", tag, true);
    mLinkValuesSet = true;
}

void frameConvertPass::fLogUnresolvedLink(unsigned id, const bString& first,
                                          const bString& second) const {
    // The pre-conversion plans the output before the registry is complete: it warns of nothing.
    if (mPreConvert) {
        return;
    }
    bApp& app = bAppInfo();
    app.fLogMsg(app.fGenMessage(id, first, second), 1);
}

void frameConvertPass::fResolveHypertextMarker(bool isURLType) {
    bString name;
    frameLinks link;
    bool isURL = false;
    ParseHypertextFileAndTag(mMarkerText, name, link, isURL);
    // The marker's text is MIF's own: its escapes and, before MIF 8, its FrameRoman letters
    // name the file only once decoded as a path's are.
    name = frameConvertMifFileName(name, aMIFTextUTF8());
    const bFile& document = mDocument->FileInfo();
    const bool own = name.isNull();
    // The link goes by the file's name: the document's own value is assigned, not copied,
    // which would read its status once more.
    bFile target;
    if (own) {
        target = document;
    } else {
        target = bFile(document, bPathType::eNative, name, bString());
    }

    mLinkResolved = true;
    bool fileMissing = false;
    bString context;
    bFile file;
    bString tag;
    const bool resolved =
        fDetermineHypertextLink(own, target, link, fileMissing, context, file, tag);
    // A web address is no document of any project: it is never reported.
    if (!resolved && !isURLType) {
        mLinkResolved = false;
        if (fileMissing) {
            fLogUnresolvedLink(kMsgConvertHypertextFileMissing,
                               vdtMsg::sfShownPath(target.basename()),
                               vdtMsg::sfShownPath(document.basename()));
        } else {
            // The marker's text is MIF's own, shown as the reader shows MIF text.
            bString shown;
            frameMifDisplayTexts::sfForThread().fToDisplay(mMarkerText.view(), aMIFEncoding(),
                                                           aMIFTextUTF8(), shown);
            fLogUnresolvedLink(kMsgConvertUnresolvedHypertext, shown,
                               vdtMsg::sfShownPath(document.basename()));
        }
    }
    if (!resolved && isURLType) {
        // A web address the registry does not know is the link itself: the tag carries it
        // byte for byte, where a file value would be normalised as a path.
        context = bString();
        file = bFile();
        tag = name;
    }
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
        if (mHiddenLinkOpen) {
            mHiddenLinkOpen = false;
            return;
        }
    } else if (!fContentShown()) {
        // A new link opens only after the one before it has ended.
        if (link != nullptr) {
            mHiddenLinkOpen = true;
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
