/*
 * Holds the template's styles in one table per category and describes those categories once, in a
 * static list that ties token, display text, mask bit and table member together. The member table
 * builds a new set and completes a stored one: missing parts get their defaults, older Selection
 * rows are brought up to date, retired entries go, and the stored styles are upgraded. Merging and
 * upgrading walk the rows of Selection and reach each table through its token, so a category
 * without a row is passed over by both.
 */
#include "styles/vdtStyleSet.h"

#include <span>
#include <utility>

#include "containers/vdtpNamedOrder.h"
#include "styles/vdtNameAndType.h"
#include "tokens/vdtClassIds.h"

RW_DEFINE_PERSISTENT(vdtStyleSet, vdtClassId::vdtStyleSet)

// One category: its token, its display name in Selection, its merge mask bit and its table.
struct vdtStyleSet::Category {
    vdtFSToken::Tokens token;
    // Also the text by which sfAddCategories recognises a row that is already there, so changing
    // it would make an old set gain a second row.
    const char* display;
    // One separate bit for each category, so masks can be combined: 0x05 means Paragraphs and
    // Markers.
    int mask;
    // A pointer to a member, not to a table: the one static list serves every style set, and
    // fEntry applies it to the set at hand.
    vdtStyleSet_Entry* vdtStyleSet::*table;
};

namespace {

using Styles = vdtStyleSet;

// The conversion runs these around a whole conversion and around each document.
constexpr const char* scriptNames[] = {"OnConvertAllStart", "OnConvertAllEnd", "OnConvertFileStart",
                                       "OnConvertFileEnd"};

void construct(vdtStyleSet_Entry& table) {
    table.fConstruct();
}

}  // namespace

std::span<const vdtStyleSet::Category> vdtStyleSet::sfCategories() {
    // In the order of a new set's Selection rows.
    static constexpr Category categories[] = {
        {vdtFSToken::eParagraphs, "Paragraphs", 0x01, &Styles::paragraphs_},
        {vdtFSToken::eCharacters, "Characters", 0x02, &Styles::characters_},
        {vdtFSToken::eMarkers, "Markers", 0x04, &Styles::markers_},
        {vdtFSToken::eNewFiles, "NewFiles", 0x08, &Styles::newFiles_},
        {vdtFSToken::eTables, "Tables", 0x10, &Styles::tables_},
        {vdtFSToken::eAnchoredFrames, "AnchoredFrames", 0x20, &Styles::anchoredFrames_},
        {vdtFSToken::eUser, "User Macros", 0x40, &Styles::user_},
        {vdtFSToken::eBuildingBlocks, "Building Blocks", 0x80, &Styles::buildingBlocks_},
        {vdtFSToken::eScripts, "Scripts", 0x100, &Styles::scripts_},
    };
    return categories;
}

// Null for a token outside the list, such as the retired eTemplates; callers use this to skip rows
// they cannot handle.
const vdtStyleSet::Category* vdtStyleSet::sfCategory(vdtFSToken::Tokens token) {
    for (const Category& category : sfCategories()) {
        if (category.token == token) {
            return &category;
        }
    }
    return nullptr;
}

