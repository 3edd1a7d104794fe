// Cross-references: the link to the paragraph a cross-reference points at, expanded in front of
// its visible text through the "X-Ref Goto File" or "X-Ref Goto File&Tag" marker style, and the
// "X-Ref End" style after it. The reader hands the visible text over as ordinary strings
// between the two, so they form a run of their own.
#include <string_view>

#include "convert/frameConvertMessages.h"
#include "convert/frameConvertPass.h"
#include "frameDIString.h"
#include "frameMifDisplayTexts.h"
#include "vdtFile.h"
#include "vdtFileSet.h"
#include "vdtMessages.h"
#include "vdtStyle_Data.h"

namespace {

// The text of a cross-reference tag before its first colon: "Intro: more" gives "Intro".
bString beforeColon(const bString& tag) {
    const std::string_view text = tag.view();
    return bString(std::string(text.substr(0, text.find(':'))));
}

}  // namespace

void frameConvertPass::XRefFormat_End(const bString&, const bString&) {}

void frameConvertPass::XRef_XRefName(const bString&) {
    mXRefText = bString();
}

void frameConvertPass::XRef_XRefSrcText(const bString& text) {
    bool inFrameOrImage = false;
    if (!fMarkerIsContent(inFrameOrImage) || !fTextIsVisible()) {
        return;
    }
    // The tag is compared in the MIF's own text, the form in which the scan registered the
    // Cross-Ref marker's tag from its MText: no character is lost to the display encoding. The
    // text itself is shown, so it is decoded into the display encoding.
    frameMifDisplayTexts::sfForThread().fToDisplay(text.view(), aMIFEncoding(), aMIFTextUTF8(),
                                                   mXRefText);
    ParseXRefLinkTag(text, mXRefTag);
}

void frameConvertPass::fResolveXRef(const bString& path) {
    const bFile& document = mDocument->FileInfo();
    const bool own = path.isNull();
    // The path was made absolute when the document's MIF was made; a relative one left in it
    // is taken from the folder that MIF lies in.
    // Assigned, not copied: the link goes by the file's name, and a copy would read the
    // document's status once more.
    bFile target;
    target = document;
    if (!own) {
        frameConvertDIString(path, target, mTempFolder, aMIFTextUTF8());
    }

    mLinkResolved = true;
    bool fileMissing = false;
    bString context;
    bFile file;
    bString tag;
    bool resolved = fDetermineHypertextLink(own, target, frameLinks(frameLinks::eXRefTag, mXRefTag),
                                            fileMissing, context, file, tag);
    // A tag registered under its text before the first colon resolves by that text.
    const bString shortTag = beforeColon(mXRefTag);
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
    fAddMarkerLinkItem(context, file, tag);
    fPublishLink(context, file, tag);
}

void frameConvertPass::fExpandXRefStyle(const char* type, bool inFrameOrImage) {
    bFile savedFile;
    if (inFrameOrImage) {
        fPointFileAtImage(savedFile);
    }
    bString styleName;
    bString macroText;
    bString text;
    fPrepareMarkerStyle(bString(type), mXRefText, true, styleName, macroText, text);

    if (inFrameOrImage) {
        // The frame becomes an image: the expansion serves its effects only.
        bString dropped;
        fAppendStyleData(styleName, text, true, macroText, dropped);
        fSetFileMacro("FILE", savedFile);
    } else if (fCheckForElements()) {
        fAppendStyleData(styleName, text, true, macroText);
    } else {
        fCloseFStyleBuffer();
        fAppendStyleData(styleName, text, true, macroText, mParaContent);
    }
}

void frameConvertPass::XRef_XRefSrcFile(const bString& path) {
    bool inFrameOrImage = false;
    if (!fMarkerIsContent(inFrameOrImage)) {
        return;
    }
    mHiddenXRefOpen = !fContentShown();
    if (mHiddenXRefOpen) {
        return;
    }
    fResolveXRef(path);
    const bool withTag = !mXRefTag.isNull();
    const char* type = nullptr;
    if (inFrameOrImage) {
        type = withTag ? "Image X-Ref Goto File&Tag" : "Image X-Ref Goto File";
    } else {
        type = withTag ? "X-Ref Goto File&Tag" : "X-Ref Goto File";
    }
    fExpandXRefStyle(type, inFrameOrImage);
}

void frameConvertPass::XRef_End() {}

void frameConvertPass::XRefEnd() {
    bool inFrameOrImage = false;
    if (!fMarkerIsContent(inFrameOrImage)) {
        return;
    }
    // The end follows its cross-reference, not the conditions where it stands.
    if (mHiddenXRefOpen) {
        mHiddenXRefOpen = false;
        return;
    }
    fExpandXRefStyle(inFrameOrImage ? "Image X-Ref End" : "X-Ref End", inFrameOrImage);
}
