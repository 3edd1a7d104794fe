// An accelerator table (kind 9) as the kit matches keys against it. A key is named by its X
// keysym (as zKeyEvt names keys; letters by their capital) with the modifiers held in the rows'
// bits (ZI_ACCEL_CONTROL, ZI_ACCEL_ALT, ZI_ACCEL_SHIFT). A row gives its key as the first
// character of its key name (letters in either case), as a key code (a keysym), or as a
// virtual-key name ("VK_F1" to "VK_F24", "VK_DELETE", "VK_INSERT", the arrows "VK_UP",
// "VK_DOWN", "VK_LEFT", "VK_RIGHT"). Every modifier a row names must be held; others may be
// held as well. The table ends at the row whose key kind is 100; a row of any other kind is a
// row, command 0 included.
#pragma once

#include <optional>
#include <vector>

#include "zResource.h"

class ziAccelTable {
  public:
    ziAccelTable() = default;
    // The rows of record `id`; no rows when the table in force has none.
    explicit ziAccelTable(const zResId& id);

    bool isEmpty() const { return rows_.empty(); }
    // The command of the first row the key matches.
    std::optional<int> commandFor(unsigned keysym, int modifiers) const;

    // The keysym a key is compared by: a small letter becomes its capital.
    static unsigned sfCanonicalKeysym(unsigned keysym);
    // The keysym of a virtual-key name; 0 for a name the kit does not know.
    static unsigned sfVirtualKeysym(const char* name);

  private:
    struct Row {
        unsigned keysym;
        int modifiers;
        int command;
    };
    std::vector<Row> rows_;
};
