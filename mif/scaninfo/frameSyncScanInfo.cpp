#include "scaninfo/frameSyncScanInfo.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "document/vdtFile.h"
#include "passes/frameLinks.h"
#include "project/vdtFileSet.h"
#include "scaninfo/frameRuntimeKeys.h"
#include "scaninfo/frameScanInfo.h"
#include "styles/vdtStyle_Data.h"

namespace {

bool fLookupInt(const bHashbIntbInt& map, int key, int& value) {
    if (!map.fLookup(bInt(key))) {
        return false;
    }
    value = map.aValue().aValue();
    return true;
}

bool fLookupInt(const frameParaMap<int>& map, int key, int& value) {
    const int* found = map.fFind(key);
    if (found == nullptr) {
        return false;
    }
    value = *found;
    return true;
}

// A paragraph's place while the walk outwards works it out.
struct Place {
    enum State { eFailed, eResolved };
    State state = eFailed;
    int body = 0;
    int file = 0;
    // The paragraph anchoring the outermost frame passed on the way out, if any: the text of a
    // frame becomes part of an image, so its targets land on that paragraph.
    bool hasFrameAnchor = false;
    int frameAnchor = 0;

    frameParaPlace fOf(int paragraph) const {
        frameParaPlace place;
        if (state == eResolved) {
            place.resolved = true;
            place.body = body;
            place.anchor = hasFrameAnchor ? frameAnchor : paragraph;
            place.file = file;
        }
        return place;
    }
};

bool fObjectAnchor(const frameScanInfo& scan, int frameId, int tableId, int& start) {
    return (frameId != 0 && fLookupInt(scan.FrameAnchors(), frameId, start)) ||
           (tableId != 0 && fLookupInt(scan.TableAnchors(), tableId, start));
}

// One step outwards: the paragraph anchoring the frame, table or footnote that holds
// `paragraph`, and whether that was a frame. False when the paragraph lies in none of them, or
// in one that has no anchor.
bool fStepOut(const frameScanInfo& scan, int paragraph, int& next, bool& viaFrame) {
    int holder = 0;
    viaFrame = fLookupInt(scan.FrameParas(), paragraph, holder);
    if (viaFrame) {
        return fLookupInt(scan.FrameAnchors(), holder, next);
    }
    if (fLookupInt(scan.TableParas(), paragraph, holder)) {
        return fLookupInt(scan.TableAnchors(), holder, next);
    }
    return fLookupInt(scan.FNoteParas(), paragraph, holder) &&
           fLookupInt(scan.FNoteAnchors(), holder, next);
}

// The walk of a single paragraph, which remembers only its own path: for a record whose
// places are not set, or a paragraph they do not list. A paragraph met again closes a ring of
// anchors and fails the walk.
frameParaPlace fPlaceAlone(const frameScanInfo& scan, int paragraph) {
    std::vector<int> passed;
    Place outcome;
    int at = paragraph;
    for (;;) {
        if (const int* file = scan.ParaPages().fFind(at)) {
            outcome.state = Place::eResolved;
            outcome.body = at;
            outcome.file = *file;
            return outcome.fOf(paragraph);
        }
        if (std::find(passed.begin(), passed.end(), at) != passed.end()) {
            return frameParaPlace();
        }
        passed.push_back(at);
        int next = 0;
        bool viaFrame = false;
        if (!fStepOut(scan, at, next, viaFrame)) {
            return frameParaPlace();
        }
        // Each frame passed replaces the last: the outermost one's anchor is kept.
        if (viaFrame) {
            outcome.hasFrameAnchor = true;
            outcome.frameAnchor = next;
        }
        at = next;
    }
}

// The place of a paragraph: one look-up in the places the synchronisation set, else a walk.
frameParaPlace fPlaceOf(const frameScanInfo& scan, int paragraph) {
    const frameParaPlace* found = scan.aParaPlaces().fFind(paragraph);
    return found != nullptr ? *found : fPlaceAlone(scan, paragraph);
}

// How many paragraphs lie in anchored frames, tables and footnotes (a paragraph in several
// counts more than once).
std::size_t fHeldParagraphs(const frameScanInfo& scan) {
    return scan.FrameParas().size() + scan.TableParas().size() + scan.FNoteParas().size();
}

// The walk from paragraphs to the body paragraphs that place them, over every paragraph of a
// document. Every paragraph the walk passes learns its place at once, in the places being set,
// so that each paragraph is walked once however deeply frames, tables and footnotes nest; and
// a paragraph met again on the path of its own walk closes a ring of anchors, which fails
// instead of looping.
class frameBodyParaWalk {
  public:
    // `places` holds the place of every body paragraph, and takes those of the paragraphs
    // walked.
    frameBodyParaWalk(const frameScanInfo& scan, frameParaPlaces& places)
        : scan_(scan), places_(places) {}

