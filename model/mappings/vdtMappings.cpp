/*
 * Holds one table per format category that maps names used in a document to other names, and
 * reaches a table by its token or by its row in Selection. The member table builds a new object or
 * completes a stored one, and on the way gives an older Selection its table styles. fSyncScan adds
 * names that the scan found, and fValidate empties mappings whose target is gone; both walk the
 * tables through fEachTable. Merges and edits go through putMapping, which keeps a name from being
 * entered twice.
 */
#include "mappings/vdtMappings.h"

#include <utility>

#include "RWCollectableAssociation.h"
#include "charmaps/vdtCharMapSet.h"
#include "containers/vdtSelection_CharMapSets.h"
#include "document/vdtFile.h"
#include "project/vdtFileSet.h"
#include "styles/vdtStyleSet.h"
#include "tokens/vdtClassIds.h"

RW_DEFINE_PERSISTENT(vdtMappings, vdtClassId::vdtMappings)
RW_REGISTER_PERSISTENT(vdtSlistvdtMappings)

template class bTypedSlist<vdtMappings, vdtClassId::vdtSlistvdtMappings>;

namespace {

// One category: its token and its display name in Selection.
struct Category {
    vdtFSToken::Tokens token;
    const char* display;
};

using M = vdtMappings;

void construct(vdtMappings_Entry& table) {
    table.fConstruct();
}

// Replaces the mapped name of a name the table has, or inserts a copy of the pair when
// `insert` is set and it has none.
void putMapping(vdtMappings_Entry& table, const bString& name, const bString& mapped, bool replace,
                bool insert) {
    // A successful lookup makes the entry current, and fValue then refers to its value inside the
    // table, so no other lookup may come between the two.
    if (table.Hash().fLookup(name)) {
        if (replace) {
            table.Hash().fValue() = mapped;
        }
        return;
    }
    if (insert) {
        auto* key = new bString(name);
        auto* value = new bString(mapped);
        // The table takes both strings unless it returns 0; only then are they freed here.
        if (table.fInsertData(key, value, vdtScan_Styles_Set()) == 0) {
            delete key;
            delete value;
        }
    }
}

// The font mapping's set name is the text before the first TAB.
void cutFontMappings(vdtMappings_Entry& fonts) {
    for (int row = 0; row < fonts.aRows(); ++row) {
        if (fonts.Hash().fLookup(fonts.fNameAt(row))) {
            bString& mapped = fonts.Hash().fValue();
            const std::size_t tab = mapped.view().find('\t');
            // "Latin<TAB>sample" becomes "Latin". A text without a TAB stays as it is, and one
            // that starts with a TAB becomes empty.
            if (tab != std::string_view::npos) {
                // The new string is complete before it is assigned, so the view into the old text
                // is not read after that text is replaced.
                mapped = bString(mapped.view().substr(0, tab));
            }
        }
    }
}

}  // namespace

// The order of the entries matters: sfAddTableStyles needs the Selection before it and has to run
// before the tables are looked up. The last function runs over the finished members and trims the
// font mappings.
const vdtpMemberTable<vdtMappings>& vdtMappings::sfMembers() {
    // In the order of a new object's Selection rows.
    static constexpr Category categories[] = {
        {vdtFSToken::eParagraphs, "Paragraph Styles"},
        {vdtFSToken::eCharacters, "Character Styles"},
        {vdtFSToken::eMarkers, "Marker Styles"},
        {vdtFSToken::eTables, "Table Styles"},
        {vdtFSToken::eFonts, "Fonts"},
    };
    static const vdtpMemberTable<M> table{
        {
            vdtpMemberOf<&M::selection_>(vdtFSToken::eSelection, eMemberCounts,
                                         [](M& o, const vdtpLevel&) {
                                             vdtSelection_FSToken& rows = o.Selection();
                                             rows.fConstruct();
                                             for (const Category& c : categories) {
                                                 rows.fInsertData(new bString(c.display),
                                                                  new vdtFSToken(c.token));
                                             }
                                             rows.Index().aValue() = 0;
                                         }),
            vdtpStepOf<M>(&sfAddTableStyles),
            vdtpMemberOf<&M::paragraphs_>(
                vdtFSToken::eParagraphs, eMemberCounts,
                [](M& o, const vdtpLevel&) { construct(o.Paragraphs()); }),
            vdtpMemberOf<&M::characters_>(
                vdtFSToken::eCharacters, eMemberCounts,
                [](M& o, const vdtpLevel&) { construct(o.Characters()); }),
            vdtpMemberOf<&M::markers_>(vdtFSToken::eMarkers, eMemberCounts,
                                       [](M& o, const vdtpLevel&) { construct(o.Markers()); }),
            vdtpMemberOf<&M::tables_>(vdtFSToken::eTables, eMemberCounts,
                                      [](M& o, const vdtpLevel&) { construct(o.Tables()); }),
            vdtpMemberOf<&M::fonts_>(vdtFSToken::eFonts, eMemberCounts,
                                     [](M& o, const vdtpLevel&) { construct(o.Fonts()); }),
        },
        [](M& o, const vdtpLevel&) { cutFontMappings(o.Fonts()); },
    };
    return table;
}

