// frameScanInfo: what the scan of one document hands to the conversion about footnotes,
// tables, anchored frames, text rectangles, link targets, elements and paragraph order; the
// engine's scan synchronisation adds the output page of each paragraph and the paragraphs that
// start a page, and where every paragraph is placed. Ids are MIF ID values; "Unique" is a
// paragraph's MIF Unique number; a link string is the text form of a frameLinks.
//
// The record lives in memory only, in its document's run-time dictionary, which owns it. Its
// stored form is the class record alone: it saves and restores no member, so a record read from
// a stream is empty.
#pragma once

#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "RWFactory.h"
#include "bTypedContainers.h"
#include "scaninfo/frameParaOrder.h"
#include "scaninfo/frameParaPlaces.h"
#include "scaninfo/frameParaScopes.h"
#include "scaninfo/frameTableTail.h"
#include "scaninfo/frameTextRectInfo.h"

class vdtFile;

// The members, in order: type, name, what it holds.
#define FRAME_SCAN_INFO_MEMBERS(X)                                                           \
    /* footnote id to the number shown for it (set by the conversion) */                     \
    X(bHashbIntbInt, FNoteNumbers)                                                           \
    /* footnote id to the Unique of its first paragraph */                                   \
    X(bHashbIntbInt, FNoteFirstParas)                                                        \
    /* footnote id to the Unique of the paragraph holding its reference */                   \
    X(bHashbIntbInt, FNoteRefParas)                                                          \
    /* footnote id to the tag of its first paragraph */                                      \
    X(bHashbIntbString, FNoteParaTags)                                                       \
    /* the Unique, as decimal text, of every anchored frame body text uses */                \
    X(bSetbString, UsedFrameNames)                                                           \
    /* the Unique of every table body text uses */                                           \
    X(bSetbInt, UsedTableUniques)                                                            \
    /* table id to its TblTag */                                                             \
    X(bHashbIntbString, TableTags)                                                           \
    /* frame id to its Unique */                                                             \
    X(bHashbIntbInt, FrameUniques)                                                           \
    /* frame id to the Unique of its anchoring paragraph in body text, tables or notes */    \
    X(bHashbIntbInt, PlacedFrameAnchors)                                                     \
    /* link string to the Unique of the body paragraph holding the target, but for the */    \
    /* target every body paragraph has of its own: see fEachBodyLinkTarget */                \
    X(bHashbStringbInt, BodyLinkTargets)                                                     \
    /* frame id, table id, footnote id to (link string to paragraph Unique), but for the */  \
    /* targets of the paragraphs' own: see fEachFrameLinkTarget */                           \
    X(bHashbIntbHbSbI, FrameLinkTargets)                                                     \
    X(bHashbIntbHbSbI, TableLinkTargets)                                                     \
    X(bHashbIntbHbSbI, FNoteLinkTargets)                                                     \
    /* frame id to the ids of the text rectangles inside it */                               \
    X(bHashbIntbSetbInt, FrameTextRects)                                                     \
    /* text rectangle id to its geometry */                                                  \
    X(frameHashbIntTextRectInfo, TextRectGeometry)                                           \
    /* element tag to its attribute definitions (attribute name to allowed values) */        \
    X(bHashbStringbHbSbS, ElementDefs)                                                       \
    /* the Unique of each body paragraph, in reading order */                                \
    X(frameParaOrder, BodyParaOrder)                                                         \
    /* body paragraph Unique to the tag that scopes it */                                    \
    X(frameParaScopes, BodyParaScopes)                                                       \
    /* paragraph Unique to the anchored frame, table or footnote whose text holds it */      \
    X(frameParaMap<int>, FrameParas)                                                         \
    X(frameParaMap<int>, TableParas)                                                         \
    X(frameParaMap<int>, FNoteParas)                                                         \
    /* frame, table and footnote id to the Unique of the anchoring paragraph (any anchor) */ \
    X(bHashbIntbInt, FrameAnchors)                                                           \
    X(bHashbIntbInt, TableAnchors)                                                           \
    X(bHashbIntbInt, FNoteAnchors)                                                           \
    /* body paragraph Unique to its output page (set by the scan synchronisation) */         \
    X(frameParaMap<int>, ParaPages)                                                          \
    /* Unique of each body paragraph whose style starts an output page (the same) */         \
    X(bSetbInt, PageStartParas)                                                              \
    /* ids of frames and tables anchored in body text or notes */                            \
    X(bSetbInt, BodyFrames)                                                                  \
    X(bSetbInt, BodyTables)                                                                  \
    /* "A" or "T" and a frame or table id, to the same form of what encloses it */           \
    X(bHashbStringbString, Containers)

