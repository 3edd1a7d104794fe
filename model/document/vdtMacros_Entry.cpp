/*
 * Stores each macro's text in a hash and builds the string its row shows. The last byte of a text
 * carries its state, so fLookupMacro turns a trailing NUL into a flag and fUpdateDisplayEntry
 * hides it.
 */
#include "document/vdtMacros_Entry.h"

#include <algorithm>
#include <string>

#include "tokens/vdtClassIds.h"

RW_DEFINE_PERSISTENT(vdtMacros_Entry, vdtClassId::vdtMacros_Entry)

namespace {

constexpr std::size_t nameColumn = 20;
constexpr std::size_t displayWidth = 80;

}  // namespace

const vdtpMemberTable<vdtMacros_Entry>& vdtMacros_Entry::sfMembers() {
    static const vdtpMemberTable<vdtMacros_Entry> table =
        sfTableMembers<vdtMacros_Entry, vdtHash_bString>();
    return table;
}

int vdtMacros_Entry::fInsertData(bString* name, bString* text) {
    return fInsertShown(name, text);
}

void vdtMacros_Entry::fUpdateDisplayEntry(int row) {
    if (row < 0 || row >= aRows()) {
        return;
    }
    const bString& name = fNameAt(row);
    if (name.isNull()) {
        fSetDisplay(row, "New Macro");
        return;
    }
    std::string shown(sfColumn(name, nameColumn).view());
    shown += "  ";
    if (Hash().fLookup(name)) {
        shown += Hash().fValue().view();
    }
    // Dropped before the cut below, while the NUL is still the last byte.
    if (!shown.empty() && shown.back() == '\0') {
        shown.pop_back();
    }
    // With no line end the search gives the largest size, so another limit wins. Name column and
    // blanks take 22 bytes, which leaves 58 for the text.
    shown.resize(std::min({shown.find_first_of("\n\r"), shown.size(), displayWidth}));
    fSetDisplay(row, bString(shown));
}

bool vdtMacros_Entry::fLookupMacro(const bString& name, bString& text, bool& isOverride) const {
    if (!Hash().fLookup(name)) {
        return false;
    }
    text = Hash().fValue();
    isOverride = !text.fLastCharIsEqual('\0');
    // The flag is taken from the full text first, as the next step removes the byte it rests on.
    if (!isOverride) {
        text = bString(text.view().substr(0, text.length() - 1));
    }
    return true;
}

void vdtMacros_Entry::fOverrideMacro(const bString& name, const bString& text) {
    if (Hash().fLookup(name)) {
        Hash().fValue() = text;
    }
}
