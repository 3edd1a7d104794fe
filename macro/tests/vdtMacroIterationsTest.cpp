// The iteration macros and the style properties: the style a macro selects by its parameters,
// the values each iteration sets and gives back, LOOP and its way out, the keyed lists, the
// engine's iterators, and the guards every iteration passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "MacroProcessorTestSupport.h"
#include "ModelDocumentFixtures.h"
#include "styles/vdtStyleSet.h"

namespace {

using macrotest::vdtMacroProcessorTest;

// Fixture that fills the project's styles and keyed lists directly, then expands macro texts and
// compares what comes back. All cases of one test run on the same processor, so what one text sets
// is still there for the next: a list made by `@SET_LIST` in one case can be walked by a later
// one. The order of cases, and of calls to `check`, is therefore part of a test.
class vdtMacroIterationsTest : public vdtMacroProcessorTest {
  protected:
    // The style of that name in the category, added when absent, with the property set.
    void property(vdtFSToken::Tokens category, const char* name, const char* key,
                  const char* value) {
        // Adding is harmless when the style exists, so several properties can be given to one
        // style by repeated calls.
        modeltest::addStyle(styleSet(), category, name);
        vdtStyleSet_Entry& entry = *styleSet().fEntry(vdtFSToken(category));
        // The lookup also makes the found style the current one, which `fValue` below reads. A
        // failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(entry.Hash().fLookup(bString(name)));
        entry.Hash().fValue().Props().fSetProp(bString(key), bString(value));
    }
    // A record of a keyed list, its fields numbered from "1".
    void record(const char* list, const char* key, std::initializer_list<const char*> fields) {
        // Both levels are held by reference, so the record lands in the project itself. List and
        // key are made on first use; a repeated key appends another record to the same key.
        bHashbSbHbSbSlbHbSbS& lists = project.aKeyedLists();
        if (!lists.fLookup(bString(list))) {
            lists.fInsert(bString(list), bHashbSbSlbHbSbS());
            // Inserting is followed by a second lookup because `aValue` hands out the entry that
            // the last lookup found.
            lists.fLookup(bString(list));
        }
        bHashbSbSlbHbSbS& keys = lists.aValue();
        if (!keys.fLookup(bString(key))) {
            keys.fInsert(bString(key), bSlistbHbSbS());
            keys.fLookup(bString(key));
        }
        // The numbers are text keys: {"b1", "b2"} becomes "1" to b1 and "2" to b2, which is how
        // `$KEYEDLISTITER_ARRAY(1);` finds a field.
        bHashbStringbString fieldsByNumber;
        int number = 0;
        for (const char* field : fields) {
            fieldsByNumber.fInsert(bString(std::to_string(++number)), bString(field));
        }
        keys.aValue().fInsert(fieldsByNumber);
    }

    // The pointers are borrowed and need to outlive only the call of `check`, so a temporary
    // string's `c_str()` in the argument list is good enough.
    struct Case {
        const char* name;
        const char* text;
        const char* output;
    };
    // Every case leaves the message and the log empty.
    void check(std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            const Result result = expand(c.text);
            EXPECT_EQ(result.output, c.output) << c.name;
            EXPECT_EQ(result.message, "") << c.name;
        }
        // The log is looked at once, after the batch, and holds whatever the test logged before as
        // well. A text that is expected to log must come after the last `check` of its test.
        EXPECT_TRUE(app.log.empty());
    }
};

