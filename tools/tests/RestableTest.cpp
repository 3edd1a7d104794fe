// restable over the built-in English table and over the test module restest.so (compiled from
// resources/tests/restest.rc), bound as the program binds a language module.
#include <gtest/gtest.h>

#include <string>

#include "ToolRun.h"

namespace {

using tooltest::runCommand;
using tooltest::shellWord;
using tooltest::ToolRun;

// Joined by the compiler from adjacent literals, so PAGESMITH_BINARY_DIR has to be defined as a
// quoted string.
const std::string kModule = PAGESMITH_BINARY_DIR "/lib/restest.so";

// The arguments go to the shell as one unquoted piece: it splits them into words and also honours
// a redirection, which the test of malformed commands uses. LC_ALL=C keeps the caller's locale out
// of the output.
ToolRun restable(const std::string& arguments) {
    return runCommand("LC_ALL=C " + tooltest::toolPath("restable") + " " + arguments);
}

// Puts --module before the command, with the path quoted for the shell. It has the same signature
// as restable(), so expectCases can take either.
ToolRun module(const std::string& arguments) {
    return restable("--module " + shellWord(kModule) + " " + arguments);
}

// A status of 0 means an answer was given, 1 that a record was not found, and 2 that the command
// was malformed.
struct Case {
    const char* arguments;
    int status;
    const char* output;
};

// The checks do not stop at a failure, so one run reports every wrong case, each with its
// arguments.
void expectCases(ToolRun (*run)(const std::string&), std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        const ToolRun got = run(c.arguments);
        EXPECT_EQ(got.status, c.status) << c.arguments;
        EXPECT_EQ(got.output, c.output) << c.arguments;
    }
}

// The lookup needs both numbers to fit: id 10001 is found as kind 6 and gives null as kind 5 or 7.
// Zero and negative ids are well-formed numbers without a record, hence status 1 and not 2. For
// "same", a difference is an answer with status 0; only a missing record gives 1.
TEST(Restable, LooksUpTheBuiltInTable) {
    expectCases(restable, {
                              {"get 6 10001", 0, "string \"Cancel\"\n"},
                              {"get 6 10000", 0, "string \"OK\"\n"},
                              {"get 6 10125", 1, "null\n"},
                              {"get 5 10001", 1, "null\n"},
                              {"get 0 10001", 1, "null\n"},
                              {"get 7 10001", 1, "null\n"},
                              {"get 11 10001", 1, "null\n"},
                              {"get 6 0", 1, "null\n"},
                              {"get 6 -1", 1, "null\n"},
                              {"same 6 10000 6 10000", 0, "same\n"},
                              {"same 6 10000 6 10001", 0, "different\n"},
                              {"same 6 10000 6 10125", 1, "null\n"},
                          });
}

// A kind without records gives an empty list and status 0, unlike a lookup that finds nothing.
TEST(Restable, ListsTheIdsOfAKindAscending) {
    expectCases(restable, {
                              {"ids 5", 0,
                               "528\n529\n531\n534\n535\n545\n546\n547\n548\n549\n550\n551\n"
                               "552\n553\n554\n1000\n"},
                              {"ids 9", 0, "500\n"},
                              {"ids 7", 0, ""},
                          });
    expectCases(module, {
                            {"ids 6", 0, "598\n2027\n2028\n5500\n10001\n"},
                            {"ids 2", 0, "200\n503\n505\n"},
                            {"ids 7", 0, ""},
                        });
}

TEST(Restable, ABoundModuleAnswersAlone) {
    // An empty string is a record too: 598 prints "" with status 0, where the absent 10000 prints
    // null with status 1. Records under different ids can compare as the same, as 503 and 505 do.
    expectCases(module, {
                            {"get 6 10001", 0, "string \"Abbrechen\"\n"},
                            {"get 6 598", 0, "string \"\"\n"},
                            // The module lacks 10000: no falling back to English.
                            {"get 6 10000", 1, "null\n"},
                            {"same 2 503 2 505", 0, "same\n"},
                            {"same 2 503 2 200", 0, "different\n"},
                            {"same 2 503 2 504", 1, "null\n"},
                        });
    // A module that cannot be opened leaves English in force.
    EXPECT_EQ(restable("--module /nonexistent.so get 6 10000").output, "string \"OK\"\n");
}

