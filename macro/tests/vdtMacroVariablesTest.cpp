// The template variables: globals, counters, property dictionaries, lists and keyed lists in
// the project's tables, and the attributes of output files; their readers, their actions, and
// the bound on what reading them may build.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MacroProcessorTestSupport.h"
#include "ModelDocumentFixtures.h"
#include "app/bAppInfo.h"
#include "document/vdtExternFile_Data.h"

namespace {

using macrotest::vdtMacroProcessorTest;

// Runs short template texts through the inherited expand() and compares the output and the
// message. The variables live in the project rather than in the processor, so what one expand()
// sets is still there for the next until clearVariables() empties the tables.
class vdtMacroVariablesTest : public vdtMacroProcessorTest {
  protected:
    // Empties the five variable tables in place. Registered output files and their attributes are
    // not among them and stay.
    void clearVariables() {
        project.aGlobals().fClearAndDestroy();
        project.aCounters().fClearAndDestroy();
        project.aDictionaries().fClearAndDestroy();
        project.aLists().fClearAndDestroy();
        project.aKeyedLists().fClearAndDestroy();
    }
    // Registers an output file under its regular and DOS names.
    void registerOutput(const std::string& reg, const std::string& dos) {
        const std::unique_ptr<vdtExternFile_Data> record(modeltest::newRecord(reg, "", dos));
        project.SplitFilesInfo().fAdd(*record);
    }

    // The name labels a failure, the text is the template to expand, and the output must match
    // exactly.
    struct Case {
        const char* name;
        const char* text;
        const char* output;
    };
    // Every case starts from empty tables, leaves the message and the log empty and asks the
    // conversion nothing.
    void check(std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            // Lets the cases of one test reuse the same variable names without seeing what an
            // earlier case left.
            clearVariables();
            const Result result = expand(c.text);
            EXPECT_EQ(result.output, c.output) << c.name;
            EXPECT_EQ(result.message, "") << c.name;
        }
        // Checked once after the loop, so a failure here does not say which case caused it.
        EXPECT_TRUE(app.log.empty());
        EXPECT_TRUE(data.asked.empty());
    }
};

TEST_F(vdtMacroVariablesTest, Globals) {
    // Brackets around a reader make an empty result visible as "[]". They are plain text: a
    // bracket opens an expression only directly after a macro's name or parameters, before its
    // semicolon.
    check({
        {"set and read", "@SET_GLOBAL(g, v);$GET_GLOBAL(g);", "v"},
        {"replaced", "@SET_GLOBAL(g, a);@SET_GLOBAL(g, b);$GET_GLOBAL(g);", "b"},
        {"empty value removes", "@SET_GLOBAL(g, a);@SET_GLOBAL(g, );[$GET_GLOBAL(g);]", "[]"},
        {"absent value removes", "@SET_GLOBAL(g, a);@SET_GLOBAL(g);[$GET_GLOBAL(g);]", "[]"},
        {"names are case-sensitive", "@SET_GLOBAL(g, a);[$GET_GLOBAL(G);]", "[]"},
        {"absent reads empty", "[$GET_GLOBAL(none);]", "[]"},
    });
    // The tables are cleared before a case, not after it, so this sees what the last case left:
    // had reading "none" created an entry, it would still be here.
    EXPECT_EQ(project.aGlobals().entries(), 0u) << "reading creates nothing";
}

