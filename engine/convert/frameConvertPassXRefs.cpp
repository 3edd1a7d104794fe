// Cross-references: the link to the paragraph a cross-reference points at, expanded in front of
// its visible text through the "X-Ref Goto File" or "X-Ref Goto File&Tag" marker style, and the
// "X-Ref End" style after it. The reader hands the visible text over as ordinary strings
// between the two, so they form a run of their own.
#include "convert/frameConvertPass.h"

void frameConvertPass::XRefFormat_End(const bString&, const bString&) {}

void frameConvertPass::XRef_XRefName(const bString&) {
    mLinks.fForgetXRefText();
}

void frameConvertPass::XRef_XRefSrcText(const bString& text) {
    bool inFrameOrImage = false;
    if (!fMarkerIsContent(inFrameOrImage) || !fTextIsVisible()) {
        return;
    }
    mLinks.fReadXRefSource(text, aMIFEncoding(), aMIFTextUTF8());
}

void frameConvertPass::fResolveXRef(const bString& path) {
    bString context;
    bFile file;
    bString tag;
    mLinks.fResolveXRef(path, mTempFolder, aMIFTextUTF8(), context, file, tag);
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
    fPrepareMarkerStyle(bString(type), mLinks.aXRefText(), true, styleName, macroText, text);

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
    const bool hidden = !fContentShown();
    mLinks.fWithholdXRef(hidden);
    if (hidden) {
        return;
    }
    fResolveXRef(path);
    const bool withTag = !mLinks.aXRefTag().isNull();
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
    if (mLinks.fTakeWithheldXRefEnd()) {
        return;
    }
    fExpandXRefStyle(inFrameOrImage ? "Image X-Ref End" : "X-Ref End", inFrameOrImage);
}
