// A document's conditions: the two groups, moves between them with their flags, the merged
// listing, merges from another document, deletion, and the stored form.
#include <gtest/gtest.h>

#include <string>

#include "ModelTestSupport.h"
#include "document/vdtConditions.h"

namespace {

// Conditions holding the given names: "Name=flag" in Show, "-Name=flag" in Hide.
vdtConditions conditions(std::initializer_list<const char*> entries) {
    // Builds the object from short texts. A leading "-" chooses Hide, the name runs up to the "=",
    // and the number after it is the flag.
    vdtConditions made;
    made.fConstruct();
    for (const std::string entry : entries) {
        const bool hidden = entry[0] == '-';
        const std::size_t equals = entry.find('=');
        // For "-Draft=1" the "=" is at offset 6, so the name is the 5 characters from offset 1.
        // For "=0" the length is 0 and the name is empty, which one test needs.
        const std::string name = entry.substr(hidden ? 1 : 0, equals - (hidden ? 1 : 0));
        const int flag = std::stoi(entry.substr(equals + 1));
        (hidden ? made.Hide() : made.Show()).fInsertData(new bString(name), new bInt(flag));
    }
    return made;
}

// "Show: A=0 B=1 | Hide: C=0"
std::string listed(const vdtConditions& all) {
    // Writes both groups on one line, so that a single comparison covers the group, order and flag
    // of each condition.
    std::string text;
    for (const char* group : {"Show", "Hide"}) {
        const vdtConditions_Entry& entry = std::string(group) == "Show" ? all.Show() : all.Hide();
        text += std::string(text.empty() ? "" : " | ") + group + ":";
        for (int row = 0; row < entry.aRows(); ++row) {
            // Preset to -1 so that a row whose flag cannot be found shows as "=-1" and not with
            // the flag of the row before.
            int flag = -1;
            entry.fValueOf(entry.fNameAt(row), flag);
            text += " " + std::string(entry.fNameAt(row).view()) + "=" + std::to_string(flag);
        }
    }
    return text;
}

}  // namespace

TEST(vdtConditionsTest, NewConditionsListShowThenHide) {
    vdtConditions made;
    EXPECT_EQ(made.fConstruct(), vdtpObject::eConstructComplete);
    const vdtSelection_FSToken& groups = made.Selection();
    ASSERT_EQ(groups.Data().fEntries(), 2u);
    EXPECT_EQ(groups.Display().fAt(0).view(), "Show");
    EXPECT_EQ(groups.Display().fAt(1).view(), "Hide");
    EXPECT_EQ(groups.aIndex(), 0);
    EXPECT_EQ(made.fSelect(0), &made.Show());
    EXPECT_EQ(made.fSelect(1), &made.Hide());
    // A row past the two groups gives null, and so does fEntry below for a token that names
    // neither group. Callers have to test the result.
    EXPECT_EQ(made.fSelect(2), nullptr);
    EXPECT_EQ(made.fEntry(vdtFSToken(vdtFSToken::eHide)), &made.Hide());
    EXPECT_EQ(made.fEntry(vdtFSToken(vdtFSToken::eUser)), nullptr);
    EXPECT_EQ(made.Show().aRows(), 0);
    // An empty group has no selected row, shown as -1 and not as 0.
    EXPECT_EQ(made.Show().aIndex(), -1);
}

TEST(vdtConditionsTest, AnEmptyNameDisplaysAsUnnamed) {
    // The empty name sorts ahead of "Draft" and so takes row 0. The replacement text is for
    // display; the stored name stays empty.
    vdtConditions made = conditions({"=0", "Draft=0"});
    EXPECT_EQ(made.Show().Display().fAt(0).view(), "Unnamed Condition");
    EXPECT_EQ(made.Show().Display().fAt(1).view(), "Draft");
}

TEST(vdtConditionsTest, MovesKeepTheFlagAndSelectTheMovedRow) {
    vdtConditions made = conditions({"Print=0", "Web=0", "-Draft=1"});
    // A value that no move returns, so the checks can tell whether the row number was written.
    bInt row(-9);
    EXPECT_TRUE(made.fSetConditionToShow("Draft", row));
    // "Draft" sorts before "Print" and becomes row 0 of Show, bringing its flag 1 along. The group
    // it left is now empty and selects nothing.
    EXPECT_EQ(row.aValue(), 0);
    EXPECT_EQ(made.Show().aIndex(), 0);
    EXPECT_EQ(listed(made), "Show: Draft=1 Print=0 Web=0 | Hide:");
    EXPECT_EQ(made.Hide().aIndex(), -1);
    row = bInt(-9);
    // The condition is already in Show, so there is nothing to move: the call returns false and
    // the caller's row number stays untouched.
    EXPECT_FALSE(made.fSetConditionToShow("Draft", row));
    EXPECT_EQ(row.aValue(), -9);
    EXPECT_TRUE(made.fSetConditionToHide("Web", row));
    EXPECT_EQ(row.aValue(), 0);
    EXPECT_EQ(listed(made), "Show: Draft=1 Print=0 | Hide: Web=0");
    // The caller may name the condition by the moved row's own name.
    EXPECT_TRUE(made.fSetConditionToShow(made.Hide().fNameAt(0), row));
    // "Web" is back in its sorted place with its flag, so the name passed in stayed usable for as
    // long as the move needed it.
    EXPECT_EQ(listed(made), "Show: Draft=1 Print=0 Web=0 | Hide:");
    EXPECT_FALSE(made.fSetConditionToHide("Nothing", row));
}

