// vdtMacros_Entry: a document's user macros, one sorted row per macro of its style set, from
// macro name to text. A text whose last byte is NUL is not an override: the bytes before the
// NUL are the template's text as it was when the row was made, and readers use the style set's
// current text instead. Any other text, the empty one included, is the user's override. The
// NUL is a byte of the stored string like any other.
#pragma once

#include "containers/vdtHash_bString.h"
#include "containers/vdtpSelectionTable.h"

class vdtMacros_Entry : public vdtpSelectionTable {
    VDT_DECLARE_DICTIONARY(vdtMacros_Entry, vdtpSelectionTable)

  public:
    vdtMacros_Entry() = default;

    // Macro name to text.
    vdtHash_bString& Hash() { return static_cast<vdtHash_bString&>(fRowHash()); }
    const vdtHash_bString& Hash() const { return static_cast<const vdtHash_bString&>(fRowHash()); }

    // Inserts by the sorted-row rule and builds the row's display string: 1 inserted (the table
    // owns both objects and selects the row), 0 for a name the table has (both stay the
    // caller's).
    int fInsertData(bString* name, bString* text);

    // "New Macro" for an empty name; else the name cut or filled with blanks to 20 bytes, two
    // blanks and the text, without the text's trailing NUL, up to the first line end and at
    // most 80 bytes.
    void fUpdateDisplayEntry(int row) override;

    // False, outputs untouched, when the table has no such macro. Else `text` is the row's
    // text: without its trailing NUL and `isOverride` false when it ends in one, as it stands
    // and `isOverride` true otherwise.
    bool fLookupMacro(const bString& name, bString& text, bool& isOverride) const;
    // The row's text becomes a copy of `text` (an override, unless `text` ends in NUL); nothing
    // when the table has no such macro. The display string stays as it was.
    void fOverrideMacro(const bString& name, const bString& text);
};
