// Style sets: a new set, the build of stored sets of older templates (added categories, retired
// entries, upgraded styles), row placement by category, deletable rows, merges and the lists
// handed out by category.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "styles/vdtGraphicOptions.h"
#include "styles/vdtNameAndType.h"
#include "styles/vdtStyleSet.h"

namespace {

using T = vdtFSToken;

// Runs fConstruct before handing the set out, so each test starts from the nine categories and the
// four script rows that the first test checks.
vdtStyleSet madeStyleSet() {
    vdtStyleSet set;
    set.fConstruct();
    return set;
}

// Gives back a raw pointer that the caller owns until it is handed on. Tests set options and extra
// tokens before passing the style to insert, because a refused insert deletes it.
vdtStyle_Data* newStyle(const char* macro = "") {
    auto* style = new vdtStyle_Data;
    style->fConstruct();
    style->Macro() = macro;
    return style;
}

// Makes the key and, when none is given, an empty style, then offers both to the table. The table
// takes them over only when fInsertData returns 1. The category goes in beside the table because
// it decides where the row is placed.
bool insert(vdtStyleSet_Entry& table, T::Tokens category, const char* name,
            vdtStyle_Data* style = nullptr) {
    auto* key = new bString(name);
    style = style != nullptr ? style : newStyle();
    if (table.fInsertData(vdtFSToken(category), key, style) == 1) {
        return true;
    }
    // After a refusal both objects still belong to this function. That includes a style passed in
    // by the caller, whose pointer must not be used once insert has returned false.
    delete key;
    delete style;
    return false;
}

// Reads the names by row number, so the result shows the order in which the table presents its
// entries, not the order of its hash.
std::vector<std::string> rowList(const vdtpSelectionTable& table) {
    std::vector<std::string> rows;
    for (int row = 0; row < table.aRows(); ++row) {
        rows.emplace_back(table.fNameAt(row).view());
    }
    return rows;
}

// Joins the token number and the text found at the same row of two parallel lists, as in "12
// Paragraphs". A row missing from one list or out of step with the other therefore shows up in the
// comparison.
std::vector<std::string> selectionOf(const vdtStyleSet& set) {
    std::vector<std::string> rows;
    const vdtSelection_FSToken& selection = set.Selection();
    for (unsigned row = 0; row < selection.Data().fEntries(); ++row) {
        rows.push_back(std::to_string(selection.Data().fAt(static_cast<int>(row)).aValue()) + " " +
                       std::string(selection.Display().fAt(static_cast<int>(row)).view()));
    }
    return rows;
}

// Takes a member out through the base class, keyed by token, which lets a test turn a current set
// into one as an older template would have stored it.
void removeStyleSetToken(vdtpObject& object, T::Tokens token) {
    const vdtFSToken key(token);
    object.removeAndDestroy(&key);
}

// The lookup goes by token value, so a key made on the spot finds the entry that was stored under
// another key object.
bool holdsStyleSetToken(const vdtpObject& object, T::Tokens token) {
    const vdtFSToken key(token);
    return object.find(&key) != nullptr;
}

const std::vector<std::string> scripts = {"OnConvertAllEnd", "OnConvertAllStart",
                                          "OnConvertFileEnd", "OnConvertFileStart"};

TEST(vdtStyleSetTest, ANewSetHasTheNineCategoriesAndTheFourScripts) {
    const vdtStyleSet set = madeStyleSet();
    EXPECT_EQ(set.Name(), "Empty Style Set");
    EXPECT_EQ(selectionOf(set),
              (std::vector<std::string>{"12 Paragraphs", "13 Characters", "14 Markers",
                                        "16 NewFiles", "17 Tables", "18 AnchoredFrames",
                                        "40 User Macros", "68 Building Blocks", "91 Scripts"}));
    EXPECT_EQ(set.Selection().aIndex(), 0);
    EXPECT_EQ(rowList(set.Scripts()), scripts);
    // Only rows 0 to 7 start empty. Row 8 is Scripts, which already holds its four entries, and
    // row 9 is past the end and must give null.
    for (int row = 0; row < 8; ++row) {
        ASSERT_NE(set.fSelect(row), nullptr);
        EXPECT_EQ(set.fSelect(row)->aRows(), 0) << row;
    }
    EXPECT_EQ(set.fSelect(9), nullptr);
    EXPECT_EQ(set.fEntry(vdtFSToken(T::eFonts)), nullptr);
    EXPECT_EQ(set.FontLists().fEntries(), 0u);
    EXPECT_EQ(set.aConstructStatus(), vdtpObject::eConstructComplete);
}

// Cuts a current set back to an older shape, adds two retired entries, and stores and reads it.
// The result must match a new set in its categories and still hold the paragraph style it was
// stored with.
TEST(vdtStyleSetTest, AStoredSetOfAnOlderTemplateGainsTheLaterCategories) {
    modeltest::LogApp app;
    vdtStyleSet old = madeStyleSet();
    insert(old.Paragraphs(), T::eParagraphs, "Body", newStyle("<p>"));
    for (const T::Tokens token : {T::eBuildingBlocks, T::eScripts, T::eFontLists}) {
        removeStyleSetToken(old, token);
    }
    // The higher row goes first: deleting row 7 (Building Blocks) would move Scripts from row 8 to
    // row 7. The font lists removed above have no selection row, so three tokens go but only two
    // rows.
    old.Selection().fDeleteData(8);
    old.Selection().fDeleteData(7);
    // Retired: the Templates category and the character-map set of a style set.
    old.Selection().fInsertData(new bString("Templates"), new vdtFSToken(T::eTemplates));
    old.insertKeyAndValue(new vdtFSToken(T::eTemplates), newStyle());
    old.insertKeyAndValue(new vdtFSToken(T::eUsesCharMapSet), new bString("Western"));

    const auto read = modeltest::roundTrip(old);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->aConstructStatus(), vdtpObject::eConstructComplete);
    // Gaining later categories counts as a normal upgrade: the status is complete and nothing is
    // logged, unlike a style that lacks one of its texts.
    EXPECT_TRUE(app.logged.empty());
    EXPECT_EQ(selectionOf(*read), selectionOf(madeStyleSet()));
    // fLookup leaves the hash standing on the entry it found and fValue reads that entry, so the
    // lookup has to come directly before the read.
    ASSERT_TRUE(read->Paragraphs().Hash().fLookup("Body"));
    EXPECT_EQ(read->Paragraphs().Hash().fValue().Macro(), "<p>");
    EXPECT_EQ(read->BuildingBlocks().aRows(), 0);
    EXPECT_EQ(rowList(read->Scripts()), scripts);
    EXPECT_EQ(read->FontLists().fEntries(), 0u);
    EXPECT_FALSE(holdsStyleSetToken(*read, T::eTemplates));
    EXPECT_FALSE(holdsStyleSetToken(*read, T::eUsesCharMapSet));
}

