// macroeval's sub-commands, run as a separate program: their output forms and exit statuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ToolRun.h"

namespace {

using tooltest::runTool;

// Runs macroeval once per case and compares its whole output and exit status with the expected
// ones. Most tests hand a list of cases to expectRuns; the table test picks out single lines
// instead. For eval, evalOutput builds the expected text from the expansion, the messages and the
// log, and a test appends the blocks that --trace and --show add. Where a path lies in the
// temporary project, the expected text has <P> in place of its folder. Rejected command lines
// expect no output and status 2.
struct Case {
    std::vector<std::string> arguments;
    // Compared whole, so an empty string demands that nothing was printed.
    std::string output;
    // The default lets a successful case be written with just its arguments and output.
    int status = 0;
};

void expectRuns(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& argument : c.arguments) {
            // Cut to 40 characters because an argument can be huge: the find test passes 64 KiB of
            // text, which would swamp a failure report.
            line += argument.substr(0, 40) + " ";
        }
        // The checks below are shared by all cases, so their own line would not tell which case
        // failed; the trace adds its arguments.
        SCOPED_TRACE(line);
        const tooltest::ToolRun run = runTool("macroeval", c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.output, c.output);
    }
}

TEST(Macroeval, ListsTheMacroTableByKindAndId) {
    const tooltest::ToolRun run = runTool("macroeval", {"table"});
    ASSERT_EQ(run.status, 0);
    std::istringstream lines(run.output);
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);) {
        all.push_back(line);
    }
    // Fatal, because the lines below index up to 226 and would read past the end of a shorter
    // list.
    ASSERT_EQ(all.size(), 227u);
    EXPECT_EQ(all[0], "value\t0\tCOMMENT\t0\tany");
    EXPECT_EQ(all[139], "value\t139\tGET_GLOBAL\t1\t1");
    // EXECUTE is listed both as a value and as an action, under the same id 212. Its value line
    // follows the other values at index 181 and pushes the later lines one past their id: index
    // 182 holds id 181 and index 226 holds id 225. The last two fields are the least and the most
    // parameters.
    EXPECT_EQ(all[181], "value\t212\tEXECUTE\t1\t1");
    EXPECT_EQ(all[182], "if\t181\tIF_EQUAL\t3\t4");
    EXPECT_EQ(all[200], "action\t199\tSET_GLOBAL\t1\t2");
    EXPECT_EQ(all[213], "action\t212\tEXECUTE\t1\t1");
    EXPECT_EQ(all[226], "action\t225\tCREATE_INDEX_KEYEDLISTS\t2\t3");
}

TEST(Macroeval, ShowsHowTheTableSeesAParsedMacro) {
    // An unknown name has id -1 and is judged by its kind alone: as a value it is valid with two
    // parameters, as an action it is invalid even with one. Names are matched by case, so
    // "comment" does not find COMMENT. GET_GLOBAL asked for as an action still shows its id 139
    // but is invalid. IF_EQUAL allows 3 to 4 parameters, so 5 are refused; its raw positions 2 and
    // 3 count from zero. A negative count is a usage error.
    expectRuns({
        {{"macro", "if", "IF_EQUAL", "5"},
         "id 181\ninvalid Invalid macro 'IF_EQUAL' encountered.  Incorrect number of parameters "
         "encountered.\nraw 2 3\nsystem yes\n"},
        {{"macro", "value", "comment", "2"}, "id -1\nvalid\nraw -\nsystem no\n"},
        {{"macro", "action", "GET_GLOBAL", "1"},
         "id 139\ninvalid Invalid macro 'GET_GLOBAL' encountered.  Incorrect number of "
         "parameters encountered.\nraw -\nsystem yes\n"},
        {{"macro", "value", "a\tb\x01\\"}, "id -1\nvalid\nraw -\nsystem no\n"},
        {{"macro", "action", "x\n", "1"},
         "id -1\ninvalid Invalid macro 'x\\n' encountered.  Incorrect number of parameters "
         "encountered.\nraw -\nsystem no\n"},
        {{"macro", "other", "SEP"}, "", 2},
        {{"macro", "value", "SEP", "-1"}, "", 2},
    });
}

