// vdtCharMapSet_Entry: one mapping table of a character-map set, in the table form of the model:
// the keys in sorted rows (Data), key to replacement text (Hash) and, for the keys that have one,
// key to pass-through replacement (PassThrough), used where a condition or a marker style asks
// for pass-through characters. The Normal table's keys are byte sequences of the document text
// (or "\uXXXX" for one Unicode code point); the Symbolic table's keys are special-character
// names. MaxCharSize bounds the key lengths the byte-wise mapping tries at each position: it is
// at least the byte length of every key after an insertion or a fSyncMaxCharSize, and may be
// larger than needed after a deletion.
#pragma once

#include "containers/vdtHash_bString.h"
#include "containers/vdtpSelectionTable.h"

class vdtCharMapSet_Entry : public vdtpSelectionTable {
    VDT_DECLARE_DICTIONARY(vdtCharMapSet_Entry, vdtpSelectionTable)

  public:
    vdtCharMapSet_Entry() = default;

    VDT_MEMBER_ACCESSOR(bInt, MaxCharSize, maxCharSize_)
    // Key to replacement text.
    vdtHash_bString& Hash() { return static_cast<vdtHash_bString&>(fRowHash()); }
    const vdtHash_bString& Hash() const { return static_cast<const vdtHash_bString&>(fRowHash()); }
    // Key to pass-through replacement, only for the keys that have one.
    VDT_MEMBER_ACCESSOR(vdtHash_bString, PassThrough, passThrough_)
    // Whether the rows and the pass-through table are all bound (not so after a failed build).
    bool aIsComplete() const { return aIsBuilt() && passThrough_ != nullptr; }

    // Inserts a row by the sorted-row rule and builds its display string. On success (1) the
    // table owns `key` and `replacement`, and `passThrough` (which may be null) when given, and
    // MaxCharSize grows to the key's length. A key the table already holds refuses with 0; the
    // objects then stay the caller's.
    int fInsertData(bString* key, bString* replacement, bString* passThrough);
    // The same, the row appended after the last without sorting. A key the table already holds
    // refuses with 0, so that one key never has two rows.
    int fInsertDataUnsorted(bString* key, bString* replacement, bString* passThrough);
    // fInsertData for a table whose rows are in order (fRowsInOrder), which it keeps so: the
    // place is found by halving the rows, and a key that a row has is refused by that search.
    int fInsertDataInOrder(bString* key, bString* replacement, bString* passThrough);
    // The deletion rule of every table; the key's pass-through entry goes too. MaxCharSize is
    // left as it is. Returns 1.
    int fDeleteData(int row);

    // MaxCharSize becomes the greatest byte length of the keys, 0 for an empty table.
    void fSyncMaxCharSize();

    // "New Character Mapping" for an empty key; else the key cut or filled to 18 bytes, two
    // blanks and the replacement, and for a key with a pass-through replacement that text cut or
    // filled to 38 bytes, two blanks and the pass-through replacement; every line feed shown as
    // a blank.
    void fUpdateDisplayEntry(int row) override;

  private:
    // `absent` when no row has the key (the caller has searched the rows for it).
    int fInsertAt(bString* key, bString* replacement, bString* passThrough, int row,
                  bool absent = false);
    // The display string of the rule above for a key mapped to `replacement` and to
    // `passThrough`, either null for a text the key lacks.
    static bString sfDisplayOf(const bString& key, const bString* replacement,
                               const bString* passThrough);

    bInt* maxCharSize_ = nullptr;
    vdtHash_bString* passThrough_ = nullptr;
};
