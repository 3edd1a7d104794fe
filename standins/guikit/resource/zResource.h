// Resource access: every menu, dialog, string, string list, accelerator table and picture is a
// record found by id and kind in the resource table in force. That is the program's built-in
// table until a language module is bound; from then on the module answers alone.
#pragma once

#include <cstddef>
#include <vector>

#include "bString.h"
#include "zResourceRecords.h"

// The lookup of a table: the record of that kind and id, or null. The program links exactly
// one built-in table, which defines it; a language module exports its own under the same name.
extern "C" char* zAppFindResource(int id, int kind);

// A resource id.
class zResId {
  public:
    zResId(int id) : id_(id) {}
    int id() const { return id_; }
    // The text of string `id` in the table's encoding; empty when the table has none.
    bString loadStr() const;

  private:
    int id_;
};

// The record of that kind in the table in force, or null. The caller neither writes nor frees
// it.
char* ziLockResource(const zResId& id, int kind);

// Binds the language module at `path`. The module is opened and its own lookup found (never
// the program's, which the default scope would give), and from then on it answers every
// access, null included. A module that cannot be opened or lacks the lookup is no error and
// changes nothing; once a module is bound, later calls change nothing. A module is never
// unloaded.
void ziSetResourceModule(const bString& path);
// The path of the bound module; empty while the built-in table answers.
const bString& ziResourceModulePath();

// A string list (kind 10) as its texts, in the table's encoding. A missing record and one
// whose first byte is NUL are both the empty list.
class zResStrBlock {
  public:
    explicit zResStrBlock(const zResId& id);
    std::size_t entries() const { return strings_.size(); }
    const bString& operator[](std::size_t i) const { return strings_[i]; }
    const std::vector<bString>& strings() const { return strings_; }
    std::vector<bString>::const_iterator begin() const { return strings_.begin(); }
    std::vector<bString>::const_iterator end() const { return strings_.end(); }

  private:
    std::vector<bString> strings_;
};

// The string list that fills a list box, combo box or table heading.
class zUserResource : public zResStrBlock {
  public:
    explicit zUserResource(const zResId& id) : zResStrBlock(id) {}
};