TEST(Macroeval, ShowsTheModeAnExpressionDerives) {
    // Without --replace, a number sets the count, with 0 and nothing at all both giving 1, while
    // "l" selects mode 1. With --replace, no word means the same as G, and iter and Replace have
    // modes of their own. A number gives mode 2 with that count, and a word that is not known,
    // such as xyz, gives mode 2 with count 1. The "--" lets -5 through as an argument and not an
    // option; being negative, it too ends as count 1.
    expectRuns({
        {{"mode"}, "mode 0 count 1\n"},
        {{"mode", "3"}, "mode 0 count 3\n"},
        {{"mode", "0"}, "mode 0 count 1\n"},
        {{"mode", "l"}, "mode 1 count 0\n"},
        {{"mode", "--replace"}, "mode 4 count 0\n"},
        {{"mode", "--replace", "G"}, "mode 4 count 0\n"},
        {{"mode", "--replace", "iter"}, "mode 5 count 0\n"},
        {{"mode", "--replace", "Replace"}, "mode 6 count 0\n"},
        {{"mode", "--replace", "2"}, "mode 2 count 2\n"},
        {{"mode", "--replace", "xyz"}, "mode 2 count 1\n"},
        {{"mode", "--prefix", ""}, "mode 0 count 1\nprefix \"ISO-8859-1\"\n"},
        {{"mode", "--prefix", "a\"b", "--", "-5"}, "mode 0 count 1\nprefix \"a\\\"b\"\n"},
        {{"mode", "--bogus"}, "", 2},
        {{"mode", "1", "2"}, "", 2},
    });
}

TEST(Macroeval, WalksTheMatchesOfAnExpression) {
    // Forty times "a*" followed by "b" can share out a run of a's in a vast number of ways.
    // Against 64 KiB of a's with no b, a matcher that tried them one by one would practically
    // never finish, so the case demands an answer of no match.
    std::string pattern;
    for (int i = 0; i < 40; ++i) {
        pattern += "a*";
    }
    // On "baa", "a*" matches the empty text before b, then "aa", then the empty text at the end.
    // Replacing each of the three by "-" and keeping the b gives "-b--". The walk must step on
    // after an empty match, or it would find the same one for ever.
    expectRuns({
        {{"find", "--replace", "-", "a*", "baa"},
         "match \"\"\nmatch \"aa\"\nmatch \"\"\ncount 3\nresult \"-b--\"\n"},
        {{"find", "[0-9]+", "a1\nb22"}, "match \"1\"\nmatch \"22\"\ncount 2\n"},
        {{"find", pattern + "b", std::string(64 * 1024, 'a')}, "count 0\n"},
        {{"find", "--replace"}, "", 2},
        {{"find", "x"}, "", 2},
    });
}

TEST(Macroeval, AppendsPiecesUnderTheCap) {
    // The process id keeps test processes running at the same time from sharing, and removing, one
    // another's file.
    const auto path =
        std::filesystem::temp_directory_path() / ("macroeval-append-" + std::to_string(::getpid()));
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before macroeval reads it.
    std::ofstream(path, std::ios::binary) << "from a file";
    // The first number is the cap: after 8 characters a cap of 10 leaves room for "ab" of "abcd".
    // A cap of 0 means no limit. In "b:4:abcdefghij" the cap of 6 falls inside the second block of
    // 4, and the result still stops at exactly 6. A file that cannot be read adds nothing and the
    // pieces after it still follow, but an unknown piece letter or a block size that is no number
    // is a usage error.
    expectRuns({
        {{"append", "10", "t:12345678", "t:abcd"}, "12345678ab\n"},
        {{"append", "6", "b:4:abcdefghij"}, "abcdef\n"},
        {{"append", "0", "b:4:abcdefghij", "t:!"}, "abcdefghij!\n"},
        {{"append", "0", "f:" + path.string(), "f:/nonexistent/file", "t:."}, "from a file.\n"},
        {{"append", "4", "f:" + path.string()}, "from\n"},
        {{"append", "x", "t:a"}, "", 2},
        {{"append", "4", "q:a"}, "", 2},
        {{"append", "4", "b:x:a"}, "", 2},
    });
    // Reached even when a case fails, since expectRuns uses only non-fatal checks.
    std::filesystem::remove(path);
}