// The backslashes are doubled because restable itself prints the escapes: a byte 0xdf appears as
// the four characters \xdf, a line break as \n and a tab as \t. Lists and icons begin with their
// count, so "list 2" is followed by two strings and "icon 4" by four images, and an empty list is
// just "list 0".
TEST(Restable, PrintsEachKindOfRecord) {
    expectCases(
        module,
        {
            // Bytes outside printable ASCII as hex escapes: latin1 letters and the 0x96 en dash.
            {"get 6 5500", 0,
             "string \"Tabellen \\x96 die \\xdcbersicht f\\xfcr Gr\\xf6\\xdfen\"\n"},
            {"get 6 2027", 0,
             "string \"Die Datei\\n%s\\nwurde nicht gefunden (%d Versuche, 100%% sicher).\"\n"},
            {"get 10 520", 0, "list 0\n"},
            {"get 10 521", 0, "list 2\n\"FrameMaker\"\n\"Velmora Publisher\"\n"},
            {"get 4 604", 0,
             "2 -1 0 \"&Datei\"\n"
             "0 572 0 \"Speichern &unter...\"\n"
             "0 605 0 \"&Drucken...\\tStrg+P\"\n"
             "1 0 0 -\n"
             "2 -1 0 \"&Weitere\"\n"
             "0 606 0 \"\\xd6&ffnen\"\n"
             "3 0 0 -\n"
             "0 570 0 \"&Schlie\\xdfen\"\n"
             "3 0 0 -\n"
             "4 0 0 -\n"},
            {"get 5 529", 0,
             "dialog 529 0 0 320 177 style 0x00cc0000 menu 604 font \"Helv\" 8 title \"Generation "
             "Log\"\nitems none\n"},
            {"get 5 1000", 0,
             "dialog 1000 20 20 127 58 style 0x90c80080 menu -1 font \"Helv\" 8 title \"Drucken\"\n"
             "item 0x80 2 44 38 39 14 style 0x50010000 \"Abbrechen\"\n"
             "item 0x82 101 8 6 111 8 style 0x50000001 \"Drucken\"\n"
             "item 0x81 231 8 16 111 12 style 0x50800804 \"\"\n"
             "item zTabCtrl -1 0 0 10 10 style 0x40000004 \"\"\n"},
            // The end row last: key kind 100, command 0.
            {"get 9 500", 0,
             "accel 568 0 3 \"n\" 0\n"
             "accel 571 0 11 \"s\" 0\n"
             "accel 602 1 5 \"\" 46\n"
             "accel 591 2 1 \"VK_F1\" 0\n"
             "accel 0 100 0 - 0\n"},
            {"get 2 503", 0, "bitmap 6 4 4 134\n"},
            {"get 2 200", 0, "bitmap 40 20 8 1878\n"},
            {"get 3 100", 0,
             "icon 4\nimage 16 16 4\nimage 16 16 32\nimage 32 32 4\nimage 32 32 32\n"},
            {"get 1 30000", 0, "cursor 32 32 hotspot 16 15\n"},
        });
}

// Covers missing numbers, text in place of a number, trailing characters as in 1x, a number too
// large for 32 bits, a second record without its id, --module without a path and an unknown
// command. The usage text on standard error is discarded; only the status counts.
TEST(Restable, RefusesMalformedCommands) {
    for (const char* arguments : {"", "get 6", "get six 1", "get 6 1x", "ids", "same 6 1 6",
                                  "get 6 99999999999", "--module", "list 6"}) {
        EXPECT_EQ(restable(std::string(arguments) + " 2>/dev/null").status, 2) << arguments;
    }
}

}  // namespace
