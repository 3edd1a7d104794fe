#include "convert/frameConvertLinks.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "convert/frameConvertMessages.h"
#include "document/vdtFile.h"
#include "naming/vdtSplitFilesInfo.h"
#include "passes/frameLinks.h"
#include "passes/framePass.h"
#include "paths/bcPathAlgorithms.h"
#include "paths/bcPathArithmetic.h"
#include "project/vdtFileSet.h"
#include "read/frameDIString.h"
#include "read/frameGivenAsMif.h"
#include "read/frameMifDisplayTexts.h"
#include "styles/vdtStyle_Data.h"
#include "tokens/vdtMessages.h"

namespace {

// The text of a cross-reference tag before its first colon: "Intro: more" gives "Intro".
bString tagBeforeColon(const bString& tag) {
    const std::string_view text = tag.view();
    return bString(std::string(text.substr(0, text.find(':'))));
}

}  // namespace

frameConvertLinks::frameConvertLinks(const vdtFileSet& project, const vdtFile* document,
                                     bool preConvert)
    : mProject(project), mDocument(document), mPreConvert(preConvert) {}

bool frameConvertLinks::fDetermineHypertextLink(bool inThisDocument, const bFile& file,
                                                const frameLinks& link, bool& fileMissing,
                                                bString& context, bFile& outFile,
                                                bString& outTag) const {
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

bool frameConvertLinks::fMifStandIn(const bFile& file, bFile& standIn) const {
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

void frameConvertLinks::fGenerateFilename(const bFile& base, const bFile& target,
                                          bFile& out) const {
    bString styleName;
    const vdtStyle_Data* style = nullptr;
    bString extension;
    if (mDocument != nullptr) {
        mDocument->fGetDefaultPageStyle(0, styleName, style);
    }
    if (style != nullptr) {
        style->Props().fGetProp("raz:extension", extension);
    }
    // A fresh registry, so that no name another document holds is avoided.
    vdtSplitFilesInfo names;
    names.fConstruct();
    bString regular;
    bString dos;
    names.fGenerateUniquePaths(target, extension, vdtFSToken(vdtFSToken::eNewFiles), 0, false,
                               regular, dos);
    const bool useDos = mProject.Options().UseDOSFileInfo().aValue() != 0;
    bPathComponentList path;
    bcListComponents(bPathType::eNative, target.absolutePath() + (useDos ? dos : regular), path,
                     false);
    bPathComponentList folder;
    bcListComponents(bPathType::eNative, base.absolutePath(), folder, true);
    bPathComponentList relative;
    bcMakeRelative(false, folder, path, relative);
    bString text;
    bcGeneratePath(bPathType::eNative, relative, text);
    out = bFile(base, bPathType::eNative, text, "");
}

void frameConvertLinks::fResolveHypertextMarker(const bString& markerText,
                                                const bString& mifEncoding, bool mifTextUTF8,
                                                bool isURLType, bString& context, bFile& file,
                                                bString& tag) {
    bString name;
    frameLinks link;
    bool isURL = false;
    framePass::ParseHypertextFileAndTag(markerText, name, link, isURL);
    // The marker's text is MIF's own: its escapes and, before MIF 8, its FrameRoman letters
    // name the file only once decoded as a path's are.
    name = frameConvertMifFileName(name, mifTextUTF8);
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
    context = bString();
    file = bFile();
    tag = bString();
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
            frameMifDisplayTexts::sfForThread().fToDisplay(markerText.view(), mifEncoding,
                                                           mifTextUTF8, shown);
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
}

void frameConvertLinks::fReadXRefSource(const bString& text, const bString& mifEncoding,
                                        bool mifTextUTF8) {
    // The tag is compared in the MIF's own text, the form in which the scan registered the
    // Cross-Ref marker's tag from its MText: no character is lost to the display encoding. The
    // text itself is shown, so it is decoded into the display encoding.
    frameMifDisplayTexts::sfForThread().fToDisplay(text.view(), mifEncoding, mifTextUTF8,
                                                   mXRefText);
    framePass::ParseXRefLinkTag(text, mXRefTag);
}

void frameConvertLinks::fResolveXRef(const bString& path, const bFile& folder, bool mifTextUTF8,
                                     bString& context, bFile& file, bString& tag) {
    const bFile& document = mDocument->FileInfo();
    const bool own = path.isNull();
    // The path was made absolute when the document's MIF was made; a relative one left in it
    // is taken from the folder that MIF lies in.
    // Assigned, not copied: the link goes by the file's name, and a copy would read the
    // document's status once more.
    bFile target;
    target = document;
    if (!own) {
        frameConvertDIString(path, target, folder, mifTextUTF8);
    }

    mLinkResolved = true;
    bool fileMissing = false;
    context = bString();
    file = bFile();
    tag = bString();
    bool resolved = fDetermineHypertextLink(own, target, frameLinks(frameLinks::eXRefTag, mXRefTag),
                                            fileMissing, context, file, tag);
    // A tag registered under its text before the first colon resolves by that text.
    const bString shortTag = tagBeforeColon(mXRefTag);
    if (!resolved && !fileMissing && shortTag != mXRefTag) {
        resolved = fDetermineHypertextLink(own, target, frameLinks(frameLinks::eXRefTag, shortTag),
                                           fileMissing, context, file, tag);
    }
    if (!resolved) {
        mLinkResolved = false;
        if (fileMissing) {
            fLogUnresolvedLink(kMsgConvertXRefFileMissing, vdtMsg::sfShownPath(target.basename()),
                               vdtMsg::sfShownPath(document.basename()));
        } else {
            // The file that holds the cross-reference first, the one it points into second.
            fLogUnresolvedLink(kMsgConvertUnresolvedXRef, vdtMsg::sfShownPath(document.basename()),
                               vdtMsg::sfShownPath(target.basename()));
        }
    }
}

void frameConvertLinks::fLogUnresolvedLink(unsigned id, const bString& first,
                                           const bString& second) const {
    // The pre-conversion plans the output before the registry is complete: it warns of nothing.
    if (mPreConvert) {
        return;
    }
    bApp& app = bAppInfo();
    app.fLogMsg(app.fGenMessage(id, first, second), 1);
}

bool frameConvertLinks::fAddMarkerLinkItem(const bString& context, const bFile& file,
                                           const bString& tag) {
    // Made in place: inserting a copy would read the file's status a second time.
    mMarkerLinks.fInsertReference(new frameMarker(context, file, tag));
    ++mMarkerLinkCount;
    return mMarkerLinkCount == 1;
}

void frameConvertLinks::fForEachMarkerLink(const std::function<void(const frameMarker&)>& visit) {
    std::vector<frameMarker> items;
    frameSlistframeMarkerIter walk(mMarkerLinks);
    while (const auto* item = static_cast<const frameMarker*>(walk())) {
        items.push_back(*item);
    }
    const int count = mMarkerLinkCount;
    mMarkerLinkCount = 0;
    for (const frameMarker& item : items) {
        ++mMarkerLinkCount;
        visit(item);
    }
    mMarkerLinkCount = count;
}

bool frameConvertLinks::fTakeWithheldLinkEnd() {
    const bool withheld = mHiddenLinkOpen;
    mHiddenLinkOpen = false;
    return withheld;
}

bool frameConvertLinks::fTakeWithheldXRefEnd() {
    const bool withheld = mHiddenXRefOpen;
    mHiddenXRefOpen = false;
    return withheld;
}

void frameConvertLinks::fClearParagraph() {
    mHiddenLinkOpen = false;
    mHiddenXRefOpen = false;
    mMarkerLinkCount = 0;
    // Most paragraphs hold no link: an empty list is left as it is.
    if (mMarkerLinks.entries() > 0) {
        mMarkerLinks.clearAndDestroy();
    }
}