TEST(vdtConditionsTest, AMoveIntoAGroupThatHasTheNameChangesNothing) {
    // Only a damaged file puts a name in both groups.
    vdtConditions made = conditions({"Draft=0", "-Draft=1"});
    bInt row(-9);
    // Moving would either make a duplicate or overwrite a flag. The call refuses, and both entries
    // keep their own flags.
    EXPECT_FALSE(made.fSetConditionToShow("Draft", row));
    EXPECT_EQ(listed(made), "Show: Draft=0 | Hide: Draft=1");
    EXPECT_EQ(row.aValue(), -9);
}

TEST(vdtConditionsTest, GetConditionsListsBothGroupsSorted) {
    vdtConditions made = conditions({"Print=1", "-Draft=0", "-beta=3"});
    bSlistbString names;
    bSlistbInt shown;
    bSlistbInt values;
    // Left in the list to show that fGetConditions empties its results before filling them.
    names.fInsert(bString("stale"));
    made.fGetConditions(names, shown, values);
    std::string text;
    for (unsigned i = 0; i < names.fEntries(); ++i) {
        // The three lists run in parallel: position i of each describes the same condition. fAt
        // moves the list to that position, and aKey then reads it.
        ASSERT_TRUE(names.fAt(bInt(static_cast<int>(i))));
        ASSERT_TRUE(shown.fAt(bInt(static_cast<int>(i))));
        ASSERT_TRUE(values.fAt(bInt(static_cast<int>(i))));
        text += std::string(names.aKey().view()) + ":" + std::to_string(shown.aKey().aValue()) +
                std::to_string(values.aKey().aValue()) + " ";
    }
    // The first digit tells whether the condition is shown, the second its flag. The flag 3 of
    // "beta" is listed as 1, so any detail beyond zero or not zero is lost here. Capitals sort
    // before small letters in this listing.
    EXPECT_EQ(text, "Draft:00 Print:11 beta:01 ");
    EXPECT_EQ(shown.fEntries(), 3u);
    EXPECT_EQ(values.fEntries(), 3u);
}

TEST(vdtConditionsTest, MergesAddOrMoveButNeverBoth) {
    // Against the target below, "Draft" and "Print" stand in the opposite groups with the opposite
    // flags, and "New" is missing there, so each case shows adding and moving apart.
    const vdtConditions other = conditions({"Draft=1", "New=1", "-Print=0"});
    const struct {
        bool add;
        bool replace;
        const char* result;
    } cases[] = {
        {false, false, "Show: Print=1 | Hide: Draft=0"},
        // Adding brings in names this object lacks and moves nothing.
        {true, false, "Show: New=1 Print=1 | Hide: Draft=0"},
        // Replacing moves names into the other's group with the other's flag, adding nothing.
        {false, true, "Show: Draft=1 | Hide: Print=0"},
        {true, true, "Show: Draft=1 New=1 | Hide: Print=0"},
    };
    for (const auto& c : cases) {
        vdtConditions mine = conditions({"Print=1", "-Draft=0"});
        mine.fAddAndOrReplaceEntries(c.add, c.replace, other);
        EXPECT_EQ(listed(mine), c.result) << c.add << c.replace;
    }
}

TEST(vdtConditionsTest, AMergeSkipsAGroupRowThatNamesNoGroup) {
    vdtConditions other = conditions({"Draft=1", "-Print=0"});
    // The other's first row names the macro category: its Show group is not visited.
    other.Selection().Data().fAt(0) = vdtFSToken(vdtFSToken::eUser);
    // fSelect goes by the token stored in the row, not by the row number, so changing the token
    // cuts the row off from its group.
    EXPECT_EQ(other.fSelect(0), nullptr);
    vdtConditions mine;
    mine.fConstruct();
    mine.fAddAndOrReplaceEntries(true, false, other);
    // "Draft" is not merged although it is still in the other object's Show group, because the
    // merge visits the groups through the selection rows.
    EXPECT_EQ(listed(mine), "Show: | Hide: Print=0");
}

TEST(vdtConditionsTest, DeletionAndClearing) {
    vdtConditions made = conditions({"Print=1", "-Draft=0", "-Web=0"});
    // The caller need not know the group, as "Draft" is found in Hide. The second call finds the
    // name in neither group and returns false.
    EXPECT_TRUE(made.fDeleteCondition("Draft"));
    EXPECT_FALSE(made.fDeleteCondition("Draft"));
    EXPECT_EQ(listed(made), "Show: Print=1 | Hide: Web=0");
    made.fClearContents();
    EXPECT_EQ(listed(made), "Show: | Hide:");
    EXPECT_EQ(made.Show().aIndex(), -1);
    // The display texts are a list of their own and must be emptied together with the rows.
    EXPECT_EQ(made.Hide().Display().fEntries(), 0u);
}

TEST(vdtConditionsTest, StoredConditionsReadBackWithTheirGroups) {
    modeltest::LogApp app;
    const vdtConditions made = conditions({"Print=1", "-Draft=0"});
    const std::string bytes = objecttest::written(made);
    auto read = objecttest::readBack<vdtConditions>(bytes);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->aConstructStatus(), vdtpObject::eConstructComplete);
    EXPECT_EQ(listed(*read), "Show: Print=1 | Hide: Draft=0");
    // Writing the read object must give the same bytes, which also covers what the listing does
    // not show. The copy below has to pass the same comparison.
    EXPECT_EQ(objecttest::written(*read), bytes);
    EXPECT_TRUE(app.logged.empty());
    const vdtConditions copy(*read);
    EXPECT_EQ(objecttest::written(copy), bytes);
}