void vdtMappings::sfAddTableStyles(vdtMappings& mappings, const vdtpLevel& level) {
    mappings.upgraded_ = false;
    vdtSelection_FSToken& rows = mappings.Selection();
    // A Selection that was just built has the row already, so only a stored one without it goes
    // on.
    if (!level.fExisted(vdtFSToken::eSelection) ||
        rows.Data().fContainsToken(vdtFSToken::eTables)) {
        return;
    }
    const int count = static_cast<int>(rows.Data().fEntries());
    // Fonts is taken out and added again after Table Styles, to match the order of a new object:
    // Paragraph, Character, Marker, Fonts becomes Paragraph, Character, Marker, Table, Fonts. The
    // loop stops at the deletion because the count no longer holds after it.
    for (int row = 0; row < count; ++row) {
        vdtFSToken::Tokens token{};
        if (rows.fTokenAt(row, token) && token == vdtFSToken::eFonts) {
            rows.fDeleteData(row);
            break;
        }
    }
    rows.fInsertData(new bString("Table Styles"), new vdtFSToken(vdtFSToken::eTables));
    rows.fInsertData(new bString("Fonts"), new vdtFSToken(vdtFSToken::eFonts));
    // The new category's table is part of the upgrade, not a member the stored object lost:
    // it is in place before the members are found, so the object keeps its other tables.
    const vdtFSToken tables(vdtFSToken::eTables);
    // A table already stored under this key is kept.
    if (mappings.find(&tables) == nullptr) {
        auto* empty = new vdtMappings_Entry;
        empty->fConstruct();
        mappings.insertKeyAndValue(new vdtFSToken(tables), empty);
    }
    mappings.upgraded_ = true;
}

vdtMappings_Entry* vdtMappings::fEntry(const vdtFSToken& category) {
    // as_const selects the const overload, which has the switch; without it this function would
    // call itself without end.
    return const_cast<vdtMappings_Entry*>(std::as_const(*this).fEntry(category));
}

const vdtMappings_Entry* vdtMappings::fEntry(const vdtFSToken& category) const {
    switch (category.aToken()) {
        case vdtFSToken::eParagraphs:
            return paragraphs_;
        case vdtFSToken::eCharacters:
            return characters_;
        case vdtFSToken::eMarkers:
            return markers_;
        case vdtFSToken::eTables:
            return tables_;
        case vdtFSToken::eFonts:
            return fonts_;
        default:
            return nullptr;
    }
}

vdtMappings_Entry* vdtMappings::fSelect(int row) {
    return vdtpSelectTable(*this, row);
}

const vdtMappings_Entry* vdtMappings::fSelect(int row) const {
    return vdtpSelectTable(*this, row);
}

void vdtMappings::fClearContents() {
    for (vdtMappings_Entry* table : {paragraphs_, characters_, markers_, tables_, fonts_}) {
        while (table != nullptr && table->aRows() > 0) {
            table->fDeleteData(0);
        }
    }
}

void vdtMappings::fAddAndOrReplaceEntries(bool addNew, bool replaceExisting,
                                          const vdtMappings& other) {
    // Merging an object with itself could add nothing and would read tables while writing to them.
    if (&other == this) {
        return;
    }
    // If the other side has A to X and B to Y and this one has A to Z, addNew alone gives A to Z
    // and B to Y; with replaceExisting as well, A goes to X.
    vdtpPairTables(other, *this, [&](const vdtMappings_Entry& theirs, vdtMappings_Entry& mine) {
        for (int row = 0; row < theirs.aRows(); ++row) {
            const bString& name = theirs.fNameAt(row);
            if (theirs.Hash().fLookup(name)) {
                putMapping(mine, name, theirs.Hash().fValue(), replaceExisting, addNew);
            }
        }
    });
}