TEST(Macroeval, ShowsTheLevelStackAfterEachOperation) {
    // Each operation prints the depth, the top name, its first flag and the names on the stack,
    // newest first. The second flag decides whether a name joins that list: LI is pushed with 0,
    // so the list stays UL. The flags are taken from the right, which leaves "a:c" whole as a
    // name. Popping an empty stack changes nothing, and a flag of 2 is refused.
    expectRuns({
        {{"levels", "push:UL:0:1", "push:LI:1:0", "pop", "pop", "pop"},
         "1\tUL\t0\tUL\n2\tLI\t1\tUL\n1\tUL\t0\tUL\n0\t\t0\t\n0\t\t0\t\n"},
        {{"levels", "push:b:0:1", "push:a:c:0:1", "push:B:0:1"},
         "1\tb\t0\tb\n2\ta:c\t0\ta:c,b\n3\tB\t0\tB,a:c,b\n"},
        {{"levels", "push:x:2:0"}, "", 2},
        {{"levels", "shift"}, "", 2},
    });
}

TEST(Macroeval, ParsesATextWithARecordingStandInForTheProcessor) {
    // The tail of a run that succeeded without a message. Its first newline ends the expanded
    // text, and recorded macros can be appended after the last heading.
    const std::string noMacros = "\n--- result true\n--- message\n\n--- macros\n";
    const std::string syntax = "A syntax error was found on line 1, column ";
    // The parameters listed as raw for IF_EQUAL, 2 and 3, keep their backslash and trailing blank,
    // while a and b are trimmed. In "Price: $ 5" the sign is at offset 7 and the name is missing
    // at offset 8, reported as column 9; the text before it is still printed. A wrong parameter
    // count leaves a message but the parse goes on to B, whereas a failing X stops it before b.
    expectRuns({
        {{"parse", "Cost: \\$5, 2\\@3 \\\\ (\\n)\nnext\\\nline"},
         "Cost: $5, 2@3 \\ (n)\nnextline" + noMacros},
        {{"parse", "$IF_EQUAL( a , b ,  x\\,y , z );"},
         noMacros + "if 181 IF_EQUAL\n  param \"a\"\n  param \"b\"\n  param \"x\\\\,y \"\n"
                    "  param \"z \"\n"},
        {{"parse", "Price: $ 5"},
         "Price: \n--- result false\n--- message\n" + syntax +
             "9.\\nMacro names must be at least one\\ncharacter long.\n--- macros\n"},
        {{"parse", "A$SEP();B"},
         "AB\n--- result true\n--- message\nInvalid macro 'SEP' encountered.  Incorrect number "
         "of parameters encountered.\n--- macros\n"},
        {{"parse", "--fail", "X", "a$X;b"},
         "a\n--- result false\n--- message\nfailed X\n--- macros\nvalue -1 X\n"},
        // Every expression form, a macro inside a parameter first, and the line-ending text.
        {{"parse", "--le", "\r\n",
          "@SET_GLOBAL(g,$A;);\n$GET_GLOBAL(g)[+\"x\"][cs, \"a\", \"b\", L];"},
         "\r\n" + noMacros +
             "value -1 A\naction 199 SET_GLOBAL\n  param \"g\"\n  param \"\"\n"
             "value 139 GET_GLOBAL\n  param \"g\"\n  expr 0 1 \"x\" \"\"\n"
             "  expr 3 0 \"a\" \"b\" \"cs\"\n"},
        {{"parse"}, "", 2},
    });
}