    // The frame, table or footnote that holds a paragraph, with the map of anchors of its kind.
    struct Holder {
        const bHashbIntbInt& anchors;
        int id;
        bool frame;
    };

    // Walks the paragraph out unless it is placed already (a body paragraph, or one walked);
    // its first step goes out of `holder`, as fStepOut would find it.
    void fWalk(int paragraph, const Holder& holder) {
        if (places_.fFind(paragraph) != nullptr) {
            return;
        }
        // Nesting is shallow: the path is searched where it stands.
        path_.clear();
        Place outcome;
        int at = paragraph;
        for (;;) {
            if (const frameParaPlace* known = places_.fFind(at)) {
                // A placed paragraph hands its place on: a body paragraph lands on itself, and
                // one that lands elsewhere passed a frame, whose anchor it lands on.
                if (known->resolved) {
                    outcome.state = Place::eResolved;
                    outcome.body = known->body;
                    outcome.file = known->file;
                    outcome.hasFrameAnchor = known->anchor != at;
                    outcome.frameAnchor = known->anchor;
                }
                break;
            }
            if (std::any_of(path_.begin(), path_.end(), [at](const std::pair<int, bool>& passed) {
                    return passed.first == at;
                })) {
                // Met again on this very path: its anchors form a ring.
                break;
            }
            int next = 0;
            bool viaFrame = holder.frame;
            // The paragraph itself is met only on the first step: met again, it closes a ring.
            const bool stepped = at == paragraph ? fLookupInt(holder.anchors, holder.id, next)
                                                 : fStepOut(scan_, at, next, viaFrame);
            path_.emplace_back(at, viaFrame);
            if (!stepped) {
                break;
            }
            at = next;
        }
        // Every paragraph passed shares the outcome; each keeps the outermost frame anchor
        // beyond it.
        int reached = at;
        for (auto passed = path_.rbegin(); passed != path_.rend(); ++passed) {
            if (outcome.state == Place::eResolved && !outcome.hasFrameAnchor && passed->second) {
                outcome.hasFrameAnchor = true;
                outcome.frameAnchor = reached;
            }
            places_.fPut(passed->first, outcome.fOf(passed->first), false);
            reached = passed->first;
        }
    }