// Each style has its own colour, so the output tells which style was read. With no second
// parameter the current style counts, with one the style in scope, with two the named style of
// that category. Category words match in any case, and a word that is not known falls back to
// paragraph: `marker` alone gives Body's red, and `user, U` looks for a paragraph U and finds
// none.
TEST_F(vdtMacroIterationsTest, SelectsTheStyleByItsParameters) {
    property(vdtFSToken::eParagraphs, "Body", "color", "red");
    property(vdtFSToken::eParagraphs, "Title", "color", "green");
    property(vdtFSToken::eCharacters, "Emph", "color", "blue");
    property(vdtFSToken::eTables, "T1", "color", "grey");
    property(vdtFSToken::eMarkers, "M", "color", "marker");
    property(vdtFSToken::eNewFiles, "P", "color", "page");
    property(vdtFSToken::eAnchoredFrames, "G", "color", "graphic");
    property(vdtFSToken::eUser, "U", "color", "user");
    // The current style and the paragraph in scope differ on purpose, green against red, so that
    // neither can stand in for the other. The scope slots are paragraph, character and table in
    // that order.
    data.style = "Title";
    data.scope[0] = "Body";
    data.scope[1] = "Emph";
    data.scope[2] = "T1";
    // Brackets around a macro that yields nothing make the empty result visible as [] and show
    // that the text after it was still expanded.
    check({
        {"current style", "$GET_STYLEPROP(color);", "green"},
        {"paragraph in scope", "$GET_STYLEPROP(color, paragraph);", "red"},
        {"any other scope word", "$GET_STYLEPROP(color, other);", "red"},
        {"character in scope, any case", "$GET_STYLEPROP(color, CHARACTER);", "blue"},
        {"table in scope", "$GET_STYLEPROP(color, Table);", "grey"},
        {"scope words name no other category", "$GET_STYLEPROP(color, marker);", "red"},
        {"named paragraph", "$GET_STYLEPROP(color, paragraph, Body);", "red"},
        {"named character", "$GET_STYLEPROP(color, Character, Emph);", "blue"},
        {"named marker", "$GET_STYLEPROP(color, MARKER, M);", "marker"},
        {"named page", "$GET_STYLEPROP(color, page, P);", "page"},
        {"named table", "$GET_STYLEPROP(color, table, T1);", "grey"},
        {"named graphic", "$GET_STYLEPROP(color, graphic, G);", "graphic"},
        {"other words mean paragraph", "$GET_STYLEPROP(color, user, Body);", "red"},
        {"a user macro is no style", "[$GET_STYLEPROP(color, user, U);]", "[]"},
        {"style names are exact", "[$GET_STYLEPROP(color, paragraph, body);]", "[]"},
        {"missing style", "[$GET_STYLEPROP(color, character, Body);]", "[]"},
        {"missing property", "[$GET_STYLEPROP(size, paragraph, Body);]", "[]"},
    });
    // The current style may be of a category without words: its properties are still read.
    data.styleCategory = vdtFSToken::eUser;
    data.style = "U";
    // U cannot be named by any category word, as the case above shows, yet it is readable as the
    // current style because its category comes from the data and not from a word.
    check({{"current style outside the six", "$GET_STYLEPROP(color);", "user"}});
    // Style properties are answered from the style set alone; no text above led to a question to
    // the engine.
    EXPECT_TRUE(data.asked.empty());
}

// The two iterations take their parameters in opposite order: `$STYLELISTITER` has the category
// first and the macro last, `$STYLEPROPITER` the macro first, then optionally the category and the
// style. Left out, the style is the one in scope, and with the category gone too, the current
// style.
TEST_F(vdtMacroIterationsTest, IteratesTheStylesAndTheirProperties) {
    property(vdtFSToken::eTables, "T1", "border", "1");
    property(vdtFSToken::eTables, "T2", "border", "2");
    property(vdtFSToken::eParagraphs, "Body", "raz:extension", ".htm");
    // Item and number stand side by side, so T11/2 in the expected text reads as style T1, number
    // 1 of 2.
    user("S",
         "$STYLELISTITERTYPE;:$STYLELISTITERITEM;$STYLELISTITERNUMBER;/"
         "$STYLELISTITERTOTAL;,");
    user("P",
         "$STYLEPROPITERTYPE;/$STYLEPROPITERNAME;/$STYLEPROPITERKEY;=$STYLEPROPITERVALUE;"
         " $STYLEPROPITERNUMBER;/$STYLEPROPITERTOTAL;;");
    data.style = "Body";
    data.scope[2] = "T1";
    check({
        // The list's type as written, in the entry's order of names.
        {"style list", "$STYLELISTITER(Table, S);", "Table:T11/2,Table:T22/2,"},
        {"empty category", "[$STYLELISTITER(marker, S);]", "[]"},
        // The property iteration's type normalised.
        {"named style", "$STYLEPROPITER(P, Table, T2);", "table/T2/border=2 1/1;"},
        {"style in scope", "$STYLEPROPITER(P, table);", "table/T1/border=1 1/1;"},
        {"current style", "$STYLEPROPITER(P);", "paragraph/Body/raz:extension=.htm 1/1;"},
        {"missing style", "[$STYLEPROPITER(P, table, T3);]", "[]"},
        {"values outside", "[$STYLEPROPITERKEY;$STYLELISTITERITEM;]", "[]"},
    });
    // A category without a word leaves the type as an enclosing iteration set it.
    property(vdtFSToken::eUser, "U", "k", "v");
    // The outer walk over T1 sets the type to table. The inner walk over U sets name, key and
    // value but has no word for its category, so it prints table/U/k=v, and the type after it is
    // still table.
    user("Outer", "$STYLEPROPITER(P);|$STYLEPROPITERTYPE;");
    data.styleCategory = vdtFSToken::eUser;
    data.style = "U";
    check({{"type kept", "$STYLEPROPITER(Outer, table, T1);", "table/U/k=v 1/1;|table"}});
}