TEST_F(vdtMacroVariablesTest, Counters) {
    // Setting a value below 1 removes the counter, while stepping may take it below 1: 1 less 2
    // reads -1. Values are 32 bits wide, so -1 prints as ffffffff, and steps wrap: -2147483647
    // less 2 gives 2147483647. A step too large for an int is first held to 2147483647, then added
    // to the absent counter's 0.
    check({
        {"absent reads 0", "$GET_COUNTER(c);", "0"},
        {"bases",
         "@SET_COUNTER(c, 255);$GET_COUNTER(c, HEX);/$GET_COUNTER(c, oct);/"
         "$GET_COUNTER(c, dec);",
         "ff/377/255"},
        {"set to 0 removes", "@SET_COUNTER(c, 3);@SET_COUNTER(c, 0);$GET_COUNTER(c);", "0"},
        {"set without value removes", "@SET_COUNTER(c, 3);@SET_COUNTER(c);$GET_COUNTER(c);", "0"},
        {"set negative removes", "@SET_COUNTER(c, 3);@SET_COUNTER(c, -4);$GET_COUNTER(c);", "0"},
        {"decrement absent",
         "@DEC_COUNTER(c);$GET_COUNTER(c);/@DEC_COUNTER(d, 3);"
         "$GET_COUNTER(d);",
         "-1/-3"},
        {"increment", "@INC_COUNTER(c);@INC_COUNTER(c);@INC_COUNTER(c, 5);$GET_COUNTER(c);", "7"},
        {"increment absent by a step", "@INC_COUNTER(c, 4);$GET_COUNTER(c);", "4"},
        {"step read like atoi", "@INC_COUNTER(c, 12abc);$GET_COUNTER(c);", "12"},
        {"stays below 1", "@SET_COUNTER(c, 1);@DEC_COUNTER(c, 2);$GET_COUNTER(c);", "-1"},
        {"negative in both bases", "@DEC_COUNTER(c);$GET_COUNTER(c, hex);/$GET_COUNTER(c, Oct);",
         "ffffffff/37777777777"},
        {"wraps up",
         "@SET_COUNTER(c, 2147483647);@INC_COUNTER(c);$GET_COUNTER(c);/"
         "$GET_COUNTER(c, hex);",
         "-2147483648/80000000"},
        {"wraps down", "@DEC_COUNTER(c, 2147483647);@DEC_COUNTER(c, 2);$GET_COUNTER(c);",
         "2147483647"},
        {"huge step held to the int range", "@INC_COUNTER(c, 99999999999);$GET_COUNTER(c);",
         "2147483647"},
    });
}

TEST_F(vdtMacroVariablesTest, PropertyDictionaries) {
    // In the template, "\," is an escaped comma, so it reaches the macro as the separator instead
    // of ending the parameter. Byte order puts "B" (0x42) before "a" (0x61) and "b" (0x62),
    // whatever the order of setting.
    check({
        {"joined by sorted keys",
         "@SET_PROP(d, b, 2);@SET_PROP(d, a, 1);$JOIN_PROP(d, =, &);|"
         "$GET_PROP(d, a);|$GET_PROPTOTAL(d);",
         "a=1&b=2|1|2"},
        {"keys sort by their bytes",
         "@SET_PROP(d, b, 1);@SET_PROP(d, B, 2);@SET_PROP(d, a, 3);"
         "$JOIN_PROP(d, :, \\,);",
         "B:2,a:3,b:1"},
        {"replaced", "@SET_PROP(d, a, 1);@SET_PROP(d, a, 2);$GET_PROP(d, a);", "2"},
        {"whole dictionary removed",
         "@SET_PROP(d, a, 1);@SET_PROP(d);$GET_PROPTOTAL(d);"
         "[$JOIN_PROP(d, =, &);$GET_PROP(d, a);]",
         "0[]"},
        {"empty value on an absent dictionary", "@SET_PROP(d, k, );$GET_PROPTOTAL(d);", "0"},
        {"key removed",
         "@SET_PROP(d, a, 1);@SET_PROP(d, b, 2);@SET_PROP(d, a);"
         "$JOIN_PROP(d, =, &);",
         "b=2"},
        {"absent key", "@SET_PROP(d, a, 1);[$GET_PROP(d, b);$GET_PROP(e, a);]", "[]"},
    });
}

