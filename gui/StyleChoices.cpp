/*
 * Fills style combos and records edits by name, telling a default from a real mapping by its
 * leading mark alone.
 */
#include "StyleChoices.h"

#include <cstring>

#include "zListBox.h"
#include "zResource.h"

void StyleChoices::sfFill(zComboBoxStatic& combo, const std::vector<bString>& names) {
    combo.clear();
    combo.add(zResId(unmapString).loadStr());
    for (const bString& name : names) {
        combo.add(name);
    }
    combo.selection(-1);
}

bString StyleChoices::sfDefaultText(const bString& fallsTo) {
    return defaultMark + fallsTo;
}

bool StyleChoices::sfIsDefaultText(const bString& shown) {
    return shown.view().substr(0, std::strlen(defaultMark)) == defaultMark;
}

void StyleChoices::sfNote(bHashbStringbString& changes, const bString& name, const bString& value) {
    // Deleting first leaves one note per name, holding the latest value.
    changes.fDelete(name);
    changes.fInsert(name, value);
}
