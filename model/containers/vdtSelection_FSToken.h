// vdtSelection_FSToken: a list of tokens with a display name each, in the order inserted. It is
// the category list (Selection) of every model object that holds several tables: row i names the
// table that the object's fSelect(i) gives.
#pragma once

#include "containers/vdtSelection_Base.h"

class vdtSelection_FSToken : public vdtSelection_Base {
    VDT_DECLARE_DICTIONARY(vdtSelection_FSToken, vdtSelection_Base)

  public:
    vdtSelection_FSToken() = default;

    // One token per row.
    VDT_MEMBER_ACCESSOR(vdtList_FSToken, Data, data_)

    // Appends a row and selects it; the list takes over both objects. Neither sorted nor
    // checked for duplicates. Returns 1.
    int fInsertData(bString* name, vdtFSToken* token);
    // The deletion rule of every selectable list; a row outside the list changes nothing.
    // Returns 1.
    int fDeleteData(int row);
    // The strings are the names given at insertion: there is nothing to rebuild.
    void fUpdateDisplay() {}
    void fUpdateDisplayEntry(int) {}

    // The token of a row; false for a row outside the list.
    bool fTokenAt(int row, vdtFSToken::Tokens& token) const;

  private:
    vdtList_FSToken* data_ = nullptr;
};

// The table of an object that lists its tables in a Selection: the one whose token stands in
// Selection's row i, through the object's fEntry; null for a row outside Selection or a token
// that names none of the object's tables.
template <class Object>
auto vdtpSelectTable(Object& object, int i) -> decltype(object.fEntry(vdtFSToken())) {
    vdtFSToken::Tokens token{};
    return object.Selection().fTokenAt(i, token) ? object.fEntry(vdtFSToken(token)) : nullptr;
}

// Pairs the tables of two such objects by Selection row, as merges do: for each row i of the
// other's Selection at which both objects have a table, visit(other's table, this one's).
template <class Object, class Visit>
void vdtpPairTables(const Object& other, Object& mine, Visit visit) {
    const int rows = static_cast<int>(other.Selection().Data().fEntries());
    for (int i = 0; i < rows; ++i) {
        const auto* theirs = vdtpSelectTable(other, i);
        auto* own = vdtpSelectTable(mine, i);
        if (theirs != nullptr && own != nullptr) {
            visit(*theirs, *own);
        }
    }
}