// Whether the paragraph places are worked out from the member of that name.
constexpr bool framepPlacesFrom(std::string_view member) {
    for (const std::string_view name : {"ParaPages", "FrameParas", "TableParas", "FNoteParas",
                                        "FrameAnchors", "TableAnchors", "FNoteAnchors"}) {
        if (name == member) {
            return true;
        }
    }
    return false;
}

class frameScanInfo : public RWCollectable {
    RW_DECLARE_PERSISTENT(frameScanInfo)

  public:
    // An empty record that belongs to no document (what the object factory makes).
    frameScanInfo() = default;
    // An empty record that becomes the document's scan record: the record held under
    // frameRuntimeKey::FileScanInfo is destroyed and this one takes its place, owned by the
    // document's run-time dictionary from then on. Make it with new and never destroy it
    // yourself: the document does, when it cleans house or the next scan replaces it.
    explicit frameScanInfo(vdtFile& document);
    // A copy of every member.
    frameScanInfo(const frameScanInfo&) = default;
    frameScanInfo& operator=(const frameScanInfo&) = delete;
    ~frameScanInfo() override = default;

#define FRAME_SCAN_INFO_ACCESSOR(Type, Name)     \
    Type& Name() {                               \
        if constexpr (framepPlacesFrom(#Name)) { \
            fDropParaPlaces();                   \
        }                                        \
        return Name##_;                          \
    }                                            \
    const Type& Name() const {                   \
        return Name##_;                          \
    }
    FRAME_SCAN_INFO_MEMBERS(FRAME_SCAN_INFO_ACCESSOR)
#undef FRAME_SCAN_INFO_ACCESSOR

    // The link string of a body paragraph's own target: the paragraph holds it, so it is not
    // stored in BodyLinkTargets but follows from BodyParaOrder.
    static bString sfOwnTarget(int unique);
    // Calls visit(link string, paragraph Unique) for every body target: those of
    // BodyLinkTargets, then the own target of every body paragraph in reading order, unless
    // BodyLinkTargets holds that link already (no link a marker, cross-reference or element
    // gives in body text is of a paragraph's kind, so only a record filled by hand has one).
    template <class Visit>
    void fEachBodyLinkTarget(Visit visit) const;

    // The own targets (sfOwnTarget) of the paragraphs in anchored frames, tables and
    // footnotes, as pairs of the frame, table or footnote id and the paragraph's Unique, in
    // the order the scan met them. A table-heavy document holds thousands of such paragraphs,
    // and a text key and an entry apiece in the target maps would cost far more than a pair:
    // the maps hold every other target, and the holder's entry in them (empty when it has no
    // other), so that the maps list their holders as they would with the own targets in them.
    using OwnTargets = std::vector<std::pair<int, int>>;
    OwnTargets& OwnFrameTargets() {
        return ownFrameTargets_;
    }
    OwnTargets& OwnTableTargets() {
        return ownTableTargets_;
    }
    OwnTargets& OwnFNoteTargets() {
        return ownFNoteTargets_;
    }
    // Call visit(holder id, link string, paragraph Unique) for every target of the frames,
    // the tables or the footnotes: those of the target map, then the own targets of their
    // paragraphs, each unless the map holds that link for that holder already (no link a
    // marker, cross-reference or element gives is of a paragraph's kind, so only a record
    // filled by hand has one). A paragraph met twice in a holder gives its own target twice.
    template <class Visit>
    void fEachFrameLinkTarget(Visit visit) const {
        sfEachObjectLinkTarget(FrameLinkTargets_, ownFrameTargets_, visit);
    }
    template <class Visit>
    void fEachTableLinkTarget(Visit visit) const {
        sfEachObjectLinkTarget(TableLinkTargets_, ownTableTargets_, visit);
    }
    template <class Visit>
    void fEachFNoteLinkTarget(Visit visit) const {
        sfEachObjectLinkTarget(FNoteLinkTargets_, ownFNoteTargets_, visit);
    }

    // Records the number shown for a footnote id, replacing an earlier number of that id.
    void fSetFNoteNumber(const bInt& id, const bInt& number);

    // Paragraph Unique to its place, for every paragraph of ParaPages, FrameParas, TableParas
    // and FNoteParas; set by the scan synchronisation. The places follow from those maps and
    // from the frame, table and footnote anchors, so handing any of them out for change drops
    // the places: they are empty whenever they could disagree with the maps.
    const frameParaPlaces& aParaPlaces() const {
        return paraPlaces_;
    }
    void fSetParaPlaces(frameParaPlaces places) {
        paraPlaces_ = std::move(places);
    }

    // What reading the rest of a table leaves behind, by the table's Unique (frameTableTail),
    // for every table the scan read. A Unique met a second time, in another table or in the
    // same one, blocks its record.
    frameTableTail& fTableTail(int unique) {
        const auto [entry, fresh] = tableTails_.try_emplace(unique);
        if (!fresh) {
            entry->second.fBlock();
        }
        return entry->second;
    }
    const frameTableTail* aTableTail(int unique) const {
        const auto found = tableTails_.find(unique);
        return found != tableTails_.end() ? &found->second : nullptr;
    }

    // The chains of tables whose text takes over what the tables before it leave, by Unique,
    // in reading order (frameTableTail::chain). A chain starts with the first table read after
    // a paragraph outside a table that starts afresh.
    std::vector<std::vector<int>>& TailChains() {
        return tailChains_;
    }
    const std::vector<std::vector<int>>& TailChains() const {
        return tailChains_;
    }

  private:
    template <class Visit>
    static void sfEachObjectLinkTarget(const bHashbIntbHbSbI& maps, const OwnTargets& own,
                                       Visit visit);

    void fDropParaPlaces() {
        if (!paraPlaces_.empty()) {
            paraPlaces_ = {};
        }
    }

#define FRAME_SCAN_INFO_MEMBER(Type, Name) Type Name##_;
    FRAME_SCAN_INFO_MEMBERS(FRAME_SCAN_INFO_MEMBER)
#undef FRAME_SCAN_INFO_MEMBER
    frameParaPlaces paraPlaces_;
    OwnTargets ownFrameTargets_;
    OwnTargets ownTableTargets_;
    OwnTargets ownFNoteTargets_;
    std::unordered_map<int, frameTableTail> tableTails_;
    std::vector<std::vector<int>> tailChains_;
};

template <class Visit>
void frameScanInfo::sfEachObjectLinkTarget(const bHashbIntbHbSbI& maps, const OwnTargets& own,
                                           Visit visit) {
    bHashIterator outer(const_cast<bHashbIntbHbSbI&>(maps));
    while (outer() != nullptr) {
        const auto* id = dynamic_cast<const bInt*>(outer.key());
        auto* targets = dynamic_cast<bHashbStringbInt*>(outer.value());
        if (id == nullptr || targets == nullptr) {
            continue;
        }
        bHashIterator inner(*targets);
        while (inner() != nullptr) {
            const auto* name = dynamic_cast<const bString*>(inner.key());
            const auto* paragraph = dynamic_cast<const bInt*>(inner.value());
            if (name != nullptr && paragraph != nullptr) {
                visit(*id, *name, *paragraph);
            }
        }
    }
    for (const auto& [holder, paragraph] : own) {
        const bInt id(holder);
        const bString link = sfOwnTarget(paragraph);
        if (maps.fLookup(id) && maps.aValue().entries() != 0 && maps.aValue().fContains(link)) {
            continue;
        }
        visit(id, link, bInt(paragraph));
    }
}

template <class Visit>
void frameScanInfo::fEachBodyLinkTarget(Visit visit) const {
    bHashIterator walk(const_cast<bHashbStringbInt&>(BodyLinkTargets_));
    while (walk() != nullptr) {
        const auto* name = dynamic_cast<const bString*>(walk.key());
        const auto* paragraph = dynamic_cast<const bInt*>(walk.value());
        if (name != nullptr && paragraph != nullptr) {
            visit(*name, *paragraph);
        }
    }
    for (const int paragraph : BodyParaOrder_) {
        const bString link = sfOwnTarget(paragraph);
        if (BodyLinkTargets_.entries() == 0 || !BodyLinkTargets_.fContains(link)) {
            visit(link, bInt(paragraph));
        }
    }
}