TEST(vdtStyleSetTest, ASetWithoutANameTakesItFromAnOldNameRecord) {
    const struct {
        const char* what;
        // A factory instead of an object, since the set is given a fresh record on each use. A
        // null pointer stands for the case without a record.
        RWCollectable* (*record)();
        const char* name;
    } cases[] = {
        {"a name record",
         [] {
             auto* record = new vdtNameAndType;
             *static_cast<bString*>(record->at(0)) = "Legacy";
             return static_cast<RWCollectable*>(record);
         },
         "Legacy"},
        {"an empty name record", [] { return static_cast<RWCollectable*>(new vdtNameAndType); },
         "Empty Style Set"},
        {"a record whose first element is no text",
         [] {
             auto* record = new vdtNameAndType;
             // removeFirst hands the element back to the caller, so it is deleted here. The number
             // then takes index 0, where the name is expected, and the build must notice the wrong
             // type and fall back to the default name.
             delete record->removeFirst();
             record->insertAt(0, new bInt(7));
             return static_cast<RWCollectable*>(record);
         },
         "Empty Style Set"},
        {"no record", nullptr, "Empty Style Set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vdtStyleSet set = madeStyleSet();
        // A constructed set already has a name. It has to go before storing, or the old record
        // would not be what supplies the name.
        removeStyleSetToken(set, T::eName);
        if (c.record != nullptr) {
            set.insertKeyAndValue(new vdtFSToken(T::eNameInfo), c.record());
        }
        const auto read = modeltest::roundTrip(set);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->Name(), c.name);
        // The old record survives the build, unlike the retired Templates entry, and none is made
        // up when there was none.
        EXPECT_EQ(holdsStyleSetToken(*read, T::eNameInfo), c.record != nullptr)
            << "the record is kept";
    }
}