// With a single key the order is fixed and the whole text can be compared, numbers included. With
// several keys only the pairs are compared.
TEST_F(vdtMacroIterationsTest, WalksAPropertyDictionaryAsTheContainerOrdersIt) {
    user("P",
         "$PROPITERDICTNAME;:$PROPITERKEY;=$PROPITERVALUE;"
         " $PROPITERNUMBER;/$PROPITERTOTAL;;");
    check({{"one key", "@SET_PROP(d, k, v);$PROPITER(d, P);", "d:k=v 1/1;"}});
    // Several keys come in the container's order: compare the set of what each gave.
    user("Key", "$PROPITERKEY;=$PROPITERVALUE;,");
    const Result result = expand(
        "@SET_PROP(e, a, 1);@SET_PROP(e, b, 2);@SET_PROP(e, c, 3);"
        "$PROPITER(e, Key);");
    // A multiset and not a set, so that a key visited twice would show as a difference.
    std::multiset<std::string> pairs;
    std::stringstream in(result.output);
    // The comma after the last pair ends the stream, so no empty piece follows it and three keys
    // give exactly three entries.
    for (std::string pair; std::getline(in, pair, ',');) {
        pairs.insert(pair);
    }
    EXPECT_EQ(pairs, (std::multiset<std::string>{"a=1", "b=2", "c=3"}));
}

// Every outer macro prints its value, runs an inner iteration of the same kind, then prints its
// value again. An inner iteration that did not put the old values back would show in the second
// print: the lists would give 1xx2xx in place of 1x12x2.
TEST_F(vdtMacroIterationsTest, RestoresTheValuesOfAnEnclosingIteration) {
    user("Outer", "$LISTITERITEM;$LISTITER(b, Inner);$LISTITERITEM;");
    user("Inner", "$LISTITERITEM;");
    user("SOuter",
         "$STYLELISTITERITEM;$STYLELISTITER(character, SInner);$STYLELISTITERITEM;"
         "$STYLELISTITERTYPE;");
    user("SInner", "$STYLELISTITERITEM;$STYLELISTITERTYPE;");
    user("POuter", "$PROPITERKEY;$PROPITER(q, PInner);$PROPITERKEY;$PROPITERDICTNAME;");
    user("PInner", "$PROPITERKEY;$PROPITERDICTNAME;");
    user("LOuter", "$LOOPNUMBER;($LOOP(2, LInner, y);)$LOOPNUMBER;$LOOPARG;,");
    user("LInner", "$LOOPNUMBER;$LOOPARG;");
    // Here the number is printed around the inner walk: list a gives a, 1, x, 1 for its first item
    // and a, 2, x, 2 for its second.
    user("Same", "$LISTITERNAME;$LISTITERNUMBER;$LISTITER(b, Inner);$LISTITERNUMBER;");
    modeltest::addStyle(styleSet(), vdtFSToken::eParagraphs, "Body");
    modeltest::addStyle(styleSet(), vdtFSToken::eCharacters, "Emph");
    // Lists a and b are made in the first case and walked again in the second. The last case runs
    // when every walk has ended, and finds the values empty, not left at the last item.
    check({
        {"lists", "@SET_LIST(a, 1, 2);@SET_LIST(b, x);$LISTITER(a, Outer);", "1x12x2"},
        {"the same macro nested", "$LISTITER(a, Same);", "a1x1a2x2"},
        {"styles", "$STYLELISTITER(Paragraph, SOuter);", "BodyEmphcharacterBodyParagraph"},
        {"dictionaries", "@SET_PROP(p, k, v);@SET_PROP(q, j, w);$PROPITER(p, POuter);", "kjqkp"},
        {"loops", "$LOOP(2, LOuter, x);", "1(1y2y)1x,2(1y2y)2x,"},
        {"all empty after", "[$LISTITERITEM;$STYLELISTITERITEM;$PROPITERKEY;$LOOPNUMBER;]", "[]"},
    });
}

