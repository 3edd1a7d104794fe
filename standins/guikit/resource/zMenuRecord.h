// A menu record (kind 4) read into its entries: items, separators and drop-downs, each
// drop-down with entries of its own. The kit builds menu bars, drop-downs and pop-up menus from
// these; nothing here needs the toolkit.
#pragma once

#include <vector>

#include "bString.h"
#include "zResource.h"

struct ziMenuEntry {
    enum class Kind { item, separator, dropDown };

    Kind kind = Kind::item;
    // The command an item sends; 0 for separators and drop-downs.
    int command = 0;
    // The label in the table's encoding: "&" before the mnemonic, a tab before the shortcut
    // text (shown only: accelerators do the binding). Empty for separators.
    bString text;
    // A drop-down's entries.
    std::vector<ziMenuEntry> entries;
};

// The entries of menu `id` in the table in force. A missing menu prints "Error: unable to find
// menu resource %x" (the id in hexadecimal) on standard error and has no entries; an entry of
// a kind other than 0-4 prints "Error: reading menu resource, invalid menuitem type %d" and is
// skipped. The record ends at its end mark, so one that starts with it is empty; a drop-down end
// with no drop-down open ends nothing.
std::vector<ziMenuEntry> ziReadMenu(const zResId& id);
