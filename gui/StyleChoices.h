// StyleChoices: how the program's pages offer styles to map to. A combo box that assigns a style
// lists "Unmap" (string 2141, meaning no mapping) first, then the style names; a row without a
// mapping shows " -> " before the name of what it falls to. The edits are noted by name, the
// last one for a name replacing any earlier one.
#pragma once

#include <vector>

#include "bString.h"
#include "bTypedContainers.h"
#include "resourceIds.h"

class zComboBoxStatic;

struct StyleChoices {
    static constexpr int unmapString = resid::kStrUnmap;
    // What a row without a mapping shows before the name it falls to.
    static constexpr const char* defaultMark = " -> ";

    // Empties the combo, lists "Unmap" and the names, and selects no entry.
    static void sfFill(zComboBoxStatic& combo, const std::vector<bString>& names);
    // " -> " and the name a row without a mapping falls to.
    static bString sfDefaultText(const bString& fallsTo);
    // Whether a shown mapping is a default (" -> " and a name), which means no mapping.
    static bool sfIsDefaultText(const bString& shown);
    // Notes `value` for `name`, replacing an earlier note.
    static void sfNote(bHashbStringbString& changes, const bString& name, const bString& value);
};