// The macro named in `$LOOP` is expanded as if written without parameters, so a user macro, a
// built-in value and a value of the engine all work. The count is read up to the first character
// that is no digit: 2x means 2, x means 0, and zero or less makes no pass.
TEST_F(vdtMacroIterationsTest, LoopsOverACountAsTheBareValueMacro) {
    user("ShowN", "$LOOPNUMBER;");
    user("All", "$LOOPNUMBER;/$LOOPTOTAL;/$LOOPARG;,");
    data.values["ENGINE"] = std::make_unique<bString>("e");
    check({
        {"user macro", "$LOOP(3, ShowN);", "123"},
        {"count 0", "[$LOOP(0, ShowN);]", "[]"},
        {"negative count", "[$LOOP(-2, ShowN);]", "[]"},
        {"count not a number", "[$LOOP(x, ShowN);]", "[]"},
        {"count read as atoi", "$LOOP(2x, ShowN);", "12"},
        {"built-in value", "$LOOP(2, SEP);", "//"},
        {"engine value", "$LOOP(2, ENGINE);", "ee"},
        {"total and argument", "$LOOP(2, All, arg);", "1/2/arg,2/2/arg,"},
        {"no argument", "$LOOP(1, All);", "1/1/,"},
    });
    // The engine is asked anew on each pass: two passes, two questions. A value that changes
    // between passes would be seen.
    EXPECT_EQ(data.asked, (std::vector<std::string>{"ENGINE -1", "ENGINE -1"}));
}

// The wish to stop is looked at only after each thousand passes, so a loop of exactly 1000 is
// complete even with the wish set, and one of 5000 ends at 1000. Only the loop ends: the bar after
// it is still written, and nothing is reported.
TEST_F(vdtMacroIterationsTest, ALoopStopsSilentlyWhenTheUserAsksAfterEveryThousandPasses) {
    user("N", "x");
    app.abort = true;
    EXPECT_EQ(expand("$LOOP(1000, N);").output, std::string(1000, 'x'));
    const Result stopped = expand("$LOOP(5000, N);|");
    EXPECT_EQ(stopped.output, std::string(1000, 'x') + "|");
    EXPECT_EQ(stopped.message, "");
    EXPECT_TRUE(app.log.empty());
    app.abort = false;
    EXPECT_EQ(expand("$LOOP(2500, SEP);").output, std::string(2500, '/'));
    // The loop values are empty again, although one of the loops before was broken off midway.
    EXPECT_EQ(expand("[$LOOPTOTAL;$LOOPNUMBER;]").output, "[]");
}

// The huge count must not run: the bound on expansions has to end the loop after 50 passes, also
// when the pass only yields a built-in value and expands no text.
TEST_F(vdtMacroIterationsTest, EveryLoopPassCountsAgainstTheBoundOnExpansions) {
    user("N", "x");
    processor = std::make_unique<vdtMacroProcessor>(project, data);
    // In order: expansions allowed, bytes allowed, and expansions added for each byte of input.
    // With 0 for the last, the length of the text does not raise the 50.
    processor->fSetWorkBounds({50, 1u << 20, 0});
    const Result values = expand("$LOOP(2000000000, SEP);");
    EXPECT_EQ(values.output, std::string(50, '/'));
    EXPECT_EQ(values.message,
              "Macro expansion was stopped: macros were expanded more than 50 times.");
    // A user macro's pass is counted once, by its expansion.
    const Result macros = expand("$LOOP(2000000000, N);");
    // If a pass were counted both by the loop and by the expansion of N, only 25 would fit.
    EXPECT_EQ(macros.output, std::string(50, 'x'));
    EXPECT_EQ(macros.message, values.message);
}