// The two steps stand among the members because of what they touch: sfAddCategories and
// sfDropRetired both work on Selection, so they come after its row. The styles are upgraded by the
// closing function, which needs Selection and the tables in place.
const vdtpMemberTable<vdtStyleSet>& vdtStyleSet::sfMembers() {
    static const vdtpMemberTable<vdtStyleSet> table{
        {
            vdtpMemberOf<&Styles::name_>(
                vdtFSToken::eName, eMemberOptional,
                [](Styles& o, const vdtpLevel&) {
                    // Older templates named a set in a NameInfo record.
                    const vdtFSToken old(vdtFSToken::eNameInfo);
                    // The cast gives null both when there is no such record and when the value is
                    // of another class; either way the set gets the default name.
                    const auto* info = dynamic_cast<const vdtNameAndType*>(o.findValue(&old));
                    const bString oldName = info != nullptr ? info->Name() : bString();
                    o.Name() = oldName.isNull() ? bString(vdtStyleSet::smNewName) : oldName;
                }),
            vdtpMemberOf<&Styles::selection_>(vdtFSToken::eSelection, eMemberCounts,
                                              [](Styles& o, const vdtpLevel&) {
                                                  vdtSelection_FSToken& rows = o.Selection();
                                                  rows.fConstruct();
                                                  for (const Category& c : sfCategories()) {
                                                      rows.fInsertData(new bString(c.display),
                                                                       new vdtFSToken(c.token));
                                                  }
                                                  // Makes the first row, Paragraphs, the current one.
                                                  rows.Index().aValue() = 0;
                                              }),
            vdtpStepOf<Styles>(&sfAddCategories),
            vdtpMemberOf<&Styles::paragraphs_>(
                vdtFSToken::eParagraphs, eMemberCounts,
                [](Styles& o, const vdtpLevel&) { construct(o.Paragraphs()); }),
            vdtpMemberOf<&Styles::characters_>(
                vdtFSToken::eCharacters, eMemberCounts,
                [](Styles& o, const vdtpLevel&) { construct(o.Characters()); }),
            vdtpMemberOf<&Styles::markers_>(
                vdtFSToken::eMarkers, eMemberCounts,
                [](Styles& o, const vdtpLevel&) { construct(o.Markers()); }),
            vdtpMemberOf<&Styles::newFiles_>(
                vdtFSToken::eNewFiles, eMemberCounts,
                [](Styles& o, const vdtpLevel&) { construct(o.NewFiles()); }),
            vdtpMemberOf<&Styles::tables_>(
                vdtFSToken::eTables, eMemberCounts,
                [](Styles& o, const vdtpLevel&) { construct(o.Tables()); }),
            vdtpMemberOf<&Styles::anchoredFrames_>(
                vdtFSToken::eAnchoredFrames, eMemberCounts,
                [](Styles& o, const vdtpLevel&) { construct(o.AnchoredFrames()); }),
            vdtpMemberOf<&Styles::user_>(vdtFSToken::eUser, eMemberCounts,
                                         [](Styles& o, const vdtpLevel&) { construct(o.User()); }),
            // Building blocks, scripts and font lists came later: a set stored before them is
            // complete and gains them.
            vdtpMemberOf<&Styles::buildingBlocks_>(
                vdtFSToken::eBuildingBlocks, eMemberOptional,
                [](Styles& o, const vdtpLevel&) { construct(o.BuildingBlocks()); }),
            vdtpMemberOf<&Styles::scripts_>(vdtFSToken::eScripts, eMemberOptional,
                                            [](Styles& o, const vdtpLevel&) {
                                                construct(o.Scripts());
                                                // A set without a Scripts table gets one style for
                                                // each of the four names, so the conversion's hooks
                                                // have an entry from the start.
                                                for (const char* script : scriptNames) {
                                                    auto* style = new vdtStyle_Data;
                                                    style->fConstruct();
                                                    o.Scripts().fInsertData(
                                                        vdtFSToken(vdtFSToken::eScripts),
                                                        new bString(script), style);
                                                }
                                            }),
            vdtpStepOf<Styles>(&sfDropRetired),
            vdtpMemberOf<&Styles::fontLists_>(vdtFSToken::eFontLists, eMemberOptional),
        },
        [](Styles& o, const vdtpLevel&) { o.fUpgradeStyles(); },
    };
    return table;
}

// Gives a stored Selection the rows for the two categories that came later. A Selection that was
// not stored has just been built from sfCategories and has them already, hence the early return.
void vdtStyleSet::sfAddCategories(vdtStyleSet& set, const vdtpLevel& level) {
    if (!level.fExisted(vdtFSToken::eSelection)) {
        return;
    }
    vdtSelection_FSToken& rows = set.Selection();
    for (const vdtFSToken::Tokens token : {vdtFSToken::eBuildingBlocks, vdtFSToken::eScripts}) {
        // Both tokens are in the category list, so the result needs no null test.
        const bString display(sfCategory(token)->display);
        // Keeps the step repeatable: a set that already shows the category gains no second row.
        if (!rows.Display().fContains(display)) {
            rows.fInsertData(new bString(display), new vdtFSToken(token));
        }
    }
}