// Stores five styles in three categories and checks that the same old members are treated
// differently: graphic options and low option bits matter for anchored frames, the extension for
// frames and new files, and paragraphs keep their option bits.
TEST(vdtStyleSetTest, StoredStylesAreUpgradedByCategory) {
    vdtStyleSet set = madeStyleSet();
    vdtStyle_Data* frame = newStyle("old");
    frame->Options().aValue() = 3;
    frame->insertKeyAndValue(new vdtFSToken(T::eGraphicOptions), new vdtGraphicOptions);
    frame->insertKeyAndValue(new vdtFSToken(T::eExtension), new bString("gif"));
    insert(set.AnchoredFrames(), T::eAnchoredFrames, "Figure", frame);
    vdtStyle_Data* plain = newStyle("plain");
    // The value is 0x103 without a graphic options record. Reading must clear the two low bits and
    // leave 0x100 alone.
    plain->Options().aValue() = 3 | 0x100;
    insert(set.AnchoredFrames(), T::eAnchoredFrames, "Plain", plain);
    vdtStyle_Data* generateOff = newStyle("kept");
    generateOff->Options().aValue() = 2;
    generateOff->insertKeyAndValue(new vdtFSToken(T::eGraphicOptions), new vdtGraphicOptions);
    insert(set.AnchoredFrames(), T::eAnchoredFrames, "Kept", generateOff);
    vdtStyle_Data* page = newStyle();
    page->insertKeyAndValue(new vdtFSToken(T::eExtension), new bString("htm"));
    insert(set.NewFiles(), T::eNewFiles, "Default", page);
    vdtStyle_Data* paragraph = newStyle();
    paragraph->Options().aValue() = 3;
    paragraph->insertKeyAndValue(new vdtFSToken(T::eExtension), new bString("txt"));
    insert(set.Paragraphs(), T::eParagraphs, "Body", paragraph);

    const auto read = modeltest::roundTrip(set);
    ASSERT_NE(read, nullptr);
    // Uses EXPECT_TRUE because the ASSERT macros return without a value and cannot stand in a
    // function that returns a reference. The reference points into the table of the set that was
    // read, so it lives only as long as that set.
    auto styleOf = [&](vdtStyleSet_Entry& table, const char* name) -> vdtStyle_Data& {
        EXPECT_TRUE(table.Hash().fLookup(name)) << name;
        return table.Hash().fValue();
    };
    // The value starts as "(none)" and keeps that text when the property is absent, which tells an
    // absent property from one that is present but empty.
    auto prop = [](const vdtStyle_Data& style, const char* name) {
        bString value("(none)");
        style.Props().fGetProp(name, value);
        return std::string(value.view());
    };

    const vdtStyle_Data& figure = styleOf(read->AnchoredFrames(), "Figure");
    // The old value 3 becomes 65536 (0x10000): bits 0x01 and 0x02 are gone and one high bit is set
    // in their place.
    EXPECT_EQ(figure.Options().aValue(), 65536);
    EXPECT_EQ(prop(figure, "raz:import-by-reference"), "true");
    EXPECT_EQ(prop(figure, "raz:extension"), "gif");
    EXPECT_EQ(prop(figure, "raz:align"), "raz:inherit");
    EXPECT_EQ(prop(figure, "raz:float"), "raz:inherit");
    for (const char* spacing : {"raz:border", "raz:hspace", "raz:vspace"}) {
        EXPECT_EQ(prop(figure, spacing), "0") << spacing;
    }
    EXPECT_EQ(prop(figure, "raz:dpi"), "raz:inherit");
    EXPECT_EQ(prop(figure, "raz:device"), "(none)");
    const std::string macro(figure.Macro().view());
    // The expected call is 15 characters long, so only the end of the macro is compared. What
    // stands before it is left open.
    EXPECT_EQ(macro.substr(macro.size() - 15), "$BZImageImport;");
    EXPECT_FALSE(holdsStyleSetToken(figure, T::eGraphicOptions));
    EXPECT_FALSE(holdsStyleSetToken(figure, T::eExtension));

    const vdtStyle_Data& plainRead = styleOf(read->AnchoredFrames(), "Plain");
    EXPECT_EQ(plainRead.Options().aValue(), 0x100);
    EXPECT_EQ(plainRead.Macro(), "plain");
    EXPECT_EQ(plainRead.Props().Hash().fEntries(), 0u);

    // Without bit 0x01 the old record generated nothing; bit 0x02 still says "by reference".
    const vdtStyle_Data& kept = styleOf(read->AnchoredFrames(), "Kept");
    // The value was 2, so clearing the low bits leaves 0. With bit 0x01 unset the high bit is not
    // added and the macro gains no import call.
    EXPECT_EQ(kept.Options().aValue(), 0);
    EXPECT_EQ(kept.Macro(), "kept");
    EXPECT_EQ(prop(kept, "raz:import-by-reference"), "true");
    EXPECT_FALSE(holdsStyleSetToken(kept, T::eGraphicOptions));

    EXPECT_EQ(prop(styleOf(read->NewFiles(), "Default"), "raz:extension"), "htm");
    const vdtStyle_Data& body = styleOf(read->Paragraphs(), "Body");
    // Paragraph options are not converted, so 3 stays 3. The stored extension is dropped without
    // becoming a property, whereas the new-file style above turns it into raz:extension.
    EXPECT_EQ(body.Options().aValue(), 3);
    EXPECT_EQ(prop(body, "raz:extension"), "(none)");
    EXPECT_FALSE(holdsStyleSetToken(body, T::eExtension));
}

