// frameParaPlaces: where each paragraph of a document is placed in the output, by paragraph
// Unique. The conversion asks for one paragraph at a time between long stretches of other work,
// so a look-up finds its answer in one flat array (open addressing, linear probing, at most
// half full) rather than through a chain of separately allocated nodes.
#pragma once

#include <cstddef>
#include <cstdint>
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

class frameParaPlaces {
  public:
    struct Slot {
        int paragraph = 0;
        bool used = false;
        frameParaPlace place;
    };

    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }

    // Room for `count` paragraphs without growing.
    void reserve(std::size_t count) {
        if (count * 2 > slots_.size()) {
            fRehash(count * 2);
        }
    }

    // The place recorded for the paragraph, or null.
    const frameParaPlace* fFind(int paragraph) const {
        if (slots_.empty()) {
            return nullptr;
        }
        for (std::size_t at = fHome(paragraph);; at = (at + 1) & mask_) {
            const Slot& slot = slots_[at];
            if (!slot.used) {
                return nullptr;
            }
            if (slot.paragraph == paragraph) {
                return &slot.place;
            }
        }
    }

    // Records the paragraph's place; a place recorded before for it gives way when `replace`.
    void fPut(int paragraph, const frameParaPlace& place, bool replace) {
        if ((count_ + 1) * 2 > slots_.size()) {
            fRehash((count_ + 1) * 2);
        }
        Slot& slot = fSlotFor(paragraph);
        if (!slot.used) {
            slot.used = true;
            slot.paragraph = paragraph;
            ++count_;
        } else if (!replace) {
            return;
        }
        slot.place = place;
    }

    // Calls visit(paragraph, place) for every paragraph, in no particular order.
    template <class Visit>
    void fEach(Visit visit) const {
        for (const Slot& slot : slots_) {
            if (slot.used) {
                visit(slot.paragraph, slot.place);
            }
        }
    }

  private:
    // Paragraph numbers often run in steps: they are mixed so that they spread over the array.
    std::size_t fHome(int paragraph) const {
        const std::uint64_t mixed =
            static_cast<std::uint64_t>(static_cast<std::uint32_t>(paragraph)) *
            0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(mixed >> 32) & mask_;
    }

    Slot& fSlotFor(int paragraph) {
        std::size_t at = fHome(paragraph);
        while (slots_[at].used && slots_[at].paragraph != paragraph) {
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
            if (slot.used) {
                fSlotFor(slot.paragraph) = slot;
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
};