TEST_F(vdtMacroVariablesTest, Lists) {
    // Unshifting puts the items in front one after the other: z, then x,z, then y,x,z. In "ends",
    // the pop takes c and the shift takes a, so b is both first and last and the total is 1.
    // Positions outside 1 to the total read as empty text, with no message.
    check({
        {"unshift reverses", "@SET_LIST(l, z);@UNSHIFT_LIST(l, x, y);$JOIN_LIST(l, \\,);", "y,x,z"},
        {"positions from 1",
         "@PUSH_LIST(l, a, b);@PUSH_LIST(l, c);$GET_LIST(l, 1);"
         "$GET_LIST(l, 3);[$GET_LIST(l, 0);$GET_LIST(l, 4);"
         "$GET_LIST(l, -1);]$GET_LISTTOTAL(l);",
         "ac[]3"},
        {"ends",
         "@SET_LIST(l, a, b, c);$POP_LIST(l);$SHIFT_LIST(l);$GET_LISTFIRST(l);"
         "$GET_LISTLAST(l);$GET_LISTTOTAL(l);",
         "cabb1"},
        {"removed",
         "@SET_LIST(l, a);@SET_LIST(l);$GET_LISTTOTAL(l);"
         "[$POP_LIST(l);$SHIFT_LIST(l);$JOIN_LIST(l, -);$GET_LISTFIRST(l);]",
         "0[]"},
        {"emptied ends read nothing",
         "@SET_LIST(l, a);$POP_LIST(l);[$POP_LIST(l);"
         "$GET_LISTLAST(l);]$GET_LISTTOTAL(l);",
         "a[]0"},
        {"set replaces the items", "@SET_LIST(l, a, b);@SET_LIST(l, c);$JOIN_LIST(l, +);", "c"},
        {"absent list", "$GET_LISTTOTAL(l);[$JOIN_LIST(l, +);$GET_LIST(l, 1);]", "0[]"},
    });
}

TEST_F(vdtMacroVariablesTest, RemovesEmptiedTablesOnlyWhereTheActionSaysSo) {
    // A trailing comma counts as one more, empty parameter, and that decides the outcome. Removing
    // the last key with two parameters leaves an empty dictionary, while three parameters with an
    // empty value remove the dictionary as well. Pushing no items still creates the list; setting
    // none removes it.
    expand(
        "@SET_PROP(kept, a, 1);@SET_PROP(kept, a);@SET_PROP(gone, a, 1);@SET_PROP(gone, a, );"
        "@PUSH_LIST(empty);@SET_LIST(dropped, a);@SET_LIST(dropped);");
    EXPECT_TRUE(project.aDictionaries().fContains(bString("kept")));
    EXPECT_FALSE(project.aDictionaries().fContains(bString("gone")));
    EXPECT_TRUE(project.aLists().fContains(bString("empty")));
    EXPECT_FALSE(project.aLists().fContains(bString("dropped")));
}

TEST_F(vdtMacroVariablesTest, SharesTheVariablesOfTheProjectBetweenProcessors) {
    expand("@SET_GLOBAL(g, one);@INC_COUNTER(c);");
    // A second processor on the same project, which has run no action itself, must still read both
    // values.
    vdtMacroProcessor other(project, data);
    EXPECT_EQ(expandWith(other, "$GET_GLOBAL(g);$GET_COUNTER(c);").output, "one1");
}

TEST_F(vdtMacroVariablesTest, KeyedListsOnlyLoseEntries) {
    // Joins the records, counts them and reads the iteration array. With no list there, the three
    // give "[]", "0" and "[]".
    const std::string readers =
        "[$JOIN_KEYEDLIST(k, key, /, \\,);]$GET_KEYEDLISTTOTAL(k, key);[$KEYEDLISTITER_ARRAY(1);]";
    // The actions that would add records do nothing and ask nothing.
    EXPECT_EQ(expand("@APPEND_KEYEDLIST(k, key, a, b);@INSERT_INDEX(k, key, x);"
                     "@CREATE_INDEX_KEYEDLISTS(k, key);" +
                     readers)
                  .output,
              "[]0[]");
    EXPECT_TRUE(data.asked.empty());
    EXPECT_EQ(project.aKeyedLists().entries(), 0u);

    // Records that are there (as a stored project may hold them) are read and removed.
    auto* records = new bSlistbHbSbS;
    // Three records: fields "1" and "2", field "1" alone, and no leading field at all. They join
    // as "a,b", "c" and an empty text, which is why the expected text ends in a slash and the
    // total is still 3.
    for (const auto& fields : {std::vector<std::string>{"a", "b"}, {"c"}, {}}) {
        bHashbStringbString record;
        for (std::size_t at = 0; at < fields.size(); ++at) {
            record.fInsert(bString(std::to_string(at + 1)), bString(fields[at]));
        }
        // A field after a gap is not part of the record's text.
        record.fInsert(bString("5"), bString("gap"));
        records->fInsert(record);
    }
    // The nested tables are built on the heap and passed on with fInsertReference, from the
    // records up to the project's table, so the test deletes none of them.
    auto* keyed = new bHashbSbSlbHbSbS;
    keyed->fInsertReference(new bString("key"), records);
    // A second key, so that k still holds something after "key" is removed and the one-parameter
    // form has a list to remove.
    keyed->fInsert(bString("other"), bSlistbHbSbS());
    project.aKeyedLists().fInsertReference(new bString("k"), keyed);
    EXPECT_EQ(expand(readers).output, "[a,b/c/]3[]");
    EXPECT_EQ(expand("@SET_KEYEDLIST(k, key);" + readers + "@SET_KEYEDLIST(k);").output, "[]0[]");
    EXPECT_EQ(project.aKeyedLists().entries(), 0u);
}

