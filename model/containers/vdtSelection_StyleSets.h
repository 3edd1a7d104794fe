// vdtSelection_StyleSets: a project's style sets, sorted by the bytes of their names; row 0 is
// the set whose scripts and level nesting the conversion uses. Never empty: a list without a
// set gets a new "Empty Style Set", since every document is bound to one.
#pragma once

#include "containers/vdtSelection_Base.h"

class vdtStyleSet;

class vdtSelection_StyleSets : public vdtSelection_Base {
    VDT_DECLARE_DICTIONARY(vdtSelection_StyleSets, vdtSelection_Base)

  public:
    vdtSelection_StyleSets() = default;

    VDT_MEMBER_ACCESSOR(vdtList_StyleSets, Data, data_)

    int aRows() const { return static_cast<int>(Data().fEntries()); }

    // Inserts a set before the first whose name is greater, byte by byte, and selects it: 1,
    // the list owning the set; 0 for a name the list has, the set staying the caller's.
    int fInsertData(vdtStyleSet* styleSet);
    // Deletes and destroys a row's set; a row outside the list changes nothing. Returns 1.
    int fDeleteData(int row);
    // Places a row's set again after its name changed: 1 when it was inserted again; 0 when its
    // new name is taken (the set is then in no list and the caller disposes of it) or the row
    // is outside the list.
    int fReinsert(int row);

    // A row's string: the set's name cut, or filled with blanks, to 22 bytes.
    void fUpdateDisplay();
    void fUpdateDisplayEntry(int row);

  private:
    vdtList_StyleSets* data_ = nullptr;
};
