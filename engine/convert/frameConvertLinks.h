// frameConvertLinks: where the links of a document being converted lead. A goto marker or a
// cross-reference names a file and a target in it; the project's link-target registry, which
// the scans filled, resolves them into the context (the project that holds the target), the
// output file and the tag of the target's paragraph. A link the registry does not resolve still
// leads somewhere: to the output file its document would get, and its own target as the tag.
//
// It also keeps what the links of the paragraph being converted leave for the template: the
// cross-reference's text and tag, whether the last link resolved, the paragraph's link items,
// and the links withheld under hidden conditions.
#pragma once

#include <functional>

#include "bString.h"
#include "files/bFile.h"
#include "passes/frameMarker.h"

class frameLinks;
class vdtFile;
class vdtFileSet;

class frameConvertLinks {
  public:
    // The links of the document `document` of the project; `preConvert` for the pre-conversion,
    // which warns of nothing.
    frameConvertLinks(const vdtFileSet& project, const vdtFile* document, bool preConvert);
    frameConvertLinks(const frameConvertLinks&) = delete;
    frameConvertLinks& operator=(const frameConvertLinks&) = delete;

    // Resolves a link to the target `file` through the project's link-target registry: true
    // with the target's context, output file and tag. Otherwise the context is empty, the file
    // is the output name the target document would get and the tag is the link's target;
    // `fileMissing` tells that no loaded project knows the target file. A file no loaded
    // project holds is looked up as the document of this project that stands for it
    // (fMifStandIn).
    bool fDetermineHypertextLink(bool inThisDocument, const bFile& file, const frameLinks& link,
                                 bool& fileMissing, bString& context, bFile& outFile,
                                 bString& outTag) const;
    // The document of this project given as MIF that stands for `file`, a file no loaded
    // project holds as a document: the first one in the same folder with the same name before
    // its extension (b.mif for b.fm). False when there is none.
    bool fMifStandIn(const bFile& file, bFile& standIn) const;
    // The output name of a linked document the project does not convert, relative to `base`:
    // the name a first page of it would get under the document's default page style.
    void fGenerateFilename(const bFile& base, const bFile& target, bFile& out) const;

    // A goto marker's link, from the marker's text (MIF's own, in `mifEncoding`, UTF-8 from
    // MIF 8 on): resolved, and warned about when unresolved. A web address the registry does
    // not resolve is the link itself: an empty context and file, and the address, escapes
    // decoded, as tag; it is never warned about.
    void fResolveHypertextMarker(const bString& markerText, const bString& mifEncoding,
                                 bool mifTextUTF8, bool isURLType, bString& context, bFile& file,
                                 bString& tag);

    // Cross-references. A new one starts without text.
    void fForgetXRefText() { mXRefText = bString(); }
    // The source text of a cross-reference that is content: shown in the display encoding, its
    // tag parsed from the text as MIF has it.
    void fReadXRefSource(const bString& text, const bString& mifEncoding, bool mifTextUTF8);
    // The cross-reference's link (kind 4, mXRefTag) to the file of its source path, taken from
    // `folder` when relative, resolved and warned about as a goto marker's.
    void fResolveXRef(const bString& path, const bFile& folder, bool mifTextUTF8, bString& context,
                      bFile& file, bString& tag);
    const bString& aXRefText() const { return mXRefText; }
    const bString& aXRefTag() const { return mXRefTag; }
    // Whether the last goto marker or cross-reference resolved.
    bool aLinkResolved() const { return mLinkResolved; }

    // The paragraph's link items. Adding one tells whether it is the paragraph's first.
    bool fAddMarkerLinkItem(const bString& context, const bFile& file, const bString& tag);
    const frameSlistframeMarker& aMarkerLinks() const { return mMarkerLinks; }
    // The items the paragraph has, or, while fForEachMarkerLink walks them, those it reached.
    int aMarkerLinkCount() const { return mMarkerLinkCount; }
    // Walks a copy of the items, since a visit may re-enter the pass and add or clear items;
    // the count then reads 1, 2 and so on, and afterwards what it read before.
    void fForEachMarkerLink(const std::function<void(const frameMarker&)>& visit);

    // A goto marker, or a cross-reference, withheld as hidden: the end of its link is withheld
    // with it, wherever the end stands, so that no link end is left without its start. Taking
    // the end tells whether it is withheld, once.
    void fWithholdLink() { mHiddenLinkOpen = true; }
    bool fTakeWithheldLinkEnd();
    void fWithholdXRef(bool withheld) { mHiddenXRefOpen = withheld; }
    bool fTakeWithheldXRefEnd();

    // The end of every paragraph: its link items go, and no withheld link outlives it.
    void fClearParagraph();

  private:
    // Tests set the paragraph's link items directly.
    friend struct frameConvertPassProbe;
    friend class frameSystemValuesProbe;

    // Logs an unresolved link at level 1, outside the pre-conversion.
    void fLogUnresolvedLink(unsigned id, const bString& first, const bString& second) const;

    const vdtFileSet& mProject;
    const vdtFile* mDocument;
    bool mPreConvert;
    bString mXRefText;
    bString mXRefTag;
    bool mLinkResolved = false;
    frameSlistframeMarker mMarkerLinks;
    int mMarkerLinkCount = 0;
    bool mHiddenLinkOpen = false;
    bool mHiddenXRefOpen = false;
};
