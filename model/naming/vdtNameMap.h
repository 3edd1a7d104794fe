// vdtNameMap: one of the registry's transient name maps (regular name to DOS name and back), a
// map from a name to a name, keys unique by their exact bytes. A project holds an entry in each
// map for every generated file, and a long document makes a file every few paragraphs: each
// entry is one node holding both texts, where a stored dictionary would hold a key object, a
// value object and a pair, each allocated on its own. The maps are rebuilt after every load and
// never stored, so nothing but the registry sees their form.
#pragma once

#include <cstddef>
#include <string>

#include "bString.h"
#include "bpTextMap.h"

class vdtNameMap {
  public:
    // Adds the pair; false, and nothing changes, when the key is present.
    bool fInsert(const bString& key, const bString& value) {
        return names_.try_emplace(std::string(key.view()), value.view()).second;
    }
    // False when the key is absent.
    bool fDelete(const bString& key) {
        const auto found = names_.find(key.view());
        if (found == names_.end()) {
            return false;
        }
        names_.erase(found);
        return true;
    }
    bool fContains(const bString& key) const { return fFind(key) != nullptr; }
    // The value under the key; null when it is absent.
    const std::string* fFind(const bString& key) const {
        const auto found = names_.find(key.view());
        return found != names_.end() ? &found->second : nullptr;
    }
    void clear() { names_.clear(); }
    std::size_t entries() const { return names_.size(); }
    std::size_t fEntries() const { return names_.size(); }

  private:
    // Looked up by the bytes of a text as they are, without a copy.
    bpTextMap<std::string> names_;
};