TEST(Macroeval, ChecksTextsNamesAndUsage) {
    const std::string syntax = "A syntax error was found on line 1, column ";
    const std::string nameMissing = "Macro names must be at least one\\ncharacter long.";
    const std::string semicolon = "Macros must end with a semicolon (;).";
    // Builds 257 macros nested in one another. The outermost counts as no nesting, so the
    // innermost is 256 levels deep, which is just allowed. One more is refused at offset 771,
    // since each "$A(" takes 3 characters and 257 * 3 = 771.
    std::string deep;
    std::string closing;
    for (int i = 0; i < 257; ++i) {
        deep += "$A(";
        closing += ");";
    }
    expectRuns({
        {{"check", "$TRUNC(f(x), 3);"}, "error 11\n" + syntax + "12.\\n" + semicolon + "\n"},
        {{"check", "mail a@b.com"}, "error 8\n" + syntax + "9.\\n" + semicolon + "\n"},
        {{"check", "x @Y[+\"a\"];"},
         "error 4\n" + syntax +
             "5.\\nRegular expressions can not be applied\\nto action macros.\n"},
        {{"check", "$X[\"a"}, "error 5\n" + syntax + "6.\\nImbalanced double quotes were found.\n"},
        {{"check", "$X[\"a\"x];"},
         "error 6\n" + syntax +
             "7.\\nAn unexpected character occurred.\\nA comma (,) was expected.\n"},
        {{"check", deep + "x" + closing}, "ok\n\n"},
        {{"check", deep + "$A(x);" + closing},
         "error 771\n" + syntax +
             "772.\\nMacro expansion was stopped: macros were nested more than 256 levels deep.\n"},
        {{"check", "A$SEP();B"},
         "ok\nInvalid macro 'SEP' encountered.  Incorrect number of parameters encountered.\n"},
        {{"name", "ab-c"},
         "error 2\nStyle names can only contain letters, numbers,\\nand the underscore "
         "character.\n"},
        {{"name", ""}, "error 0\nStyle names must be at least one character\\nlong.\n"},
        {{"name", "--", "-a"}, "error 0\n" + syntax + "1.\\n" + nameMissing + "\n"},
        {{"name", "9_a"}, "ok\n\n"},
        {{"usage", "X", "a$X;"}, "ok\n\n"},
        {{"usage", "X", "a$Y;"}, "error 0\nWarning: X was not used.\n"},
        {{"usage", "X"}, "", 2},
    });
}

TEST(Macroeval, RejectsAnUnknownSubCommand) {
    expectRuns({{{}, "", 2}, {{"bogus"}, "", 2}});
}

}  // namespace

