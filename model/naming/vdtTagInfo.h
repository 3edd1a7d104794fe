// The link-target registry of a project: for each document file, for each target name that the
// document holds (a cross-reference or hypertext destination), where the conversion put it. The
// engine registers targets while it scans and looks them up while it converts; the registry is
// rebuilt with every scan and never stored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "RWCollectableAssociation.h"
#include "RWFactory.h"
#include "bString.h"
#include "bTypedContainer.h"
#include "files/bFile.h"
#include "tokens/vdtClassIds.h"

// One target: its anchor inside its output file (the engine stores a paragraph number in
// decimal) and the number under which the engine finds the generated-file record of that output
// file. A persistent object whose stored body is empty: nothing of it is ever written.
class vdtTagInfo : public RWCollectable {
    RW_DECLARE_PERSISTENT(vdtTagInfo)

  public:
    vdtTagInfo() = default;
    vdtTagInfo(const bString& text, std::uint32_t number) : text_(text), number_(number) {}
    vdtTagInfo(const vdtTagInfo&) = default;
    vdtTagInfo& operator=(const vdtTagInfo&) = default;

    bString& aText() { return text_; }
    const bString& aText() const { return text_; }
    std::uint32_t& aNumber() { return number_; }
    std::uint32_t aNumber() const { return number_; }

  private:
    bString text_;
    std::uint32_t number_ = 0;
};

// Target name to target, owning both; a name is never replaced. Nearly every target of a long
// document is a paragraph's own ("2 " and its Unique, anchored at a paragraph given in
// decimal): those are kept as three numbers in a flat table of their own rather than as a
// name, a target and an entry in the hash, so that a paragraph costs a few bytes here, not a few
// hundred. Every other target, and a paragraph target whose anchor is not a plain number, lives
// in the hash. Read targets through fFind and fEach, which see both.
class vdtHashbStringvdtTagInfo
    : public bTypedHash<bString, vdtTagInfo, vdtClassId::vdtHashbStringvdtTagInfo> {
    B_TYPED_PERSISTENT(vdtHashbStringvdtTagInfo, vdtClassId::vdtHashbStringvdtTagInfo)

  public:
    vdtHashbStringvdtTagInfo() = default;
    vdtHashbStringvdtTagInfo(const vdtHashbStringvdtTagInfo&) = default;
    vdtHashbStringvdtTagInfo& operator=(const vdtHashbStringvdtTagInfo&) = default;

    // Registers a target; false, with nothing changed, when the name is held.
    bool fAdd(const bString& name, const bString& text, std::uint32_t number);
    // The target of `name`; false, the outputs untouched, when there is none.
    bool fFind(const bString& name, bString& text, std::uint32_t& number) const;
    // Calls visit(name, target) for every target, the hash's first.
    template <class Visit>
    void fEach(Visit visit) const;

  private:
    struct Paragraph {
        std::int32_t unique;
        std::int32_t anchor;
        std::uint32_t number;
    };
    // The index in paragraphs_ of a Unique, or -1.
    std::int64_t fFindParagraph(std::int32_t unique) const;
    void fIndex(std::uint32_t at);

    std::vector<Paragraph> paragraphs_;
    // Open addressing over paragraphs_: a slot holds an index plus one, 0 when free; its size
    // is a power of two at least twice the paragraphs.
    std::vector<std::uint32_t> slots_;
};

template <class Visit>
void vdtHashbStringvdtTagInfo::fEach(Visit visit) const {
    for (const RWCollectable* member : snapshot()) {
        const auto* entry = static_cast<const RWCollectableAssociation*>(member);
        const auto* name = dynamic_cast<const bString*>(entry->key());
        const auto* target = dynamic_cast<const vdtTagInfo*>(entry->value());
        if (name != nullptr && target != nullptr) {
            visit(*name, *target);
        }
    }
    for (const Paragraph& paragraph : paragraphs_) {
        visit(bString("2 " + std::to_string(paragraph.unique)),
              vdtTagInfo(bString(std::to_string(paragraph.anchor)), paragraph.number));
    }
}

// Document file to its targets, owning the inner tables. Files are keys by absolute path.
class vdtHashbFilevdtHbSvdtTagInfo
    : public bTypedHash<bFile, vdtHashbStringvdtTagInfo, vdtClassId::vdtHashbFilevdtHbSvdtTagInfo> {
    B_TYPED_PERSISTENT(vdtHashbFilevdtHbSvdtTagInfo, vdtClassId::vdtHashbFilevdtHbSvdtTagInfo)

  public:
    vdtHashbFilevdtHbSvdtTagInfo() = default;
    vdtHashbFilevdtHbSvdtTagInfo(const vdtHashbFilevdtHbSvdtTagInfo&) = default;
    vdtHashbFilevdtHbSvdtTagInfo& operator=(const vdtHashbFilevdtHbSvdtTagInfo&) = default;

    // Registers target `name` of document `file`. `newFile` tells whether the file had no
    // targets yet (its table is then made, under a copy of `file`). The first registration of a
    // name wins: a name the file already has changes nothing and gives false.
    bool fInsertTagInfo(const bFile& file, const bString& name, const bString& text,
                        std::uint32_t number, bool& newFile);
    // The target `name` of document `file`. `fileMissing` tells whether the file has no
    // targets at all; the outputs are filled only when the result is true.
    bool fLookupTagInfo(const bFile& file, const bString& name, bool& fileMissing, bString& text,
                        std::uint32_t& number) const;
    // The first document, in the table's order, that has target `name`; false, the outputs
    // untouched, when none has.
    bool fLookupTagInfoInAllFiles(const bString& name, bFile& file, bString& text,
                                  std::uint32_t& number) const;
};
