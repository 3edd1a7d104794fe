// The macro table: the registrations, the id look-up, the parameter-count check and the rule
// for raw parameters.
#include <gtest/gtest.h>

#include <string>

#include "vdtMacroInfo.h"
#include "vdtMacroRecord.h"
#include "vdtpEnableMacroRuntimeObjects.h"

namespace {

using Kind = vdtMacroInfo::MacroInfoType;

// Builds a record as if the macro had been written with this kind, name and number of parameters.
// The id comes from the name alone, so it may belong to another kind, and is -1 for an unknown
// name. The parameters stay empty because the checks look only at their number and position.
vdtMacroRecord macro(Kind kind, const char* name, unsigned parameters) {
    const vdtMacroInfo& info = vdtMacroInfo::sfMacroInfo();
    vdtMacroRecord record(bString(name), info.fGetMacroID(bString(name)), kind);
    for (unsigned i = 0; i < parameters; ++i) {
        record.aParameters().fInsert(bString());
    }
    return record;
}

TEST(vdtMacroInfo, RegistersEveryBuiltInMacroInTheTablesOfItsKinds) {
    const vdtMacroInfo& info = vdtMacroInfo::sfMacroInfo();
    const auto values = info.fEntriesByID(vdtMacroInfo::Normal);
    const auto conditionals = info.fEntriesByID(vdtMacroInfo::If);
    const auto actions = info.fEntriesByID(vdtMacroInfo::Action);
    // 181 ids of values plus EXECUTE make 182, ids 181 to 198 make 18 and ids 199 to 225 make 27.
    // The sizes are asserted first because the lines below index into the lists.
    ASSERT_EQ(values.size(), 182u);
    ASSERT_EQ(conditionals.size(), 18u);
    ASSERT_EQ(actions.size(), 27u);
    // Ids 0-180 are values, 181-198 conditionals, 199-225 actions; EXECUTE is also a value.
    for (int id = 0; id <= 180; ++id) {
        // The entries come sorted by id without gaps, so position and id agree up to 180. EXECUTE,
        // with id 212, therefore comes last.
        EXPECT_EQ(values[id]->aID(), id);
    }
    EXPECT_EQ(values[181]->aName(), bString("EXECUTE"));
    EXPECT_EQ(values[181]->aID(), 212);
    EXPECT_EQ(conditionals.front()->aID(), 181);
    EXPECT_EQ(conditionals.back()->aID(), 198);
    EXPECT_EQ(actions.front()->aID(), 199);
    EXPECT_EQ(actions.back()->aID(), 225);

    // Every name constant is the registered name of its id.
#define EXPECT_NAME_HAS_ID(id, Member, text)                                             \
    EXPECT_EQ(bString(vdtMacroInfo::Member), bString(text));                             \
    EXPECT_EQ(info.fGetMacroID(bString(vdtMacroInfo::Member)), vdtMacroInfo::e##Member); \
    EXPECT_EQ(vdtMacroInfo::e##Member, id);
    // The list applies the macro above to each of its entries, so a built-in added there gets
    // these three checks without further work, while the sizes and id ranges above have to be
    // adjusted by hand.
    VDT_BUILTIN_MACROS(EXPECT_NAME_HAS_ID)
#undef EXPECT_NAME_HAS_ID
}

// Samples each kind with fixed, ranged and open limits, where "any" stands for no upper limit. The
// optional fourth parameter of IF_NOTEQUAL_IGNORECASE, for example, is its else-text.
TEST(vdtMacroInfo, EntriesCarryTheirParameterLimits) {
    struct Case {
        Kind kind;
        const char* name;
        int id;
        int minimum;
        int maximum;
    };
    const Case cases[] = {
        {vdtMacroInfo::Normal, "COMMENT", 0, 0, vdtMacroInfo::any},
        {vdtMacroInfo::Normal, "DATA", 1, 0, 4},
        {vdtMacroInfo::Normal, "REFFILE", 37, 0, 3},
        {vdtMacroInfo::Normal, "NOTENUMBER", 103, 0, 0},
        {vdtMacroInfo::Normal, "SGML_ATTR", 120, 0, 2},
        {vdtMacroInfo::Normal, "GET_GLOBAL", 139, 1, 1},
        {vdtMacroInfo::Normal, "MAKERELATIVE", 152, 2, 4},
        {vdtMacroInfo::Normal, "JOIN_KEYEDLIST", 177, 4, 4},
        {vdtMacroInfo::Normal, "GET_PAGE", 180, 1, 4},
        {vdtMacroInfo::Normal, "EXECUTE", 212, 1, 1},
        {vdtMacroInfo::If, "IF_NOTEQUAL_IGNORECASE", 188, 3, 4},
        {vdtMacroInfo::If, "IF_LINKRESOLVED", 194, 1, 2},
        {vdtMacroInfo::Action, "SET_LIST", 208, 1, vdtMacroInfo::any},
        {vdtMacroInfo::Action, "EXECUTE", 212, 1, 1},
        {vdtMacroInfo::Action, "MAKEIMAGE", 216, 4, 4},
        {vdtMacroInfo::Action, "CREATE_INDEX_KEYEDLISTS", 225, 2, 3},
    };
    const vdtMacroInfo& info = vdtMacroInfo::sfMacroInfo();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const vdtHashbStringvdtMacroInfoRec& table = info.aTable(c.kind);
        // aValue reads the entry this lookup selected, so a failed lookup must end the test here.
        ASSERT_TRUE(table.fLookup(bString(c.name)));
        EXPECT_EQ(table.aValue().aID(), c.id);
        EXPECT_EQ(table.aValue().aMinimum(), c.minimum);
        EXPECT_EQ(table.aValue().aMaximum(), c.maximum);
    }
}

TEST(vdtMacroInfo, LooksNamesUpExactlyWhateverKindTheyWereWrittenAs) {
    const vdtMacroInfo& info = vdtMacroInfo::sfMacroInfo();
    struct Case {
        const char* name;
        int id;
        bool system;
    };
    // Names are compared exactly: another case or a trailing blank makes a name unknown, with id
    // -1. The look-up takes no kind, so values, actions and conditionals are all found the same
    // way.
    const Case cases[] = {
        {"GET_GLOBAL", 139, true},  {"SET_GLOBAL", 199, true}, {"IF_EQUAL", 181, true},
        {"EXECUTE", 212, true},     {"comment", -1, false},    {"Comment", -1, false},
        {"GET_GLOBAL ", -1, false}, {"", -1, false},           {"MyMacro", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(info.fGetMacroID(bString(c.name)), c.id);
        EXPECT_EQ(info.fIsSystemMacro(bString(c.name)), c.system);
    }
}

TEST(vdtMacroInfo, ChecksParameterCountsAgainstTheTableOfTheWrittenKind) {
    struct Case {
        Kind kind;
        const char* name;
        unsigned parameters;
        bool valid;
    };
    // The written kind decides which table is consulted. SET_LIST without parameters fails as an
    // action, but written as a value it is missing from that table and passes with whatever count
    // it has.
    const Case cases[] = {
        // A value name no table holds is a user macro or building block: anything goes.
        {vdtMacroInfo::Normal, "comment", 100, true},
        {vdtMacroInfo::Normal, "MyMacro", 0, true},
        {vdtMacroInfo::Normal, "COMMENT", 5, true},
        {vdtMacroInfo::Normal, "SEP", 0, true},
        {vdtMacroInfo::Normal, "SEP", 1, false},
        {vdtMacroInfo::If, "IF_EQUAL", 2, false},
        {vdtMacroInfo::If, "IF_EQUAL", 3, true},
        {vdtMacroInfo::If, "IF_EQUAL", 4, true},
        {vdtMacroInfo::If, "IF_EQUAL", 5, false},
        // Conditionals and actions that no table holds take no parameters.
        {vdtMacroInfo::If, "IF_SOMETHING", 0, true},
        {vdtMacroInfo::If, "IF_SOMETHING", 1, false},
        {vdtMacroInfo::Action, "NOTHING", 0, true},
        {vdtMacroInfo::Action, "NOTHING", 1, false},
        {vdtMacroInfo::Normal, "EXECUTE", 1, true},
        {vdtMacroInfo::Normal, "EXECUTE", 2, false},
        {vdtMacroInfo::Action, "EXECUTE", 1, true},
        {vdtMacroInfo::Action, "EXECUTE", 0, false},
        // GET_GLOBAL gets its id as an action too, but the action table lacks it.
        {vdtMacroInfo::Action, "GET_GLOBAL", 1, false},
        {vdtMacroInfo::Normal, "GET_GLOBAL", 1, true},
        {vdtMacroInfo::Action, "SET_LIST", 0, false},
        {vdtMacroInfo::Action, "SET_LIST", 1, true},
        {vdtMacroInfo::Action, "SET_LIST", 7, true},
        {vdtMacroInfo::Normal, "SET_LIST", 3, true},
    };
    const vdtMacroInfo& info = vdtMacroInfo::sfMacroInfo();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(c.parameters));
        // A fresh message for each case, because the check adds to the text it is given and an old
        // one would hide whether this case wrote anything.
        bString message;
        EXPECT_EQ(info.fIsValidMacro(macro(c.kind, c.name, c.parameters), message), c.valid);
        // The message is written exactly when the check fails, so a null message means a valid
        // macro.
        EXPECT_EQ(message.isNull(), c.valid);
    }
}

// Messages are joined with no separator, so a caller that wants one message per macro has to start
// each with an empty string. Five parameters exceed the four of IF_EQUAL, and SEP takes none.
TEST(vdtMacroInfo, AppendsTheCountMessageToWhatTheMessageHolds) {
    const vdtMacroInfo& info = vdtMacroInfo::sfMacroInfo();
    bString message("Before.");
    EXPECT_FALSE(info.fIsValidMacro(macro(vdtMacroInfo::If, "IF_EQUAL", 5), message));
    EXPECT_FALSE(info.fIsValidMacro(macro(vdtMacroInfo::Normal, "SEP", 1), message));
    EXPECT_EQ(message.str(),
              "Before.Invalid macro 'IF_EQUAL' encountered.  Incorrect number of parameters "
              "encountered.Invalid macro 'SEP' encountered.  Incorrect number of parameters "
              "encountered.");
}

// Raw parameters reach their macro unexpanded. For a conditional these are its two texts, so that
// the actions in the text not chosen never run; the operands before them are expanded first.
// IF_EQUAL has two operands and keeps positions 2 and 3, IF_EXISTS has one and keeps 1 and 2,
// IF_LINKRESOLVED has none and keeps 0 and 1.
TEST(vdtMacroInfo, KeepsRawTheParametersItsMacroExpandsItself) {
    struct Case {
        Kind kind;
        const char* name;
        std::string raw;  // of five parameters
    };
    const Case cases[] = {
        {vdtMacroInfo::Normal, "COMMENT", "01234"},
        {vdtMacroInfo::Action, "COMMENT", "01234"},
        {vdtMacroInfo::If, "IF_EQUAL", "23"},
        {vdtMacroInfo::If, "IF_NOTEQUAL_IGNORECASE", "23"},
        {vdtMacroInfo::If, "IF_ATTR_EXISTS", "23"},
        {vdtMacroInfo::If, "IF_SGML_ATTR_EXISTS", "23"},
        {vdtMacroInfo::If, "IF_EXISTS", "12"},
        {vdtMacroInfo::If, "IF_GLOBAL_EXISTS", "12"},
        {vdtMacroInfo::If, "IF_COUNTER_EXISTS", "12"},
        {vdtMacroInfo::If, "IF_OVERRIDE", "12"},
        {vdtMacroInfo::If, "IF_LINKRESOLVED", "01"},
        {vdtMacroInfo::If, "IF_INITIALIZING", "01234"},
        {vdtMacroInfo::If, "IF_GENERATING", "01234"},
        {vdtMacroInfo::If, "IF_SOMETHING", ""},
        // Only a conditional's parameters are raw, whatever its id.
        {vdtMacroInfo::Normal, "IF_EQUAL", ""},
        {vdtMacroInfo::Action, "SET_GLOBAL", ""},
        {vdtMacroInfo::Normal, "MyMacro", ""},
    };
    const vdtMacroInfo& info = vdtMacroInfo::sfMacroInfo();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Five parameters are more than several of these macros accept. The rule looks at id, kind
        // and position and does not check the count.
        const vdtMacroRecord record = macro(c.kind, c.name, 5);
        std::string raw;
        for (unsigned i = 0; i < 5; ++i) {
            // Collects the raw positions as digits, so "23" means that the third and fourth
            // parameters are kept.
            if (info.fDelayProcessing(record, i)) {
                raw += std::to_string(i);
            }
        }
        EXPECT_EQ(raw, c.raw);
    }
}

