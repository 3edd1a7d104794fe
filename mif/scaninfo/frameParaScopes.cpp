/*
 * Stores each paragraph's tag as an index into a list of distinct tags.
 */
#include "scaninfo/frameParaScopes.h"

bool frameParaScopes::fInsert(int paragraph, const bString& scope) {
    if (paragraphs_.fFind(paragraph) != nullptr) {
        return false;
    }
    // The size is taken before the push, so a new tag's number is its index in tags_.
    const auto [found, added] =
        numbers_.try_emplace(std::string(scope.view()), static_cast<std::uint32_t>(tags_.size()));
    if (added) {
        tags_.push_back(scope);
    }
    return paragraphs_.fPut(paragraph, found->second, false);
}

void frameParaScopes::clear() {
    paragraphs_.clear();
    tags_.clear();
    numbers_.clear();
}
