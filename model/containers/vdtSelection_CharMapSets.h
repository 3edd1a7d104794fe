// vdtSelection_CharMapSets: a project's character-map sets, in the order the project gives them;
// row 0 is the project's default set. A row's display string is its set's name. Unlike the
// style sets, the list may be empty: a font without a set then uses the shared default set.
#pragma once

#include "bInt.h"
#include "containers/vdtSelection_Base.h"

class vdtCharMapSet;

class vdtSelection_CharMapSets : public vdtSelection_Base {
    VDT_DECLARE_DICTIONARY(vdtSelection_CharMapSets, vdtSelection_Base)

  public:
    vdtSelection_CharMapSets() = default;

    VDT_MEMBER_ACCESSOR(vdtList_CharMapSets, Data, data_)

    int aRows() const { return static_cast<int>(Data().fEntries()); }

    // Appends a set after the last row and selects it; the list owns it. Returns 1; 0 only for
    // a null set.
    int fInsertData(vdtCharMapSet* set);
    // Inserts a set at row + 1, or after the last row when that is past it (a row of -1 inserts
    // at row 0), and selects it. Returns 1; 0 only for a null set.
    int fInsertDataAfter(vdtCharMapSet* set, int row);
    // Makes a row's set the default: it moves to row 0 with its display string rebuilt and is
    // selected. 0, nothing changed, for -1 or a row outside the list; else 1.
    int fReinsertAtTop(const bInt& row);
    // Deletes and destroys a row's set; a row outside the list changes nothing. Returns 1.
    int fDeleteData(int row);

    // The first row whose set's name equals `name` byte for byte; -1 when none does.
    int index(const bString& name) const;

    // Keeps only the sets whose Charset is "ISO-8859-1": the others are destroyed, and the kept
    // ones are appended again with fInsertData, last first, so that they come back in reverse
    // order with the last row selected. When none is kept, Index stays as it was.
    void fDeleteNonStandardCharsets();

    void fUpdateDisplay();
    void fUpdateDisplayEntry(int row);

  private:
    vdtList_CharMapSets* data_ = nullptr;
};
