// The table form that every selectable table of the model shares (the classes whose names end
// in _Entry): row names in Data, a hash from row name to the row's data in Hash, and the display
// strings and selected row of vdtSelection_Base. Row r is named by Data element r, which is a key
// of Hash; Display holds one string per row. Most tables insert by the sorted-row rule
// (fPlaceOf); every table deletes by the same rule (fDeleteData).
//
// A concrete table states its members with sfTableMembers, naming its hash class, and adds its
// typed Hash() accessor, its fInsertData and its display rule.
#pragma once

#include "bHash.h"
#include "containers/vdtSelection_Base.h"

class vdtpSelectionTable : public vdtSelection_Base {
  public:
    // The row names, in row order.
    VDT_MEMBER_ACCESSOR(vdtList_bString, Data, data_)

    int aRows() const { return static_cast<int>(Data().fEntries()); }
    // The name of a row, which must be one of the table's.
    const bString& fNameAt(int row) const { return Data().fAt(row); }
    // The row named `name` exactly; -1 when there is none.
    int fRowOf(const bString& name) const;

    // The row at which the table's insertion puts a new name; -1 when the table already has a
    // row of that name. The sorted-row rule: before the first row whose name is greater, names
    // compared in lower case byte by byte (unsigned, a beginning before the longer name), and
    // exactly where the lower-case forms are equal; so "Beta" goes before "beta".
    virtual int fPlaceOf(const bString& name) const;
    // The sorted-row rule over the rows from `firstRow` on; rows before it stay in front.
    int fPlaceFrom(const bString& name, int firstRow) const;
    // Whether each row's name comes after the one before it by the sorted-row rule, as when
    // every row was placed by it.
    bool fRowsInOrder() const;
    // fPlaceOf for a table whose rows are in order (fRowsInOrder): the same place, found by
    // halving the rows instead of walking them, so that filling a long table row by row does
    // not take time in the square of its length.
    int fPlaceInOrder(const bString& name) const;

    // Rebuilds the display string of every row, or of one (a row outside the table changes
    // nothing), by the class's own rule.
    void fUpdateDisplay();
    virtual void fUpdateDisplayEntry(int row) = 0;

    // Whether both row members are bound: a table whose own build failed in a damaged stream
    // has neither, and its rows must not be read.
    bool aIsBuilt() const { return data_ != nullptr && hash_ != nullptr; }

    // Deletes a row with its hash entry (key and value destroyed). A row outside the table
    // changes nothing. After it, an Index of -1 or past the end selects the last row, -1 when
    // the table is empty. Returns 1.
    int fDeleteData(int row);

  protected:
    vdtpSelectionTable() = default;

    // Inserts a row at `row` (0 to the number of rows): the table takes over both objects, the
    // row is selected and its display string is empty until the class builds it. Returns the
    // row, or -1 for a name the table already has, a row outside or a null object, the objects
    // staying the caller's.
    int fInsertRowAt(bString* name, RWCollectable* value, int row);
    // fInsertRowAt for a name that the caller knows no row has (fPlaceInOrder found a place for
    // it in a table in order): the rows are not walked for it again.
    int fInsertNewRowAt(bString* name, RWCollectable* value, int row);
    // fInsertRowAt where fPlaceOf puts the name, then the new row's display string: 1 inserted,
    // 0 refused.
    int fInsertShown(bString* name, RWCollectable* value);
    // fInsertRowAt, then the new row's display string: 1 inserted, 0 refused.
    int fInsertShownAt(bString* name, RWCollectable* value, int row);
    // Replaces the display string of a row; nothing for a row outside Display.
    void fSetDisplay(int row, const bString& text);
    void fSetDisplay(int row, bString&& text);

    bHash& fRowHash() { return *hash_; }
    const bHash& fRowHash() const { return *hash_; }

    using StatusRule = vdtpObject::ConstructMessage (*)(const vdtpLevel&,
                                                        vdtpObject::ConstructMessage);
    // The member table of a concrete table class: Data, then Hash of class HashClass, both
    // counting, then the repair of a damaged table (fRepair).
    template <class Class, class HashClass>
    static vdtpMemberTable<Class> sfTableMembers(StatusRule status = &vdtpLevel::sfStatus);

    // After every build: a table whose Hash had to be created while Data existed loses its rows
    // (no row has data); one whose Data had to be created while Hash existed gets a row for each
    // key of Hash, placed by fPlaceOf. Then Display and Index are brought in line with the rows.
    void fRepair(const vdtpLevel& level);

  private:
    vdtList_bString* data_ = nullptr;
    bHash* hash_ = nullptr;
};

template <class Class, class HashClass>
vdtpMemberTable<Class> vdtpSelectionTable::sfTableMembers(StatusRule status) {
    return {
        {
            {vdtFSToken::eData, vdtList_bString::classIsA(), eMemberCounts,
             [](Class& o, RWCollectable* value) {
                 static_cast<vdtpSelectionTable&>(o).data_ = static_cast<vdtList_bString*>(value);
             },
             nullptr},
            {vdtFSToken::eHash, HashClass::classIsA(), eMemberCounts,
             [](Class& o, RWCollectable* value) {
                 static_cast<vdtpSelectionTable&>(o).hash_ = static_cast<HashClass*>(value);
             },
             nullptr},
        },
        [](Class& o, const vdtpLevel& level) {
            static_cast<vdtpSelectionTable&>(o).fRepair(level);
        },
        status,
    };
}
