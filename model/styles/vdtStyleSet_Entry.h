// vdtStyleSet_Entry: the table of one category of a style set, from style name to style, in
// the table form of the model (row names in Data, styles in Hash). Where a new row goes
// depends on the category:
//   Paragraphs, Characters, Markers, Tables, AnchoredFrames: "Default" (and the first row of
//     an empty table) at row 0, any other name in sorted place after a "Default" row 0;
//   NewFiles: "Default" (and the first row) at row 0, any other name appended: the page styles
//     keep the order in which the template made them;
//   User Macros, Building Blocks, Scripts: sorted place.
#pragma once

#include "containers/vdtHash_bString.h"
#include "containers/vdtpSelectionTable.h"
#include "styles/vdtStyle_Data.h"

// Style name to style; a look-up makes the found pair current.
class vdtStyleSet_Entry_Hash
    : public vdtpTypedHash<vdtStyleSet_Entry_Hash, vdtStyle_Data,
                           vdtClassId::vdtStyleSet_Entry_Hash, vdtClassId::vdtStyle_Data> {
  public:
    static constexpr const char* smName = "vdtStyleSet_Entry_Hash";
};

using vdtStyleSet_Entry_Hash_Iterator =
    vdtpTypedHashIterator<vdtStyleSet_Entry_Hash, vdtStyle_Data>;

class vdtStyleSet_Entry : public vdtpSelectionTable {
    VDT_DECLARE_DICTIONARY(vdtStyleSet_Entry, vdtpSelectionTable)

  public:
    vdtStyleSet_Entry() = default;

    vdtStyleSet_Entry_Hash& Hash() { return static_cast<vdtStyleSet_Entry_Hash&>(fRowHash()); }
    const vdtStyleSet_Entry_Hash& Hash() const {
        return static_cast<const vdtStyleSet_Entry_Hash&>(fRowHash());
    }

    // Inserts a style row where its category places it and builds its display string: 1
    // inserted (the table owns both objects and selects the row), 0 for a name the table
    // already has (both stay the caller's).
    int fInsertData(const vdtFSToken& category, bString* name, vdtStyle_Data* style);
    // Whether a row of the category may be deleted: the seven standard page styles of NewFiles
    // and every script are kept, as is row 0 ("Default") of the format categories; user macros
    // and building blocks may all go.
    bool fDeletable(const vdtFSToken& category, int row) const;

    // The row's name; "New Style" for an empty one.
    void fUpdateDisplayEntry(int row) override;

    // The row's style; null for a row outside the table or one without a style.
    vdtStyle_Data* fStyleAt(int row);
    const vdtStyle_Data* fStyleAt(int row) const;
};