namespace {

std::string evalOutput(const std::string& output, const std::vector<std::string>& messages,
                       const std::vector<std::string>& log = {}) {
    // The output of several texts is joined without a separator, whereas messages has one entry
    // per text: two texts without errors need {"", ""}, which prints two blank lines.
    std::string text = output + "\n--- message\n";
    for (const std::string& message : messages) {
        text += message + "\n";
    }
    // The heading is there even when nothing was logged. An entry is a level digit, a tab and the
    // text.
    text += "--- log\n";
    for (const std::string& entry : log) {
        text += entry + "\n";
    }
    return text;
}

TEST(Macroeval, EvalExpandsTextsOverAFreshProject) {
    // SEP takes no parameters. "$SEP;" is right and gives "/", but the empty parentheses of
    // "$SEP();" count as a parameter, which makes it a handy way to provoke this error.
    const std::string count =
        "Invalid macro 'SEP' encountered.  Incorrect number of parameters encountered.";
    // Seventeen macros in a ring: M0 is "x$M1;" and so on, until M16 is "x$M0;". One macro calling
    // itself stops silently after 16 levels, as the Loop case shows. In the ring that limit would
    // be reached only after 16 * 17 = 272 levels, so the overall limit of 256 comes first, with
    // its message and log entry. A ring of fewer macros might not get that far.
    std::vector<std::string> cycle{"eval"};
    for (int at = 0; at < 17; ++at) {
        cycle.insert(cycle.end(), {"--user", "M" + std::to_string(at) + "=x$M" +
                                                 std::to_string((at + 1) % 17) + ";"});
    }
    cycle.push_back("$M0;");
    const std::string stopped =
        "Macro expansion was stopped: macros were nested more than 256 levels deep.";
    // In the Bad case the B is missing from the result: an error inside a user macro ends the text
    // that called it, yet the next text is still expanded and adds C. CONTEXT follows from the
    // project name, with blanks and hyphens turned into underscores, unless an option Context sets
    // it.
    expectRuns({
        {{"eval", "--name", "my project-1", "--langpref", "EN", "--user", "Up=[$ITERMATCH;]",
          "<a href=\"#$CONTEXT;\">$PROJECTNAME[\"[a-z]+\"];/$LOCALE;</a>",
          "$PROJECTNAME[\"[0-9]+\",\"Up\",REPLACE];"},
         evalOutput("<a href=\"#my_project_1\">my/en</a>my project-[1]", {"", ""})},
        {{"eval", "--user", "Loop=x$Loop;", "$Loop;"}, evalOutput(std::string(16, 'x'), {""})},
        {cycle, evalOutput(std::string(256, 'x'), {stopped}, {"2\t" + stopped})},
        {{"eval", "--user", "Bad=$SEP();", "--style", "table:Tab", "A$Bad;B", "C$SEP();"},
         evalOutput("AC", {count, count}, {"2\tIn the macro text of style Tab:\\n" + count})},
        {{"eval", "--charmap", "Western=ISO-8859-1", "--charmap", "Other=UTF-8", "--value",
          "DOCNUMBER=7", "--option", "Context=ctx", "--template", "T",
          "[$DEFAULTCHARSET;|$DEFAULTCHARSETNAME;]$DOCNUMBER;$CONTEXT;$TEMPLATENAME;",
          "$OUTPUTDIR;|$IMAGESDIR;"},
         evalOutput("[ISO-8859-1|Western]7ctxT<P>/out|<P>/out/images", {"", ""})},
        {{"eval", "--style", "bogus:x", "a"}, "", 2},
        {{"eval", "--user", "no-equals", "a"}, "", 2},
    });
}

TEST(Macroeval, EvalTracesTheCallsOfTheDataInterface) {
    const std::string count =
        "Invalid macro 'SEP' encountered.  Incorrect number of parameters encountered.";
    // The calls of both texts, the error policy's included, and none for DATE, which the root
    // made as it was constructed.
    const std::string calls =
        "--- calls\n"
        "fMPDGetUserMacro\tU\n"
        "fMPDGetBuildingBlock\tB\n"
        "fMPDGetSystemMacro\tV\t-1\n"
        "fMPDGetSystemMacroWithParams\tDATA\t1\ta\tb\\tc\n"
        "fMPDGetSystemMacro\tNone\t-1\n"
        "fMPDGetCurrentStyle\n";
    // The calls stand in the order of expansion: U before the B that its text contains. An unknown
    // name such as None is still asked for and expands to nothing. The tab inside DATA's second
    // parameter is written as \t, because plain tabs separate the fields of a call.
    expectRuns({
        {{"eval", "--trace", "--style", "paragraph:Body", "--user", "U=u$B;", "--block", "B=b",
          "--value", "V=v", "--time", "0", "$U;$V;$DATA(a,b\tc);", "$None;$DATE[\"x\"];$SEP();"},
         evalOutput("ubv", {"", count}, {"1\tIn the macro text of style Body:\\n" + count}) +
             calls},
        // Without --trace, no calls.
        {{"eval", "$SEP;"}, evalOutput("/", {""})},
    });
}

TEST(Macroeval, EvalRunsTheFunctionsImportsAndCommands) {
    const std::string stopped =
        "Macro expansion was stopped: macros were nested more than 256 levels deep.";
    // TRUNC with -1 leaves the text whole, and CHOP by the full length leaves nothing. In an
    // imported file "$5" stays plain text and is no syntax error. EXECUTE runs in the output
    // folder and keeps what a command printed even when it exits with 3; its log entry shows runs
    // of blanks as one. With --abort the command adds neither text nor a log entry.
    expectRuns({
        {{"eval",
          "$TRUNC(abcdef, 3);|$TRUNC(abcdef, -1);|$CHOP(abcdef, 2);|$CHOP(abcdef, 6);|"
          "$HEXTODEC(ff);|$HEXTODEC(zz);"},
         evalOutput("abc|abcdef|abcd||255|0", {""})},
        {{"eval", "--create", "out/price.txt=Price: $5 and $SEP;", "$IMPORTANDEXPAND(price.txt);"},
         evalOutput("Price: $5 and /", {""})},
        {{"eval", "--create", "out/self.txt=A$IMPORTANDEXPAND(self.txt);",
          "$IMPORTANDEXPAND(self.txt);"},
         evalOutput(std::string(256, 'A'), {stopped}, {"2\t" + stopped})},
        {{"eval", "$IMPORT(missing.txt);"},
         evalOutput("", {""},
                    {"2\tAn error occurred.  IMPORT failed to read file "
                     "<P>/out/missing.txt."})},
        {{"eval", "--create", "/abs.txt=x", "a"}, "", 2},
        {{"eval", "[$EXECUTE(echo a   b | tr a A);][$EXECUTE(printf x; exit 3);]"},
         evalOutput("[A b\n][x]", {""},
                    {"0\tSuccessfully executed command echo a b | tr a A.",
                     "2\tAn error occurred executing command printf x; exit 3."})},
        {{"eval", "$EXECUTE(pwd);"},
         evalOutput("<P>/out\n", {""}, {"0\tSuccessfully executed command pwd."})},
        {{"eval", "--abort", "<$EXECUTE(pwd);>"}, evalOutput("<>", {""})},
    });
}

TEST(Macroeval, EvalAnswersFilesCharacterSetsAndResourcesFromItsOptions) {
    // A relative name lies below the output folder, an absolute one is kept. The name form is
    // encoded for a link, so the blank becomes %20, while the host and unix forms are not. Seen
    // from sub/index.html, a.html is ../a.html. The character set is matched by case: UP changes
    // the name, "up" leaves it alone.
    expectRuns({
        {{"eval", "--file", "FILE=sub/ch 1.html",
          "$FILE;|$FILE(html);|$FILE(html, name);|$FILE(unix, basename);|$FILE(host, path);"},
         evalOutput("<P>/out/sub/ch 1.html|<P>/out/sub/ch 1.html|sub/ch%201.html|ch 1.html|sub/",
                    {""})},
        {{"eval", "--file", "FILE=a.html", "--file", "NEWFILE=/abs/b.html", "--reference",
          "sub/index.html", "--charset", "UP",
          "$FILE(host, relative);|$FILE(host, basename, UP);|$FILE(host, basename, up);|"
          "$NEWFILE;<$REFFILE;>"},
         evalOutput("../a.html|A.HTML|a.html|/abs/b.html<>", {""})},
        {{"eval", "--resource", "9000=Say %s.", "--resource", "5002=Mine",
          "$RESOURCE(9000);|$RESOURCE(5002);"},
         evalOutput("Say .|Mine", {""})},
        {{"eval", "--resource", "x=1", "a"}, "", 2},
    });
}

TEST(Macroeval, EvalKeepsVariablesAndAnswersTheConditionalsFromItsOptions) {
    const std::string attributes =
        "@SET_ATTR(title, Hello);$GET_ATTR(page.html, title);|"
        "$IF_ATTR_EXISTS(page.html, title, yes, no);|$IF_ATTR_EXISTS(other.html, title, yes, no);";
    // Each conditional has its own letter, so the result tells which branches were taken. Without
    // options only the else branch of IF_INITIALIZING speaks, with g. With the options it is l, i,
    // o, s; the o comes once, because the override names H and not X.
    const std::string tests =
        "$IF_LINKRESOLVED(l);$IF_INITIALIZING(i, g);"
        "$IF_OVERRIDE(H, o);$IF_OVERRIDE(X, o);$IF_SGML_ATTR_EXISTS(id, lang, s);";
    // UNSHIFT_LIST puts its items in front one after another: x before z, then y before both, so
    // the list joins as y,x,z. The ff ahead of it is the counter 255 in hexadecimal, from the
    // second text.
    expectRuns({
        // The variables outlive one text.
        {{"eval", "@SET_COUNTER(c, 255);@SET_LIST(l, z);", "$GET_COUNTER(c, HEX);",
          "@UNSHIFT_LIST(l, x, y);$JOIN_LIST(l, \\,);"},
         evalOutput("ffy,x,z", {"", "", ""})},
        {{"eval", "--output", "out/page.html", attributes}, evalOutput("Hello|yes|no", {""})},
        // A registered file without the attribute, and no default for it.
        {{"eval", "--output", "out/page.html", "[$GET_ATTR(page.html, t);]"},
         evalOutput("[]", {""})},
        // Without a current output file no attribute is set.
        {{"eval", attributes}, evalOutput("|no|no", {""})},
        // Of --output and --file FILE=, the last one given wins.
        {{"eval", "--output", "out/page.html", "--file", "FILE=x.html", "$FILE;"},
         evalOutput("<P>/out/x.html", {""})},
        {{"eval", "--file", "FILE=x.html", "--output", "out/page.html", "$FILE;"},
         evalOutput("<P>/out/page.html", {""})},
        {{"eval", tests}, evalOutput("g", {""})},
        {{"eval", "--link-resolved", "--initializing", "--if-override", "H", "--sgml-attr",
          "id,lang", tests},
         evalOutput("lios", {""})},
        {{"eval", "--output", "/abs.html", "a"}, "", 2},
        {{"eval", "--sgml-attr", "nocomma", "a"}, "", 2},
    });
}

TEST(Macroeval, EvalIteratesOverStylesVariablesAndTheEnginesItems) {
    const std::string parameterCount =
        "Invalid macro 'SEP' encountered.  Incorrect number of parameters encountered.";
    // In the nested lists, Outer prints its item again after Inner has run. "1x12x2" is 1, x, 1
    // and then 2, x, 2, so the inner walk must give the outer item back. A count of 0 or one that
    // is no number loops zero times, and a system macro such as SEP can serve as the body. An
    // iterator that runs into an error still goes through its remaining items. --iter takes only
    // the engine's iterators, so GET_LIST is refused.
    expectRuns({
        {{"eval", "--user", "ShowN=$LOOPNUMBER;",
          "$LOOP(3, ShowN);|$LOOP(0, ShowN);$LOOP(x, ShowN);|$LOOP(2, SEP);"},
         evalOutput("123||//", {""})},
        {{"eval", "--user", "Outer=$LISTITERITEM;$LISTITER(b, Inner);$LISTITERITEM;", "--user",
          "Inner=$LISTITERITEM;", "@SET_LIST(a, 1, 2);@SET_LIST(b, x);$LISTITER(a, Outer);"},
         evalOutput("1x12x2", {""})},
        {{"eval", "--style-def", "table:T1", "--prop", "table:T1:border=1", "--user",
          "S=$STYLELISTITERTYPE;:$STYLELISTITERITEM;,", "--user",
          "P=$STYLEPROPITERTYPE;/$STYLEPROPITERNAME;/$STYLEPROPITERKEY;=$STYLEPROPITERVALUE;",
          "$STYLELISTITER(Table, S);|$STYLEPROPITER(P, Table, T1);"},
         evalOutput("Table:T1,|table/T1/border=1", {""})},
        {{"eval", "--scope", "Body,Emph,", "--prop", "paragraph:Body:color=red", "--prop",
          "character:Emph:color=blue",
          "$GET_STYLEPROP(color, other);|$GET_STYLEPROP(color, CHARACTER);"},
         evalOutput("red|blue", {""})},
        // A key of the system's namespace keeps its colon; the value runs to the end.
        {{"eval", "--prop", "page:P:raz:extension=.a=b", "--style-def", "page:Q",
          "$GET_STYLEPROP(raz:extension, page, P);|[$GET_STYLEPROP(raz:extension, page, Q);]"},
         evalOutput(".a=b|[]", {""})},
        {{"eval", "--iter", "LINKDATA=a,b", "--user", "L=[$SYSITEM;]", "$LINKDATA(L);"},
         evalOutput("[a][b]", {""})},
        {{"eval", "--iter", "LINKDATA=a,b", "--user", "L=[$SYSITEM;]$SEP();", "$LINKDATA(L);"},
         evalOutput("[a][b]", {parameterCount}, {"2\t" + parameterCount})},
        // Without --iter the engine's iterators expand nothing.
        {{"eval", "--user", "L=[$SYSITEM;]", "[$STYLEITER(L);]"}, evalOutput("[]", {""})},
        {{"eval", "--style-def", "nocategory:T1", "a"}, "", 2},
        {{"eval", "--prop", "table:T1:noequals", "a"}, "", 2},
        {{"eval", "--iter", "GET_LIST=a", "a"}, "", 2},
    });
}

}  // namespace