TEST(vdtMacroInfo, KeepsTheFirstRegistrationOfANameInAKind) {
    // A table of its own keeps these registrations away from the shared one. Its constructor has
    // already entered the built-ins, which is why GET_GLOBAL counts as a repetition here.
    vdtMacroInfo info;
    info.fAddMacro("GET_GLOBAL", vdtMacroInfo::Normal, vdtMacroInfo::eData, 5, 5);
    // 7 is not one of the kinds that have a table, so the registration is dropped without an error
    // and the name stays unknown.
    info.fAddMacro("EXTRA", static_cast<Kind>(7), vdtMacroInfo::eData, 0, 0);
    ASSERT_TRUE(info.aTable(vdtMacroInfo::Normal).fLookup(bString("GET_GLOBAL")));
    // The entry still has id 139 and a maximum of 1, so nothing of the second registration was
    // merged in.
    EXPECT_EQ(info.aTable(vdtMacroInfo::Normal).aValue().aID(), 139);
    EXPECT_EQ(info.aTable(vdtMacroInfo::Normal).aValue().aMaximum(), 1);
    EXPECT_FALSE(info.fIsSystemMacro(bString("EXTRA")));
}

TEST(vdtMacroInfo, OneTableServesTheProcessWhicheverCreatesItFirst) {
    // The first call creates the table if there is none yet and publishes it through smpMacroInfo.
    // References to it are kept for long, so the address must stay the same from then on.
    vdtMacroInfo& first = vdtMacroInfo::sfMacroInfo();
    EXPECT_EQ(vdtMacroInfo::smpMacroInfo, &first);
    // The table exists by now, and this call has to keep it rather than put a new one in its
    // place.
    vdtpEnableMacroRuntimeObjects();
    EXPECT_EQ(vdtMacroInfo::smpMacroInfo, &first);
    EXPECT_EQ(&vdtMacroInfo::sfMacroInfo(), &first);
}

}  // namespace