// A table of contents over every entry of a long list expands three texts per entry, far more
// than the base of the bound on expansions (100 here in place of 100000, to keep the test quick):
// its input (the list in the root's text, the items walked) makes room for them.
TEST_F(vdtMacroIterationsTest, AWalkOverALongListIsNotCutShort) {
    // Per item the walk expands Entry, the chosen branch of `$IF_EXISTS` and Item.
    user("Entry", "$IF_EXISTS($LISTITERITEM;,<li>$Item;</li>,<li/>);");
    user("Item", "$LISTITERITEM;");
    processor = std::make_unique<vdtMacroProcessor>(project, data);
    processor->fSetWorkBounds({100, std::uint64_t{64} << 20, 16});
    // At three texts per entry, 100 entries need about 300 expansions and 1000 about 3000, both
    // past the base of 100. The 100 items with their commas are 390 bytes, which at 16 per byte
    // already add 6240.
    for (const int entries : {100, 1000}) {
        SCOPED_TRACE(entries);
        std::string text = "@SET_LIST(toc";
        std::string expected = "<ul>";
        for (int at = 0; at < entries; ++at) {
            const std::string item = "e" + std::to_string(at);
            text += "," + item;
            expected += "<li>" + item + "</li>";
        }
        text += ");<ul>$LISTITER(toc,Entry);</ul>END";
        expected += "</ul>END";
        const Result result = expand(text);
        // A cut would first show as a message. The texts are then compared as a plain condition,
        // so that a failure prints at most the last 40 characters and not the whole list.
        EXPECT_EQ(result.message, "");
        // The end says where a cut fell.
        EXPECT_TRUE(result.output == expected) << result.output.substr(
            result.output.size() - std::min<std::size_t>(result.output.size(), 40));
    }
}

// Without a key the iteration visits the keys, with a key the records under it. Key b is recorded
// before a, yet a comes first, so the order is that of the keys and not of insertion. In the
// expected text a1/2=a1 means key a, record 1 of 2, field a1; its missing second field prints
// nothing.
TEST_F(vdtMacroIterationsTest, IteratesAKeyedListByKeyOrByRecord) {
    record("k", "b", {"b1", "b2"});
    record("k", "a", {"a1"});
    record("k", "a", {"a2"});
    user("Keys",
         "$KEYEDLISTITER_NAME;:$KEYEDLISTITER_KEY; $KEYEDLISTITER_KEYNUMBER;/"
         "$KEYEDLISTITER_KEYTOTAL;,");
    user("Records",
         "$KEYEDLISTITER_KEY;$KEYEDLISTITER_NUMBER;/$KEYEDLISTITER_TOTAL;="
         "$KEYEDLISTITER_ARRAY(1);$KEYEDLISTITER_ARRAY(2);,");
    check({
        {"keys ascending", "$ITERATE_KEYEDLIST(Keys, k);", "k:a 1/2,k:b 2/2,"},
        {"records of a key", "$ITERATE_KEYEDLIST(Records, k, a);", "a1/2=a1,a2/2=a2,"},
        {"fields of a record", "$ITERATE_KEYEDLIST(Records, k, b);", "b1/1=b1b2,"},
        {"missing key", "[$ITERATE_KEYEDLIST(Records, k, c);]", "[]"},
        {"missing list", "[$ITERATE_KEYEDLIST(Keys, none);]", "[]"},
        {"record and values restored",
         "$ITERATE_KEYEDLIST(Records, k, b);[$KEYEDLISTITER_ARRAY(1);$KEYEDLISTITER_KEY;]",
         "b1/1=b1b2,[]"},
    });
}