// New files keep the order of insertion, with Default moved to the front. Paragraphs, tables,
// characters and building blocks are sorted, with Default first where present. User macros are
// sorted without a special place for Default, so "a", "b", "Default" also shows that case does not
// decide the order.
TEST(vdtStyleSetTest, RowsArePlacedByTheRuleOfTheirCategory) {
    const struct {
        T::Tokens category;
        std::vector<const char*> names;
        std::vector<std::string> rows;
    } cases[] = {
        {T::eNewFiles, {"B", "A", "Default"}, {"Default", "B", "A"}},
        {T::eNewFiles, {"Default", "Z", "A", "A", "Default"}, {"Default", "Z", "A"}},
        {T::eParagraphs, {"Default", "Aaa", "Zed"}, {"Default", "Aaa", "Zed"}},
        {T::eParagraphs, {"Zed", "Body", "Default"}, {"Default", "Body", "Zed"}},
        {T::eTables, {"Zed", "Alpha"}, {"Alpha", "Zed"}},
        {T::eCharacters, {"Default", "Default", "beta", "Beta"}, {"Default", "Beta", "beta"}},
        {T::eUser, {"b", "Default", "a"}, {"a", "b", "Default"}},
        {T::eBuildingBlocks, {"Zed", "Default"}, {"Default", "Zed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.category));
        vdtStyleSet set = madeStyleSet();
        vdtStyleSet_Entry& table = *set.fEntry(vdtFSToken(c.category));
        std::vector<std::string> refused;
        for (const char* name : c.names) {
            if (!insert(table, c.category, name)) {
                refused.emplace_back(name);
            }
        }
        EXPECT_EQ(rowList(table), c.rows);
        // In the second case five names give three rows, so two must have been refused. "beta" and
        // "Beta" count as different names, and both stay.
        EXPECT_EQ(refused.size(), c.names.size() - c.rows.size()) << "duplicates are refused";
        // The display list and the hash must both agree with the rows, so a refused name may leave
        // no trace in either.
        EXPECT_EQ(table.Display().fEntries(), c.rows.size());
        EXPECT_EQ(table.Hash().fEntries(), c.rows.size());
    }
}

// The Paragraphs table is asked about every category, and the tables in question are mostly empty:
// the answer rests on the token and the row number alone. New files protect rows 0 and 6 but not
// 7, scripts protect rows 0 and 3, and paragraphs and anchored frames protect row 0.
TEST(vdtStyleSetTest, DeletableRowsDependOnTheCategory) {
    const vdtStyleSet set = madeStyleSet();
    const struct {
        T::Tokens category;
        int row;
        bool deletable;
    } cases[] = {
        {T::eNewFiles, 6, false},      {T::eNewFiles, 7, true},        {T::eNewFiles, 0, false},
        {T::eScripts, 0, false},       {T::eScripts, 3, false},        {T::eParagraphs, 0, false},
        {T::eParagraphs, 1, true},     {T::eAnchoredFrames, 0, false}, {T::eUser, 0, true},
        {T::eBuildingBlocks, 0, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(set.Paragraphs().fDeletable(vdtFSToken(c.category), c.row), c.deletable)
            << c.category << " row " << c.row;
    }
}

TEST(vdtStyleSetTest, TheDisplayStringIsTheNameOrNewStyle) {
    vdtStyleSet set = madeStyleSet();
    // User macros are sorted, so the empty name lands in row 0, ahead of "Macro".
    insert(set.User(), T::eUser, "");
    insert(set.User(), T::eUser, "Macro");
    EXPECT_EQ(set.User().Display().fAt(0), "New Style");
    EXPECT_EQ(set.User().Display().fAt(1), "Macro");
}

// The walk takes a plain function and an untyped pointer, so the list travels through that
// pointer. Sorting at the end makes the result independent of the set's own order.
std::vector<std::string> namesIn(const bSetbString& names) {
    std::vector<std::string> list;
    names.apply(
        [](RWCollectable* name, void* out) {
            static_cast<std::vector<std::string>*>(out)->emplace_back(
                static_cast<bString*>(name)->view());
        },
        &list);
    std::sort(list.begin(), list.end());
    return list;
}

// The first two arguments switch adding and replacing on, and the third masks the categories. 0x20
// picks anchored frames (row 5) and 0x40 user macros (row 6), which is bit n for row n; 0x1ff
// covers the nine rows.
TEST(vdtStyleSetTest, MergesCopyTheMaskedCategoriesAndRecordWhatChanged) {
    vdtStyleSet source = madeStyleSet();
    insert(source.AnchoredFrames(), T::eAnchoredFrames, "Same", newStyle("same"));
    insert(source.AnchoredFrames(), T::eAnchoredFrames, "Differs", newStyle("new"));
    insert(source.AnchoredFrames(), T::eAnchoredFrames, "Missing", newStyle("missing"));
    insert(source.Paragraphs(), T::eParagraphs, "Body", newStyle("body"));
    insert(source.User(), T::eUser, "Macro", newStyle("macro"));

    vdtStyleSet set = madeStyleSet();
    insert(set.AnchoredFrames(), T::eAnchoredFrames, "Same", newStyle("same"));
    insert(set.AnchoredFrames(), T::eAnchoredFrames, "Differs", newStyle("old"));
    insert(set.AnchoredFrames(), T::eAnchoredFrames, "Own", newStyle("own"));

    // Adding alone brings in "Missing" but leaves the differing style at "old". "Own" stays
    // although the source lacks it, and the paragraph is skipped because its bit is not set.
    set.fAddAndOrReplaceEntries(true, false, 0x20, source);
    EXPECT_EQ(rowList(set.AnchoredFrames()),
              (std::vector<std::string>{"Differs", "Missing", "Own", "Same"}));
    ASSERT_TRUE(set.AnchoredFrames().Hash().fLookup("Differs"));
    EXPECT_EQ(set.AnchoredFrames().Hash().fValue().Macro(), "old");
    EXPECT_EQ(set.Paragraphs().aRows(), 0);
    EXPECT_EQ(namesIn(set.aChanges().aAnchoredFrames()), std::vector<std::string>{"Missing"});
    EXPECT_TRUE(set.aChanges().aChanged());

    set.fAddAndOrReplaceEntries(false, true, 0x20 | 0x40, source);
    ASSERT_TRUE(set.AnchoredFrames().Hash().fLookup("Differs"));
    EXPECT_EQ(set.AnchoredFrames().Hash().fValue().Macro(), "new");
    // "Same" was open to replacement too, but equal styles are not recorded as changes.
    EXPECT_EQ(namesIn(set.aChanges().aAnchoredFrames()), std::vector<std::string>{"Differs"});
    EXPECT_EQ(set.User().aRows(), 0) << "replacing adds nothing";

    set.fAddAndOrReplaceEntries(true, true, 0x40, source);
    EXPECT_EQ(namesIn(set.aChanges().aUserMacros()), std::vector<std::string>{"Macro"});
    EXPECT_TRUE(set.aChanges().aAnchoredFrames().isEmpty()) << "each merge starts afresh";

    // The first call brings in what is still open, such as the paragraph "Body". Only the second
    // finds both sets in step and must leave an empty change record.
    set.fAddAndOrReplaceEntries(true, true, 0x1ff, source);
    set.fAddAndOrReplaceEntries(true, true, 0x1ff, source);
    EXPECT_FALSE(set.aChanges().aChanged()) << "nothing differs any more";

    // A copy carries the change record along.
    set.fAddAndOrReplaceEntries(true, true, 0x1ff, madeStyleSet());
    vdtStyleSet copy(set);
    EXPECT_EQ(copy.aChanges().aChanged(), set.aChanges().aChanged());
}

TEST(vdtStyleSetTest, ACategoryOfARetiredTokenMergesNothing) {
    vdtStyleSet source = madeStyleSet();
    source.Selection().fInsertData(new bString("Templates"), new vdtFSToken(T::eTemplates));
    vdtStyleSet set = madeStyleSet();
    // A mask of -1 has every bit set, so the added Templates row is not masked out. It must be
    // passed over because its token has no table, not because of the mask.
    set.fAddAndOrReplaceEntries(true, true, -1, source);
    EXPECT_FALSE(set.aChanges().aChanged());
}

TEST(vdtStyleSetTest, DisplayListsHoldCopiesOfACategoryInRowOrder) {
    vdtStyleSet set = madeStyleSet();
    bSlistbString names;
    // The leftover entry shows that the list is emptied before it is filled: four names must come
    // out, not five.
    names.fInsert(bString("stale"));
    vdtSlistvdtStyle_Data styles;
    set.fGetScriptsDisplay(names, styles);
    ASSERT_EQ(names.fEntries(), 4u);
    // fAt moves the list to the row and says whether it exists, and aKey reads the current entry.
    // A missing row gives an empty string, so the comparison fails without reading an entry.
    EXPECT_EQ(names.fAt(0) ? names.aKey() : bString(), "OnConvertAllEnd");
    EXPECT_EQ(styles.fEntries(), 4u);

    insert(set.Tables(), T::eTables, "Grid", newStyle("grid"));
    // The same lists are used again, so the four script styles must have made way for the single
    // table style.
    set.fGetTablesDisplay(names, styles);
    ASSERT_EQ(styles.fEntries(), 1u);
    ASSERT_TRUE(styles.fFirst());
    EXPECT_EQ(styles.aKey().Macro(), "grid");
    EXPECT_NE(&styles.aKey(), &set.Tables().Hash().fValue()) << "a copy";

    const auto read = modeltest::roundTrip(styles);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->isA(), vdtClassId::vdtSlistvdtStyle_Data);
    ASSERT_TRUE(read->fFirst());
    EXPECT_TRUE(read->aKey().isEqual(&styles.aKey()));
}

TEST(vdtStyleSetTest, TheStyleHashChecksItsEntriesAndWalksThem) {
    vdtStyleSet set = madeStyleSet();
    vdtStyleSet_Entry_Hash& hash = set.Scripts().Hash();
    EXPECT_TRUE(hash.fSelfCheck(true, 3));
    int walked = 0;
    // The iterator starts before the first entry, so fAdvance comes before any read. It keeps its
    // own place, which is why looking up keys in the hash during the walk does not disturb it.
    vdtStyleSet_Entry_Hash_Iterator walk(hash);
    while (walk.fAdvance()) {
        EXPECT_TRUE(hash.fLookup(walk.fKey()));
        EXPECT_EQ(&hash.fValue(), &walk.fValue());
        ++walked;
    }
    EXPECT_EQ(walked, 4);
    walk.fReset();
    EXPECT_TRUE(walk.fAdvance());
    EXPECT_FALSE(hash.fLookup("absent"));

    // Goes around the table and puts a text where a style belongs. The self-check must fail, and
    // the lookup must deny the key although it is present. This comes last because it spoils the
    // hash.
    hash.fInsert(bString("odd"), bString("not a style"));
    EXPECT_FALSE(hash.fSelfCheck(false, 0));
    EXPECT_FALSE(hash.fLookup("odd"));
}

}  // namespace