TEST_F(vdtMacroVariablesTest, SetsAttributesOfTheCurrentOutputFile) {
    registerOutput("/out/page.html", "/out/page.html");
    // Without a current file nothing is set.
    EXPECT_EQ(expand("@SET_ATTR(title, Hello);[$GET_ATTR(page.html, title);]").output, "[]");
    // The answer to FILE names the current output file by its full path, while $GET_ATTR below
    // finds the same file by its base name.
    data.files["FILE"] = bFile(bPathType::eNative, bString("/out/page.html"), "");
    EXPECT_EQ(expand("@SET_ATTR(title, Hello);$GET_ATTR(page.html, title);|"
                     "[$GET_ATTR(other.html, title);$GET_ATTR(page.html, other);]|"
                     "@SET_ATTR(title);[$GET_ATTR(page.html, title);]")
                  .output,
              "Hello|[]|[]");

    // A project that writes DOS names finds files by them, in any case.
    project.Options().UseDOSFileInfo() = bInt(1);
    // The two names differ, and the lines below use only the DOS one, both for the current file
    // and for the reader.
    registerOutput("/out/chapter one.html", "/out/chapte~1.htm");
    data.files["FILE"] = bFile(bPathType::eNative, bString("/out/chapte~1.htm"), "");
    EXPECT_EQ(expand("@SET_ATTR(t, dos);$GET_ATTR(CHAPTE~1.HTM, t);").output, "dos");
}

TEST_F(vdtMacroVariablesTest, BoundsWhatReadingVariablesBuilds) {
    std::string doubling = "@SET_GLOBAL(g, 0123456789abcdef);@SET_LIST(l, x, y);";
    // Each round doubles g, which starts at 16 bytes: 12 rounds reach 65536 bytes, and all 24
    // would reach 268435456. The text itself stays small, so it is the reading that has to be
    // bounded.
    for (int round = 0; round < 24; ++round) {
        doubling += "@SET_GLOBAL(g, $GET_GLOBAL(g);$GET_GLOBAL(g););";
    }
    // Reads g twice more, as output and as the separator between x and y.
    doubling += "[$GET_GLOBAL(g);]$JOIN_LIST(l, $GET_GLOBAL(g););";
    expand("");
    // The second value is the bound on text, 65536 bytes, the number the expected message names.
    processor->fSetWorkBounds({1000, 1u << 16});
    const Result result = expand(doubling);
    const std::string stopped =
        bAppInfo().fGenMessage(vdtMacroMsg::eTooMuchText, bString("65536")).str();
    EXPECT_EQ(result.message, stopped);
    // The lookup also positions the table for aValue() below, so the test must stop here if g is
    // missing.
    ASSERT_TRUE(project.aGlobals().fLookup(bString("g")));
    // The global keeps a value from before the stop, which must itself lie within the bound.
    EXPECT_LE(project.aGlobals().aValue().length(), 1u << 16);
    EXPECT_LE(result.output.size(), 1u << 16);
    // Nothing is read once the expansion has stopped, and the next text starts afresh.
    EXPECT_EQ(expand("$POP_LIST(l);").output, "y");
}

}  // namespace