// Removes both the Selection rows and the stored values of what the format no longer has, so that
// no row is left naming a table that is gone.
void vdtStyleSet::sfDropRetired(vdtStyleSet& set, const vdtpLevel&) {
    // The character-map set of a style set (token 32) and the Templates category (token 19)
    // are gone from the format.
    const vdtFSToken charMapSet(vdtFSToken::eUsesCharMapSet);
    set.removeAndDestroy(&charMapSet);
    vdtSelection_FSToken& rows = set.Selection();
    const int count = static_cast<int>(rows.Data().fEntries());
    // Runs from the last row to the first because a deletion moves the later rows up: after
    // deleting row 3, the old row 4 is row 3, and an upward loop would step over it.
    for (int row = count - 1; row >= 0; --row) {
        vdtFSToken::Tokens token{};
        if (rows.fTokenAt(row, token) && token == vdtFSToken::eTemplates) {
            rows.fDeleteData(row);
        }
    }
    const vdtFSToken templates(vdtFSToken::eTemplates);
    set.removeAndDestroy(&templates);
}

// Passes each stored style the token of its category, as the upgrade depends on the kind of style.
// Rows without a usable token, rows whose token has no table and entries without a style are
// skipped.
void vdtStyleSet::fUpgradeStyles() {
    const int categories = static_cast<int>(Selection().Data().fEntries());
    for (int i = 0; i < categories; ++i) {
        vdtFSToken::Tokens token{};
        vdtStyleSet_Entry* table = Selection().fTokenAt(i, token) ? fEntry(token) : nullptr;
        if (table == nullptr) {
            continue;
        }
        for (int row = 0; row < table->aRows(); ++row) {
            if (vdtStyle_Data* style = table->fStyleAt(row)) {
                style->fUpgradeStored(token);
            }
        }
    }
}

int vdtStyleSet::compareTo(const RWCollectable* other) const {
    return vdtpCompareNames(*this, other);
}

// Defined through compareTo so that equality and order cannot disagree.
bool vdtStyleSet::isEqual(const RWCollectable* other) const {
    return compareTo(other) == 0;
}

// Must stay in step with compareTo: sets that compare equal need the same hash, or a hashed
// collection would not find them.
unsigned vdtStyleSet::hash() const {
    return vdtpHashName(*this);
}

// Reuses the const look-up; the cast only takes back the const that as_const added to an object
// that is not const here.
vdtStyleSet_Entry* vdtStyleSet::fEntry(const vdtFSToken& category) {
    return const_cast<vdtStyleSet_Entry*>(std::as_const(*this).fEntry(category));
}

// The token is looked up in the category list and the member pointer found there is applied to
// this set. Null for a token that is no category.
const vdtStyleSet_Entry* vdtStyleSet::fEntry(const vdtFSToken& category) const {
    const Category* found = sfCategory(category.aToken());
    return found != nullptr ? this->*found->table : nullptr;
}

vdtStyleSet_Entry* vdtStyleSet::fSelect(int row) {
    return vdtpSelectTable(*this, row);
}

const vdtStyleSet_Entry* vdtStyleSet::fSelect(int row) const {
    return vdtpSelectTable(*this, row);
}