void vdtMappings::fUpdateEntries(const vdtFSToken& category, const bHashbStringbString& edited,
                                 bool addMissing) {
    vdtMappings_Entry* table = fEntry(category);
    if (table == nullptr) {
        return;
    }
    // The callback is a plain function that cannot capture anything, so the table and the flag
    // reach it through this struct, which lives only until the function returns.
    struct Edit {
        vdtMappings_Entry* table;
        bool addMissing;
    } edit{table, addMissing};
    // The members of a dictionary are its entries, in the hash's order.
    edited.apply(
        [](RWCollectable* member, void* data) {
            const auto* entry = static_cast<const RWCollectableAssociation*>(member);
            const auto* name = dynamic_cast<const bString*>(entry->key());
            const auto* mapped = dynamic_cast<const bString*>(entry->value());
            const auto* to = static_cast<const Edit*>(data);
            if (name != nullptr && mapped != nullptr) {
                // An edit always replaces the value of a known name; the flag decides only whether
                // an unknown one is added.
                putMapping(*to->table, *name, *mapped, true, to->addMissing);
            }
        },
        &edit);
}

template <class Visit>
void vdtMappings::fEachTable(Visit visit) {
    // The count is fixed before the walk, so a visitor may change a table's rows but must not add
    // or remove rows of Selection.
    const int categories = static_cast<int>(Selection().Data().fEntries());
    for (int i = 0; i < categories; ++i) {
        vdtFSToken::Tokens token{};
        vdtMappings_Entry* table = fSelect(i);
        if (table != nullptr && Selection().fTokenAt(i, token)) {
            visit(i, token, table);
        }
    }
}

void vdtMappings::fSyncScan(const vdtFileSet& project, vdtFile& document) {
    // The project's first file supplies the defaults. Without any file there are none, and new
    // names start unmapped.
    const vdtMappings* defaults =
        project.Files().aRows() > 0 ? &project.Files().Data().fAt(0).Mappings() : nullptr;
    fEachTable([&](int i, vdtFSToken::Tokens token, vdtMappings_Entry* table) {
        vdtScan_Styles_Set* scanned = document.aScan().Styles().fEntry(vdtFSToken(token));
        if (scanned == nullptr) {
            return;
        }
        // Found by row number, not by token, so both objects must list their categories in the
        // same order.
        const vdtMappings_Entry* defaultTable =
            defaults != nullptr ? defaults->fSelect(i) : nullptr;
        vdtScan_Styles_Set_Iterator walk(*scanned);
        while (walk.fAdvance()) {
            const bString& name = walk.fKey();
            if (table->Hash().fLookup(name)) {
                continue;
            }
            auto* key = new bString(name);
            auto* mapped = new bString();
            if (defaultTable != nullptr && defaultTable->Hash().fLookup(name)) {
                *mapped = defaultTable->Hash().fValue();
            }
            // The new pair goes into the table and not into the scanned set, so the walk over that
            // set stays valid.
            if (table->fInsertData(key, mapped, *scanned) == 0) {
                delete key;
                delete mapped;
            }
        }
    });
}

void vdtMappings::fValidate(vdtFile& document, const vdtSelection_CharMapSets& charMapSets) {
    fEachTable([&](int, vdtFSToken::Tokens token, vdtMappings_Entry* table) {
        const vdtFSToken category(token);
        const vdtStyleSet_Entry* styles = document.aStyleSet().fEntry(category);
        for (int row = 0; row < table->aRows(); ++row) {
            if (!table->Hash().fLookup(table->fNameAt(row))) {
                continue;
            }
            bString& mapped = table->Hash().fValue();
            if (mapped.isNull()) {
                continue;
            }
            if (token == vdtFSToken::eFonts) {
                if (charMapSets.index(mapped) < 0) {
                    mapped = bString();
                }
            } else if (styles == nullptr || !styles->Hash().fContains(mapped)) {
                // Reached when the category has no styles or the mapped style is not among them.
                // Only this case marks the document; emptying a font mapping sets neither flag.
                mapped = bString();
                document.fSetNeedsSync(true);
                document.fSetNeedsConvertScan(true);
            }
        }
        const vdtScan_Styles_Set* scanned = document.aScan().Styles().fEntry(category);
        // The display is updated after all the values are settled, so it takes in the emptied
        // ones. A category without a scan counts as one where nothing was found.
        table->fUpdateDisplay(scanned != nullptr ? *scanned : vdtScan_Styles_Set());
    });
}
