// vdtSelection_Base: the base of every list and table of the model that the windows show with a
// selected row. It keeps the selected row (Index, -1 for none) and one display string per row
// (Display); the derived classes keep the rows' data and say what a row's string shows.
#pragma once

#include <cstddef>

#include "bInt.h"
#include "containers/vdtLists.h"
#include "tokens/vdtpObject.h"

class vdtSelection_Base : public vdtpObject {
    VDT_DECLARE_DICTIONARY(vdtSelection_Base, vdtpObject)

  public:
    vdtSelection_Base() = default;

    // The selected row, counted from 0; -1 when no row is selected.
    VDT_MEMBER_ACCESSOR(bInt, Index, index_)
    VDT_MEMBER_ACCESSOR(vdtList_bString, Display, display_)

    int aIndex() const { return Index().aValue(); }

  protected:
    // A fixed-width column of a display string: the text cut, or filled with blanks, to
    // `width` bytes.
    static bString sfColumn(const bString& text, std::size_t width);

    // After a deletion left `rows` rows: an Index of -1 or at or past the end selects the last
    // row (-1 for none).
    void fAdjustIndexAfterDeletion(int rows);
    // The deletion rule of a plain list whose rows are the elements of `data`: the row's display
    // string and element destroyed, Index adjusted; a row outside the list changes nothing.
    // Returns 1.
    int fDeleteListRow(bSlist& data, int row);
    // Brings a list whose Display and rows disagree back in line: empty strings appended or
    // surplus strings dropped until Display holds one per row, then an Index outside -1 to
    // rows - 1 becomes rows - 1. A stored list can hold anything; no later operation may read
    // past the end of one of its members.
    void fMatchDisplay(int rows);

  private:
    bInt* index_ = nullptr;
    vdtList_bString* display_ = nullptr;
};
