// A dialog record (kind 5) read into the dialog's fields and its items, in item order. The kit
// builds dialogs, notebook pages and wizard pages from these; nothing here needs the toolkit.
#pragma once

#include <vector>

#include "bString.h"
#include "zResource.h"

struct ziDialogControl {
    // A class ordinal (ZI_CLASS_*), or 0 when `className` names a kit class.
    int classCode = 0;
    bString className;
    int id = -1;
    // The initial text in the table's encoding.
    bString text;
    unsigned style = 0;
    // Dialog units, relative to the dialog's interior.
    int x = 0, y = 0, width = 0, height = 0;
};

struct ziDialogTemplate {
    int id = 0;
    // The record's style without WS_VISIBLE: a dialog shows when its code shows it.
    unsigned style = 0;
    int x = 0, y = 0, width = 0, height = 0;
    bString title;
    bString face;
    int pointSize = 0;
    // A menu record shown in the dialog's window; -1 for none.
    int menu = -1;
    std::vector<ziDialogControl> items;
};

// Reads dialog `id` of the table in force into `dialog`; false (and `dialog` untouched) when
// the table has no such record. The item array ends at the first item whose class code and
// class name are both 0; a null item array is a dialog without items. Null texts read as empty,
// negative sizes as 0.
bool ziReadDialog(const zResId& id, ziDialogTemplate& dialog);