// Each bracket holds the iteration and, for the lists, the name of the list afterwards, so that []
// shows both that nothing was expanded and that no value was left set.
TEST_F(vdtMacroIterationsTest, AnIterationWithoutItsTextOrCollectionDoesNothing) {
    user("Empty", "");
    user("Item", "$LISTITERITEM;");
    check({
        {"unknown macro name", "@SET_LIST(a, 1);[$LISTITER(a, Nope);$LISTITERNAME;]", "[]"},
        {"empty macro text", "[$LISTITER(a, Empty);$LISTITERNAME;]", "[]"},
        {"missing list", "[$LISTITER(none, Item);$LISTITERNAME;]", "[]"},
        {"missing dictionary", "[$PROPITER(none, Item);]", "[]"},
        {"engine iterator without text", "[$LINKDATA(Nope);]", "[]"},
    });
    // An unknown macro name is noticed before the engine is called, so the engine never starts an
    // iteration for it.
    EXPECT_TRUE(data.iterated.empty());
}

// The walk goes over the collection as it was at the start. Pop prints the item and then what it
// pops off the end: 1 and 3, 2 and 2, 3 and 1, hence 132231. A walk over the live list would have
// run out after the second item.
TEST_F(vdtMacroIterationsTest, AChangedCollectionDoesNotChangeTheWalk) {
    user("Pop", "$LISTITERITEM;$POP_LIST(a);");
    user("Drop", "$PROPITERKEY;@SET_PROP(d);");
    check({
        {"list emptied while walked", "@SET_LIST(a, 1, 2, 3);$LISTITER(a, Pop);", "132231"},
        {"dictionary removed while walked", "@SET_PROP(d, k, v);$PROPITER(d, Drop);", "k"},
    });
}

// The list has one item, so every level adds one x and calls the next, and the length of the
// output is the depth reached: sixteen, without a message.
TEST_F(vdtMacroIterationsTest, TheRecursionGuardBoundsAnIterationThatCallsItself) {
    user("R", "x$LISTITER(a, R);");
    // The temporary string lives until the end of the whole statement, which includes the call.
    // The second check relies on list a made here.
    check({{"sixteen deep", "@SET_LIST(a, 1);$LISTITER(a, R);", std::string(16, 'x').c_str()}});
    // The guard is left: the next text gets its whole room again.
    check({{"again", "$LISTITER(a, R);", std::string(16, 'x').c_str()}});
}

// The engine is handed the macro's text once and expands it for every item it has. Reported
// problems do not stop the items that follow.
TEST_F(vdtMacroIterationsTest, TheEngineIteratesWithTheTextAndKeepsTheFirstMessage) {
    user("L", "[$SYSITEM;]");
    data.systemItems = {"a", "b"};
    check({
        {"link data", "$LINKDATA(L);", "[a][b]"},
        {"attributes", "$SGML_ATTRITER(L);", "[a][b]"},
        {"styles", "$STYLEITER(L);", "[a][b]"},
        {"source styles", "$SOURCESTYLEITER(L);", "[a][b]"},
    });
    // One entry per iterator, not per item, and the text arrives with `$SYSITEM;` still
    // unexpanded.
    EXPECT_EQ(data.iterated, (std::vector<std::string>{"147 [$SYSITEM;]", "148 [$SYSITEM;]",
                                                       "149 [$SYSITEM;]", "150 [$SYSITEM;]"}));
    user("Bad", "[$SYSITEM;$SEP();]");
    // Both items report the same wrong parameter count, the output is complete all the same, and
    // the log receives the message only once.
    const Result result = expand("$LINKDATA(Bad);");
    EXPECT_EQ(result.output, "[a][b]");
    EXPECT_EQ(result.message,
              "Invalid macro 'SEP' encountered.  Incorrect number of parameters encountered.");
    EXPECT_EQ(app.log.size(), 1u);
    // Every element is expanded and reports its message; the first one comes back.
    user("Each", "$LISTITERITEM;$SEP($LISTITERITEM;);");
    const Result each = expand("@SET_LIST(a, 1, 2);$LISTITER(a, Each);");
    EXPECT_EQ(each.output, "12");
    EXPECT_EQ(each.message, result.message);
}

}  // namespace