// Copies styles from `source` in the categories that its Selection lists and the mask admits.
// `add` governs names this set lacks, `replace` those it has; with both false nothing changes.
// Styles found only in this set stay. changes_ ends up holding just the entries this call added or
// altered.
void vdtStyleSet::fAddAndOrReplaceEntries(bool add, bool replace, int categoryMask,
                                          const vdtStyleSet& source) {
    // Comes before the self test, so merging a set into itself also leaves an empty record rather
    // than that of an earlier merge.
    changes_.fReset();
    if (&source == this) {
        return;
    }
    const vdtSelection_FSToken& rows = source.Selection();
    const int categories = static_cast<int>(rows.Data().fEntries());
    for (int i = 0; i < categories; ++i) {
        vdtFSToken::Tokens token{};
        const Category* category = rows.fTokenAt(i, token) ? sfCategory(token) : nullptr;
        // With mask 0x03 only Paragraphs (0x01) and Characters (0x02) get past this test.
        if (category == nullptr || (category->mask & categoryMask) == 0) {
            continue;
        }
        const vdtFSToken tableToken(token);
        // sfCategory has just found this token and fEntry uses the same list, so neither look-up
        // below gives null for an unknown category.
        const vdtStyleSet_Entry& theirs = *source.fEntry(tableToken);
        vdtStyleSet_Entry& mine = *fEntry(tableToken);
        for (int row = 0; row < theirs.aRows(); ++row) {
            const vdtStyle_Data* style = theirs.fStyleAt(row);
            if (style == nullptr) {
                continue;
            }
            const bString& name = theirs.fNameAt(row);
            // Besides answering, the look-up makes the found entry current, and the replace branch
            // reads it through fValue. No other look-up in this table may come between them.
            if (!mine.Hash().fLookup(name)) {
                if (!add) {
                    continue;
                }
                // The table takes over the objects it accepts, so it gets copies and the source
                // keeps its own.
                auto* key = new bString(name);
                auto* copy = new vdtStyle_Data(*style);
                // 0 means the table did not take the pair: both objects still belong to this
                // function and are deleted, and no change is recorded.
                if (mine.fInsertData(tableToken, key, copy) == 0) {
                    delete key;
                    delete copy;
                    continue;
                }
                changes_.fRecordChange(tableToken, name);
            } else if (replace && !mine.Hash().fValue().isEqual(style)) {
                // Assigns into the existing style object, so the entry keeps its key and row. The
                // comparison above keeps an identical style out of the change record.
                mine.Hash().fValue() = *style;
                changes_.fRecordChange(tableToken, name);
            }
        }
    }
}

void vdtStyleSet::fGetDisplay(const vdtFSToken& category, bSlistbString& names,
                              vdtSlistvdtStyle_Data& styles) const {
    // Both lists are emptied before the category is looked up, so an unknown one gives two empty
    // lists and not the contents of an earlier call.
    names.fClearAndDestroy();
    styles.fClearAndDestroy();
    const vdtStyleSet_Entry* table = fEntry(category);
    if (table == nullptr) {
        return;
    }
    for (int row = 0; row < table->aRows(); ++row) {
        // A row without a style is left out of both lists, which keeps them parallel: the name and
        // the style at the same position belong together.
        if (const vdtStyle_Data* style = table->fStyleAt(row)) {
            names.fInsert(table->fNameAt(row));
            styles.fInsert(*style);
        }
    }
}

// Defines one public getter per category; the name is pasted into the method's name, so Paragraphs
// gives fGetParagraphsDisplay.
#define VDT_STYLESET_DISPLAY(Name, token)                                                      \
    void vdtStyleSet::fGet##Name##Display(bSlistbString& names, vdtSlistvdtStyle_Data& styles) \
        const {                                                                                \
        fGetDisplay(vdtFSToken(vdtFSToken::token), names, styles);                             \
    }
// The name and the token are given separately because they can differ, as for UserMacros with
// eUser. A new category needs a line here as well as one in sfCategories.
VDT_STYLESET_DISPLAY(Paragraphs, eParagraphs)
VDT_STYLESET_DISPLAY(Characters, eCharacters)
VDT_STYLESET_DISPLAY(Markers, eMarkers)
VDT_STYLESET_DISPLAY(NewFiles, eNewFiles)
VDT_STYLESET_DISPLAY(Tables, eTables)
VDT_STYLESET_DISPLAY(AnchoredFrames, eAnchoredFrames)
VDT_STYLESET_DISPLAY(UserMacros, eUser)
VDT_STYLESET_DISPLAY(BuildingBlocks, eBuildingBlocks)
VDT_STYLESET_DISPLAY(Scripts, eScripts)
#undef VDT_STYLESET_DISPLAY