namespace {

// The file actions on the temporary project, refused, timed and shown by the options.
TEST(Macroeval, EvalRunsTheFileActionsAndShowsWhatTheyLeft) {
    const std::string notRemoved = "2\t@DELETE could not remove ";
    // Options prepare the project first, so an if-newer copy can rely on the set times: 2000
    // against 1000 copies, the reverse does not. DELETE refuses the output folder itself and
    // whatever lies outside it, and COPY does not put a file over a folder. 212 is the id of
    // EXECUTE, so refusing it means made.txt is never created; with "all" refused, DEBUGLOG still
    // writes. A shown file is followed by one more newline, hence two after hi.
    expectRuns({
        {{"eval", "--show", "out/log.txt", "--show", "out/x.txt",
          "@WRITE(Append, HTML, log.txt, hello);@WRITE(Append, HTML, log.txt, hello);"
          "@WRITE(replace, host, x.txt, a);"},
         evalOutput("", {""},
                    {"0\t@WRITE successfully appended data to file log.txt.",
                     "0\t@WRITE successfully appended data to file log.txt.",
                     "2\t@WRITE failed to open file x.txt."}) +
             "--- file out/log.txt\nhellohello\n--- missing out/x.txt\n"},
        {{"eval", "--create", "out/a/b.txt=1", "--create", "support/s.txt=2", "--show",
          "out/a/b.txt", "--show", "support/s.txt", "--show", "out",
          "@DELETE(host, );@DELETE(host, ../support/s.txt);"},
         evalOutput("", {""}, {notRemoved + "<P>/out.", notRemoved + "<P>/support/s.txt."}) +
             "--- file out/a/b.txt\n1\n--- file support/s.txt\n2\n--- folder out\n"},
        {{"eval", "--create", "out/a/b.txt=1", "--show", "out/a", "@DELETE(host, a);"},
         evalOutput("", {""}) + "--- missing out/a\n"},
        {{"eval", "--create", "out/images/old.gif=1", "--create", "out/logo.gif=2", "--show",
          "out/images/old.gif", "@COPY(if-not-exists, host, logo.gif, images);"},
         evalOutput("", {""}, {"2\t@COPY could not copy <P>/out/logo.gif to <P>/out/images."}) +
             "--- file out/images/old.gif\n1\n"},
        // Times set after the files exist decide an if-newer copy.
        {{"eval", "--create", "out/a.txt=new", "--create", "out/b.txt=old", "--mtime",
          "out/a.txt=2000", "--mtime", "out/b.txt=1000", "--show", "out/b.txt",
          "@COPY(if-newer, host, a.txt, b.txt);"},
         evalOutput("", {""}) + "--- file out/b.txt\nnew\n"},
        {{"eval", "--create", "out/a.txt=new", "--create", "out/b.txt=old", "--mtime",
          "out/a.txt=1000", "--mtime", "out/b.txt=2000", "--show", "out/b.txt",
          "@COPY(if-newer, host, a.txt, b.txt);"},
         evalOutput("", {""}) + "--- file out/b.txt\nold\n"},
        {{"eval", "--trace", "--show", "out/made.txt",
          "@EXECUTE(echo hi > made.txt);@EXECUTE(sh -c \"exit 3\");"},
         evalOutput("", {""},
                    {"0\tSuccessfully executed command echo hi > made.txt.",
                     "2\tAn error occurred executing command sh -c \"exit 3\"."}) +
             "--- calls\nfMPDExecuteMacro\t212\nfMPDExecuteMacro\t212\n"
             "--- file out/made.txt\nhi\n\n"},
        {{"eval", "--refuse", "212", "--show", "out/made.txt", "@EXECUTE(echo hi > made.txt);"},
         evalOutput("", {""}) + "--- missing out/made.txt\n"},
        {{"eval", "--refuse", "all", "@WRITELOG(w);@DEBUGLOG(d);"}, evalOutput("", {""}, {"0\td"})},
        {{"eval", "--mtime", "out/missing=1", "a"}, "", 2},
        {{"eval", "--show", "/etc", "a"}, "", 2},
        {{"eval", "--refuse", "some", "a"}, "", 2},
    });
}

TEST(Macroeval, EvalMakesImagesThroughTheStandIn) {
    // The image file is named by itself; the temporary folder's path is not known in advance,
    // so the file lies below the output folder and is named through OUTPUTDIR.
    const std::string text = "@MAKEIMAGE($IMAGESDIR;/f.gif, 96, 72, -dTextAlphaBits=4);";
    // The source and the image are the same file, so success replaces the PostScript by the image,
    // here a line giving the size and options. After a failure the file is gone and not left as
    // PostScript, while its folder stays.
    expectRuns({
        {{"eval", "--create", "out/images/f.gif=%!PS", "--show", "out/images/f.gif", text},
         evalOutput("", {""}, {"0\tSuccessfully generated image f.gif."}) +
             "--- file out/images/f.gif\nimage 96x72 -dTextAlphaBits=4\n\n"},
        {{"eval", "--image-fail", "--create", "out/images/f.gif=%!PS", "--show", "out/images/f.gif",
          "--show", "out/images", text},
         evalOutput("", {""}, {"2\tAn error occurred generating image f.gif."}) +
             "--- missing out/images/f.gif\n--- folder out/images\n"},
    });
}

}  // namespace
