// frameParaScopes: the tag that scopes each body paragraph, by paragraph Unique. A document
// uses a handful of tags over tens of thousands of paragraphs, so each tag is kept once and a
// paragraph holds its tag's number in a flat array.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "bString.h"
#include "scaninfo/frameParaPlaces.h"

class frameParaScopes {
  public:
    // Records the tag of a paragraph; false, and nothing changes, when it has one already.
    bool fInsert(int paragraph, const bString& scope);
    // The tag of the paragraph, or null.
    const bString* fFind(int paragraph) const {
        const std::uint32_t* tag = paragraphs_.fFind(paragraph);
        return tag != nullptr ? &tags_[*tag] : nullptr;
    }

    bool empty() const { return paragraphs_.empty(); }
    std::size_t entries() const { return paragraphs_.size(); }
    std::size_t fEntries() const { return paragraphs_.size(); }
    void clear();

    // Calls visit(paragraph, tag) for every paragraph, in no particular order.
    template <class Visit>
    void fEach(Visit visit) const {
        paragraphs_.fEach([&](int paragraph, std::uint32_t tag) { visit(paragraph, tags_[tag]); });
    }

  private:
    frameParaMap<std::uint32_t> paragraphs_;
    // Each distinct tag once, and the number of each.
    std::vector<bString> tags_;
    std::unordered_map<std::string, std::uint32_t> numbers_;
};
