// frameParaPlaces: where each paragraph of a document is placed in the output, by paragraph
// Unique. The conversion asks for one paragraph at a time between long stretches of other work,
// so a look-up finds its answer in one flat array (open addressing, linear probing, at most
// three quarters full) rather than through a chain of separately allocated nodes. A
// document's arrays live as long as its scan record, through a whole generation, each in
// memory fresh from the system: kept only half full, they would often take twice the pages,
// and mapping a page costs more than the longer probes cost in all the look-ups.
//
// frameParaMap is that array for any small value: a document holds a paragraph every few
// hundred bytes, so what the scan keeps per paragraph costs a slot of a few bytes instead of a
// key, a value and an entry allocated apart.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Where a paragraph is placed in the output: the body paragraph the walk outwards from it
// reaches, that paragraph's output file, and the paragraph its links land on (itself, or the
// anchor of the outermost anchored frame passed on the way, since a frame's text becomes part
// of an image). A paragraph the walk cannot place is not resolved.
struct frameParaPlace {
    int body = 0;
    int anchor = 0;
    int file = 0;
    bool resolved = false;
};

// Paragraph Unique to a value, in one flat array. A slot is free while it holds the lowest int
// as its paragraph, so that a slot costs the key and the value alone; a paragraph of that very
// number (only a damaged document gives one) is kept beside the array.
template <class Value>
class frameParaMap {
  public:
    struct Slot {
        int paragraph = kFree;
        Value value{};
    };

    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    std::size_t fEntries() const { return count_; }

    // Room for `count` paragraphs without growing.
    void reserve(std::size_t count) {
        if (count * 4 > slots_.size() * 3) {
            fRehash(count * 4 / 3 + 1);
        }
    }

    // The value recorded for the paragraph, or null.
    const Value* fFind(int paragraph) const {
        if (paragraph == kFree) {
            return hasFreeKey_ ? &freeKeyValue_ : nullptr;
        }
        if (slots_.empty()) {
            return nullptr;
        }
        for (std::size_t at = fHome(paragraph);; at = (at + 1) & mask_) {
            const Slot& slot = slots_[at];
            if (slot.paragraph == paragraph) {
                return &slot.value;
            }
            if (slot.paragraph == kFree) {
                return nullptr;
            }
        }
    }
    Value* fFind(int paragraph) {
        return const_cast<Value*>(std::as_const(*this).fFind(paragraph));
    }

    // Records the paragraph's value; a value recorded before for it gives way when `replace`.
    // False when the paragraph had a value already.
    bool fPut(int paragraph, const Value& value, bool replace) {
        bool fresh = false;
        Value* held = nullptr;
        if (paragraph == kFree) {
            fresh = !hasFreeKey_;
            hasFreeKey_ = true;
            held = &freeKeyValue_;
        } else {
            if ((inArray_ + 1) * 4 > slots_.size() * 3) {
                fRehash((inArray_ + 1) * 2);
            }
            Slot& slot = fSlotFor(paragraph);
            fresh = slot.paragraph == kFree;
            if (fresh) {
                slot.paragraph = paragraph;
                ++inArray_;
            }
            held = &slot.value;
        }
        if (fresh) {
            ++count_;
        } else if (!replace) {
            return false;
        }
        *held = value;
        return fresh;
    }

    // Forgets every paragraph and gives the array back.
    void clear() {
        slots_ = {};
        mask_ = 0;
        count_ = 0;
        inArray_ = 0;
        hasFreeKey_ = false;
        freeKeyValue_ = Value{};
    }

    // Calls visit(paragraph, value) for every paragraph, in no particular order.
    template <class Visit>
    void fEach(Visit visit) const {
        for (const Slot& slot : slots_) {
            if (slot.paragraph != kFree) {
                visit(slot.paragraph, slot.value);
            }
        }
        if (hasFreeKey_) {
            visit(kFree, freeKeyValue_);
        }
    }

  private:
    static constexpr int kFree = INT_MIN;

    // Paragraph numbers often run in steps: they are mixed so that they spread over the array.
    std::size_t fHome(int paragraph) const {
        const std::uint64_t mixed =
            static_cast<std::uint64_t>(static_cast<std::uint32_t>(paragraph)) *
            0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(mixed >> 32) & mask_;
    }

    Slot& fSlotFor(int paragraph) {
        std::size_t at = fHome(paragraph);
        while (slots_[at].paragraph != kFree && slots_[at].paragraph != paragraph) {
            at = (at + 1) & mask_;
        }
        return slots_[at];
    }

    void fRehash(std::size_t wanted) {
        std::size_t capacity = 16;
        while (capacity < wanted) {
            capacity *= 2;
        }
        std::vector<Slot> old(capacity);
        old.swap(slots_);
        mask_ = capacity - 1;
        for (const Slot& slot : old) {
            if (slot.paragraph != kFree) {
                fSlotFor(slot.paragraph) = slot;
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    // Paragraphs held, and those of them in the array.
    std::size_t count_ = 0;
    std::size_t inArray_ = 0;
    bool hasFreeKey_ = false;
    Value freeKeyValue_{};
};

using frameParaPlaces = frameParaMap<frameParaPlace>;
