// frameParaOrder: the Unique of each body paragraph in reading order, four bytes each: a
// document holds a paragraph every few hundred bytes, and a list node per paragraph would cost
// more than the paragraph's own place.
#pragma once

#include <cstddef>
#include <vector>

class frameParaOrder {
  public:
    void fInsert(int paragraph) { paragraphs_.push_back(paragraph); }

    bool empty() const { return paragraphs_.empty(); }
    std::size_t entries() const { return paragraphs_.size(); }
    std::size_t fEntries() const { return paragraphs_.size(); }
    int operator[](std::size_t at) const { return paragraphs_[at]; }
    std::vector<int>::const_iterator begin() const { return paragraphs_.begin(); }
    std::vector<int>::const_iterator end() const { return paragraphs_.end(); }

  private:
    std::vector<int> paragraphs_;
};