  private:
    const frameScanInfo& scan_;
    frameParaPlaces& places_;
    // The paragraphs the walk under way passed, each with whether it stepped out of a frame.
    std::vector<std::pair<int, bool>> path_;
};

// The body paragraph, anchor and file of a paragraph, or of the frame or table that paragraph
// 0 stands for.
bool fResolve(const frameScanInfo& scan, const bInt& paragraph, const bInt& frameId,
              const bInt& tableId, bInt& body, bInt& anchor, bInt& file) {
    int start = paragraph.aValue();
    if (start == 0 && !fObjectAnchor(scan, frameId.aValue(), tableId.aValue(), start)) {
        return false;
    }
    // Paragraph 0 is the frame or table itself, found at its anchoring paragraph.
    const frameParaPlace place = fPlaceOf(scan, start);
    if (!place.resolved) {
        return false;
    }
    body = place.body;
    anchor = place.anchor;
    file = place.file;
    return true;
}

bool fRegister(const frameScanInfo& scan, vdtFileSet& project, const bFile& document,
               const bString& linkName, const bInt& paragraph, const bInt& frameId,
               const bInt& tableId) {
    bInt body;
    bInt anchor;
    bInt file;
    if (!fResolve(scan, paragraph, frameId, tableId, body, anchor, file)) {
        return false;
    }
    bString anchorText;
    project.fLinkInfoInsert(document, linkName, anchor.fAsString(anchorText), file);
    return true;
}

frameScanInfo* fFindScanInfo(vdtFile& document) {
    const bString key(frameRuntimeKey::FileScanInfo);
    return dynamic_cast<frameScanInfo*>(document.aRunTime().findValue(&key));
}

// Numbers the output file of every body paragraph: a paragraph whose template style starts a
// new file opens the next one, except the document's first paragraph, which always lies in
// file 0. Gives each body paragraph's place.
frameParaPlaces fNumberFiles(const vdtFile& document, frameScanInfo& scan) {
    scan.PageStartParas().clearAndDestroy();
    frameParaMap<int>& pages = scan.ParaPages();
    pages.clear();
    pages.reserve(scan.BodyParaOrder().entries());
    // Room for the places of every paragraph at once: fPlaceParagraphs adds those of the
    // paragraphs in frames, tables and footnotes, and growing then would copy the array into
    // another, fresh one.
    frameParaPlaces places;
    places.reserve(scan.BodyParaOrder().entries() + fHeldParagraphs(std::as_const(scan)));
    const vdtFSToken paragraphs(vdtFSToken::eParagraphs);
    int file = 0;
    bool notFirst = false;
    bool previousPlain = false;
    for (const int unique : std::as_const(scan).BodyParaOrder()) {
        const bString* scope = scan.BodyParaScopes().fFind(unique);
        const bString tag = scope != nullptr ? *scope : bString();
        bString styleName;
        const vdtStyle_Data& style = document.fTranslateStyles(paragraphs, tag, styleName);
        if (vdtFile::fDoesPageSplit(style, notFirst, previousPlain)) {
            scan.PageStartParas().fInsert(bInt(unique));
            ++file;
        }
        notFirst = true;
        // A paragraph listed twice (a damaged scan) lies where it was listed last.
        pages.fPut(unique, file, true);
        places.fPut(unique, frameParaPlace{unique, unique, file, true}, true);
    }
    return places;
}

// Sets the place of every paragraph of the document: the body paragraphs' `places`, then those
// of every paragraph in an anchored frame, a table or a footnote.
void fPlaceParagraphs(frameScanInfo& scan, frameParaPlaces places) {
    const frameScanInfo& fixed = scan;
    places.reserve(places.size() + fHeldParagraphs(fixed));
    frameBodyParaWalk walk(fixed, places);
    // In the order fStepOut tries them: a paragraph listed under a frame as well as a table was
    // walked through the frame before the table's paragraphs come, and so on.
    const struct {
        const frameParaMap<int>& paragraphs;
        const bHashbIntbInt& anchors;
        bool frame;
    } held[] = {{fixed.FrameParas(), fixed.FrameAnchors(), true},
                {fixed.TableParas(), fixed.TableAnchors(), false},
                {fixed.FNoteParas(), fixed.FNoteAnchors(), false}};
    for (const auto& each : held) {
        each.paragraphs.fEach([&walk, &each](int paragraph, int holder) {
            walk.fWalk(paragraph, {each.anchors, holder, each.frame});
        });
    }
    scan.fSetParaPlaces(std::move(places));
}

// Replaces the document's registered targets with those of its scan: the document itself,
// its first and its last page, then the body, frame, table and footnote targets. A name met
// twice keeps its first registration.
void fRegisterTargets(vdtFileSet& project, const bFile& document, frameScanInfo& scan) {
    project.fLinkInfoDelete(document);
    const frameScanInfo& fixed = scan;
    const bInt none(0);
    const auto plain = [&](const bString& name, const bInt& paragraph) {
        fRegister(fixed, project, document, name, paragraph, none, none);
    };
    const frameParaOrder& order = fixed.BodyParaOrder();
    if (!order.empty()) {
        const bInt first(order[0]);
        plain(frameLinks().aLinkString(), first);
        plain(frameLinks(frameLinks::eNamedDestination, "firstpage").aLinkString(), first);
        plain(frameLinks(frameLinks::eNamedDestination, "lastpage").aLinkString(),
              bInt(order[order.entries() - 1]));
    }
    fixed.fEachBodyLinkTarget(plain);
    fixed.fEachFrameLinkTarget(
        [&](const bInt& frameId, const bString& name, const bInt& paragraph) {
            fRegister(fixed, project, document, name, paragraph, frameId, none);
        });
    fixed.fEachTableLinkTarget(
        [&](const bInt& tableId, const bString& name, const bInt& paragraph) {
            fRegister(fixed, project, document, name, paragraph, none, tableId);
        });
    // A footnote's paragraphs resolve through the reference; its id adds nothing.
    fixed.fEachFNoteLinkTarget(
        [&](const bInt&, const bString& name, const bInt& paragraph) { plain(name, paragraph); });
}

}  // namespace

void frameSyncScanInfo(vdtFileSet& project, vdtFile& document) {
    document.fSyncScan(project);
    if (frameScanInfo* scan = fFindScanInfo(document)) {
        fPlaceParagraphs(*scan, fNumberFiles(document, *scan));
        fRegisterTargets(project, document.FileInfo(), *scan);
    }
    project.fMarkAllNeedConvertScan();
}

bool frameResolveBodyParaInfo(const frameScanInfo& scan, const bInt& paragraph, const bInt& frameId,
                              const bInt& tableId, bInt& body, bInt& anchor, bInt& file) {
    return fResolve(scan, paragraph, frameId, tableId, body, anchor, file);
}

bool frameRegisterLinkTarget(const frameScanInfo& scan, const bFile& document,
                             const bString& linkName, const bInt& paragraph, vdtFileSet& project) {
    return fRegister(scan, project, document, linkName, paragraph, bInt(0), bInt(0));
}

bool frameRegisterLinkTarget(const frameScanInfo& scan, const bFile& document,
                             const bString& linkName, const bInt& paragraph, vdtFileSet& project,
                             const frameInFrame& frame) {
    return fRegister(scan, project, document, linkName, paragraph, frame.id, bInt(0));
}

bool frameRegisterLinkTarget(const frameScanInfo& scan, const bFile& document,
                             const bString& linkName, const bInt& paragraph, vdtFileSet& project,
                             const frameInTable& table) {
    return fRegister(scan, project, document, linkName, paragraph, bInt(0), table.id);
}
