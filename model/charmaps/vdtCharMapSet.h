// vdtCharMapSet: how the characters of the documents' text are written into the output for one
// group of fonts. Two tables, listed in Selection: Normal (row 0, token 53) maps character
// sequences of the text, Symbolic (row 1, token 54) maps special-character names. Charset names
// the output's character set; with UsesUnicode set the conversion goes through Unicode code
// points and applies the Normal table's "\uXXXX" keys through the two code-point maps, which are
// built from the table and never stored. Older templates named a set in a NameInfo record and
// did not go through Unicode: a stored set without UsesUnicode keeps the byte-wise mapping.
#pragma once

#include "bTypedContainers.h"
#include "charmaps/vdtCharMapSet_Entry.h"
#include "containers/vdtSelection_FSToken.h"

class vdtCharMapSet : public vdtpObject {
    VDT_DECLARE_DICTIONARY(vdtCharMapSet, vdtpObject)

  public:
    vdtCharMapSet() = default;

    VDT_MEMBER_ACCESSOR(bString, Name, name_)
    VDT_MEMBER_ACCESSOR(vdtSelection_FSToken, Selection, selection_)
    VDT_MEMBER_ACCESSOR(vdtCharMapSet_Entry, Normal, normal_)
    VDT_MEMBER_ACCESSOR(vdtCharMapSet_Entry, Symbolic, symbolic_)
    VDT_MEMBER_ACCESSOR(bString, Charset, charset_)
    VDT_MEMBER_ACCESSOR(bInt, UsesUnicode, usesUnicode_)

    // Code point to the Normal table's replacement, and to its pass-through replacement.
    const bHashbIntbString& aUnicodeHash() const { return unicode_; }
    const bHashbIntbString& aUnicodePassThroughHash() const { return unicodePassThrough_; }

    // Sets are ordered by the bytes of their names; 1 for another class.
    int compareTo(const RWCollectable* other) const override;
    bool isEqual(const RWCollectable* other) const override;
    unsigned hash() const override;
    // Whether the members are built, so that Name() may be read.
    bool fHasName() const { return name_ != nullptr; }

    // The Normal table for token 53, the Symbolic table for token 54; null for any other.
    vdtCharMapSet_Entry* fEntry(const vdtFSToken& table);
    const vdtCharMapSet_Entry* fEntry(const vdtFSToken& table) const;
    // The table of Selection row `row`; null for a row outside Selection.
    vdtCharMapSet_Entry* fSelect(int row);
    const vdtCharMapSet_Entry* fSelect(int row) const;

    // Merges the mappings of `source`, table by table of its Selection, key by key in row
    // order: with `add`, a key this set lacks is inserted; with `replace`, a key it has is
    // deleted and inserted anew with the source's texts. Then every table's MaxCharSize is
    // synchronised and, with UsesUnicode set, the code-point maps are built again, so that an
    // imported "\uXXXX" mapping applies at once.
    void fAddAndOrReplaceEntries(bool add, bool replace, const vdtCharMapSet& source);
    void fAddEntries(const vdtCharMapSet& source) { fAddAndOrReplaceEntries(true, false, source); }
    void fReplaceEntries(const vdtCharMapSet& source) {
        fAddAndOrReplaceEntries(false, true, source);
    }
    void fAddReplaceEntries(const vdtCharMapSet& source) {
        fAddAndOrReplaceEntries(true, true, source);
    }

    // fSyncMaxCharSize of the table of every Selection row.
    void fSyncMaxCharSize();
    // Empties the code-point maps and fills them from the Normal table: every key that is a
    // backslash, "u" and four hexadecimal digits and nothing else gives its code point, mapped to
    // the key's replacement (and, in the second map, to its pass-through replacement). Where two
    // keys give one code point, the first in table order stays.
    void fInitUnicodeHash();

    // A set with every default ("Empty Character Map Set", empty tables, "ISO-8859-1", Unicode),
    // made on the first call and shared until the program ends: the set of a font that no set
    // maps when the project has none.
    static const vdtCharMapSet& aDefaultCharMapSet();

    // The code-point maps are rebuilt by the build; there is nothing else to copy.
    void fCopyCleanUp(const vdtCharMapSet&) {}

  private:
    bString* name_ = nullptr;
    vdtSelection_FSToken* selection_ = nullptr;
    vdtCharMapSet_Entry* normal_ = nullptr;
    vdtCharMapSet_Entry* symbolic_ = nullptr;
    bString* charset_ = nullptr;
    bInt* usesUnicode_ = nullptr;
    bHashbIntbString unicode_;
    bHashbIntbString unicodePassThrough_;
};
