// vdtStyleSet: a named set of template styles in nine category tables, listed in Selection:
//   row  token  display name        merge mask
//   0    12     "Paragraphs"        0x01
//   1    13     "Characters"        0x02
//   2    14     "Markers"           0x04
//   3    16     "NewFiles"          0x08
//   4    17     "Tables"            0x10
//   5    18     "AnchoredFrames"    0x20
//   6    40     "User Macros"       0x40
//   7    68     "Building Blocks"   0x80
//   8    91     "Scripts"           0x100
// A new set is an "Empty Style Set" whose Scripts table holds the four conversion scripts. Each
// build brings a stored set of an older template to the current form: the name of an old
// NameInfo record, the categories added since, retired entries dropped, every style upgraded.
#pragma once

#include <span>

#include "bTypedContainers.h"
#include "containers/vdtSelection_FSToken.h"
#include "styles/vdtStyleSetChangeHash.h"
#include "styles/vdtStyleSet_Entry.h"

class vdtStyleSet : public vdtpObject {
    VDT_DECLARE_DICTIONARY(vdtStyleSet, vdtpObject)

  public:
    vdtStyleSet() = default;

    // The name of a new set.
    static constexpr const char* smNewName = "Empty Style Set";

    VDT_MEMBER_ACCESSOR(bString, Name, name_)
    VDT_MEMBER_ACCESSOR(vdtSelection_FSToken, Selection, selection_)
    VDT_MEMBER_ACCESSOR(vdtStyleSet_Entry, Paragraphs, paragraphs_)
    VDT_MEMBER_ACCESSOR(vdtStyleSet_Entry, Characters, characters_)
    VDT_MEMBER_ACCESSOR(vdtStyleSet_Entry, Markers, markers_)
    VDT_MEMBER_ACCESSOR(vdtStyleSet_Entry, NewFiles, newFiles_)
    VDT_MEMBER_ACCESSOR(vdtStyleSet_Entry, Tables, tables_)
    VDT_MEMBER_ACCESSOR(vdtStyleSet_Entry, AnchoredFrames, anchoredFrames_)
    VDT_MEMBER_ACCESSOR(vdtStyleSet_Entry, User, user_)
    VDT_MEMBER_ACCESSOR(vdtStyleSet_Entry, BuildingBlocks, buildingBlocks_)
    VDT_MEMBER_ACCESSOR(vdtStyleSet_Entry, Scripts, scripts_)
    // Kept and stored with the set; nothing here reads it.
    VDT_MEMBER_ACCESSOR(bSlistbString, FontLists, fontLists_)

    // What the last merge changed.
    vdtStyleSetChangeHash& aChanges() { return changes_; }
    const vdtStyleSetChangeHash& aChanges() const { return changes_; }

    // Sets are ordered by the bytes of their names; 1 for another class.
    int compareTo(const RWCollectable* other) const override;
    bool isEqual(const RWCollectable* other) const override;
    unsigned hash() const override;
    // Whether the members are built, so that Name() may be read.
    bool fHasName() const { return name_ != nullptr; }

    // The table of one of the nine category tokens; null for any other token.
    vdtStyleSet_Entry* fEntry(const vdtFSToken& category);
    const vdtStyleSet_Entry* fEntry(const vdtFSToken& category) const;
    // The table of the category in Selection row `row`; null for a row outside Selection.
    vdtStyleSet_Entry* fSelect(int row);
    const vdtStyleSet_Entry* fSelect(int row) const;

    // Merges the styles of `source`, category by category of its Selection, for the categories
    // whose mask bit is set in `categoryMask`: with `add`, styles this set lacks are copied in;
    // with `replace`, styles of the same name that differ take the source's contents. Every
    // style added or replaced is recorded in the change record, which starts empty.
    void fAddAndOrReplaceEntries(bool add, bool replace, int categoryMask,
                                 const vdtStyleSet& source);

    // Copies of the names and styles of a category's rows, in row order, into the two lists
    // (emptied first); rows without a style are skipped. The nine named forms pass their
    // category's token.
    void fGetDisplay(const vdtFSToken& category, bSlistbString& names,
                     vdtSlistvdtStyle_Data& styles) const;
    void fGetParagraphsDisplay(bSlistbString& names, vdtSlistvdtStyle_Data& styles) const;
    void fGetCharactersDisplay(bSlistbString& names, vdtSlistvdtStyle_Data& styles) const;
    void fGetMarkersDisplay(bSlistbString& names, vdtSlistvdtStyle_Data& styles) const;
    void fGetNewFilesDisplay(bSlistbString& names, vdtSlistvdtStyle_Data& styles) const;
    void fGetTablesDisplay(bSlistbString& names, vdtSlistvdtStyle_Data& styles) const;
    void fGetAnchoredFramesDisplay(bSlistbString& names, vdtSlistvdtStyle_Data& styles) const;
    void fGetUserMacrosDisplay(bSlistbString& names, vdtSlistvdtStyle_Data& styles) const;
    void fGetBuildingBlocksDisplay(bSlistbString& names, vdtSlistvdtStyle_Data& styles) const;
    void fGetScriptsDisplay(bSlistbString& names, vdtSlistvdtStyle_Data& styles) const;

    // The change record goes with a copy.
    void fCopyCleanUp(const vdtStyleSet& source) { changes_ = source.changes_; }

  private:
    struct Category;
    static std::span<const Category> sfCategories();
    // The category of a token; null for a token that names none.
    static const Category* sfCategory(vdtFSToken::Tokens token);
    static void sfAddCategories(vdtStyleSet& set, const vdtpLevel& level);
    static void sfDropRetired(vdtStyleSet& set, const vdtpLevel& level);
    void fUpgradeStyles();

    bString* name_ = nullptr;
    vdtSelection_FSToken* selection_ = nullptr;
    vdtStyleSet_Entry* paragraphs_ = nullptr;
    vdtStyleSet_Entry* characters_ = nullptr;
    vdtStyleSet_Entry* markers_ = nullptr;
    vdtStyleSet_Entry* newFiles_ = nullptr;
    vdtStyleSet_Entry* tables_ = nullptr;
    vdtStyleSet_Entry* anchoredFrames_ = nullptr;
    vdtStyleSet_Entry* user_ = nullptr;
    vdtStyleSet_Entry* buildingBlocks_ = nullptr;
    vdtStyleSet_Entry* scripts_ = nullptr;
    bSlistbString* fontLists_ = nullptr;
    vdtStyleSetChangeHash changes_;
};
