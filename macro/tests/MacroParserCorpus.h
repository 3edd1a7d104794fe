// One table of template texts with what parsing each must give: the emitted text, the macros
// handed to the evaluator (as parsertest::RecordingEvaluator writes them), the message and,
// for a syntax error, its offset. The parser's tests run it through fParseText and
// fValidateText; the installed text check runs it too. Messages are in parsertest::MarkApp's
// marks: "L1 C9: NONAME" is message 5003 for line 1, column 9, followed by message 5012.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "MacroParserTestSupport.h"

namespace parsertest {

enum class Outcome { ok, syntaxError, evaluationError };

struct ParserCase {
    ParserCase(std::string text_, std::string emitted_, std::vector<std::string> macros_,
               Outcome outcome_ = Outcome::ok, std::string message_ = "", unsigned offset_ = 0,
               std::string lineEnding_ = "\n", std::string checkMessage_ = "")
        : text(std::move(text_)),
          emitted(std::move(emitted_)),
          macros(std::move(macros_)),
          outcome(outcome_),
          message(std::move(message_)),
          offset(offset_),
          lineEnding(std::move(lineEnding_)),
          checkMessage(std::move(checkMessage_)) {}

    std::string text;
    std::string emitted;
    std::vector<std::string> macros;
    Outcome outcome;
    std::string message;
    // The byte offset of a syntax error.
    unsigned offset;
    std::string lineEnding;
    // What a check-only parse reports for an evaluation error case, which evaluates nothing.
    std::string checkMessage;
};

inline const std::vector<ParserCase>& parserCorpus() {
    using O = Outcome;
    static const std::vector<ParserCase> cases = {
        // Literal text: escapes resolved, line feeds replaced, top-level punctuation kept.
        {"", "", {}},
        {"plain text\nline two\n", "plain text<br>line two<br>", {}, O::ok, "", 0, "<br>"},
        {"a\\$b\\@c\\,d\\)e\\\\f\\ng\\\"h", "a$b@c,d)e\\fng\"h", {}},
        {"one\\\ntwo\nthree", "onetwo\r\nthree", {}, O::ok, "", 0, "\r\n"},
        {"a, b) [c]; d( \"e\"", "a, b) [c]; d( \"e\"", {}},
        // An at sign after any byte starts an action: no display encoding in use has a
        // character whose second byte is one. A backslash after such a byte is an escape.
        {"\x81@X; \xc3\xa9@Y;\xe9@Z; \x81\\$W;",
         "\x81{X} \xc3\xa9{Y}\xe9{Z} \x81$W;",
         {"action -1 X", "action -1 Y", "action -1 Z"}},
        {"$A(\x81@B;,b);", "{A}", {"action -1 B", "value -1 A(\x81{B}|b)"}},
        // A dollar sign, comma or parenthesis after ISO-8859-1, UTF-8 or EUC-JP text still counts.
        {"\xe9$X;", "\xe9{X}", {"value -1 X"}},
        {"$A(\xe9,\xc3\xa9,\xa4\xa2);", "{A}", {"value -1 A(\xe9|\xc3\xa9|\xa4\xa2)"}},
        {"\xe9, \xe9)", "\xe9, \xe9)", {}},
        {"x\\", "x", {}, O::syntaxError, "L1 C2: ESCAPE", 1},

        // Macros and their kinds.
        {"a$X;b", "a{X}b", {"value -1 X"}},
        {"$GET_GLOBAL(name);", "{GET_GLOBAL}", {"value 139 GET_GLOBAL(name)"}},
        {"$IF_;", "{IF_}", {"value -1 IF_"}},
        {"@SET_GLOBAL(a,b);", "{SET_GLOBAL}", {"action 199 SET_GLOBAL(a|b)"}},
        // A macro inside a parameter completes first and writes into the parameter.
        {"$A($B;, c );", "{A}", {"value -1 B", "value -1 A({B}|c)"}},
        // A conditional written with an at sign; its then- and else-texts are raw: read, but
        // neither evaluated nor emitted.
        {"@IF_EQUAL(a , b,$C;,d);", "{IF_EQUAL}", {"if 181 IF_EQUAL(a|b|$C;|d)"}},
        {"$IF_EQUAL(a,b,$FAIL;);", "{IF_EQUAL}", {"if 181 IF_EQUAL(a|b|$FAIL;)"}},
        // A raw parameter keeps escapes, trailing blanks and line breaks, not leading ones; the
        // lines inside it are counted.
        {"$IF_EQUAL(a,b,\n  x\\,y \n,z);\n $",
         "{IF_EQUAL}\n ",
         {"if 181 IF_EQUAL(a|b|x\\,y \n|z)"},
         O::syntaxError,
         "L4 C3: SEMICOLON",
         30},

        // Parameters: blanks and line breaks trimmed, empty ones, ordinary punctuation.
        {"$A(  a b \t\r\n , \n);", "{A}", {"value -1 A(a b|)"}},
        {"$A();", "{A}", {"value -1 A()"}},
        {"$A(a,);", "{A}", {"value -1 A(a|)"}},
        {"$A(f(x; [y] \"z);", "{A}", {"value -1 A(f(x; [y] \"z)"}},
        {"$A(a\\)b\\,c);", "{A}", {"value -1 A(a)b,c)"}},
        {"$A(a\nb \\\n);", "{A}", {"value -1 A(a<br>b)"}, O::ok, "", 0, "<br>"},

        // A wrong parameter count skips the macro and the parse goes on; a later syntax error
        // replaces the message.
        {"A$SEP();B$X;", "AB{X}", {"value -1 X"}, O::ok, countMessage("SEP")},
        {"$SEP();$", "", {}, O::syntaxError, "L1 C9: SEMICOLON", 8},

        // Evaluation errors end the parse.
        {"a$FAIL;b$X;", "a{FAIL}", {"value -1 FAIL"}, O::evaluationError, "failed FAIL"},
        {"$A($FAIL;);x", "", {"value -1 FAIL"}, O::evaluationError, "failed FAIL"},
        {"$SEP();$FAIL;",
         "{FAIL}",
         {"value -1 FAIL"},
         O::evaluationError,
         countMessage("SEP") + "failed FAIL",
         0,
         "\n",
         countMessage("SEP")},

        // Expressions: the short forms, replacements, mode words and prefixes.
        {"$X[\"a\"];", "{X}", {"value -1 X[0 1 a ]"}},
        {"$X[+\"a\\.b\"][-\"c\"];", "{X}", {"value -1 X[0 1 a\\.b ][4 0 c ]"}},
        {"$X[\"a\",\"b\"];", "{X}", {"value -1 X[4 0 a b]"}},
        {"$X[\"a\" , \"b\" , 2 ];", "{X}", {"value -1 X[2 2 a b]"}},
        {"$X[\"a\",L];", "{X}", {"value -1 X[1 0 a ]"}},
        {"$X[\"a\",\"M\",ITER];", "{X}", {"value -1 X[5 0 a M]"}},
        {"$X[UTF-8, \"a\"];", "{X}", {"value -1 X[0 1 a  UTF-8]"}},
        {"$X[$CS;,\"a\"];", "{X}", {"value -1 CS", "value -1 X[0 1 a  {CS}]"}},
        // A blank after the bracket starts a prefix, which runs to the next comma.
        {"$X[ \"a\", \"b\"];", "{X}", {"value -1 X[0 1 b  \"a\"]"}},
        {"$X[\"a\\\"b\\\\c\\.d$e,f)\"];", "{X}", {"value -1 X[0 1 a\"b\\c\\.d$e,f) ]"}},
        {"$X[\"a\nb\\\nc\"];", "{X}", {"value -1 X[0 1 a\r\nb\\\r\nc ]"}, O::ok, "", 0, "\r\n"},

        // Syntax errors in expressions, at the byte that shows them.
        {"$X[\"a\", \"b\", ];", "", {}, O::syntaxError, "L1 C14: SEMICOLON", 13},
        {"$X[\"a\" x];", "", {}, O::syntaxError, "L1 C8: WANTED ,", 7},
        {"$X[+\"a\",\"b\"];", "", {}, O::syntaxError, "L1 C8: WANTED ]", 7},
        {"$X[\"a\"]x;", "", {}, O::syntaxError, "L1 C8: WANTED [;", 7},
        {"$X[\"a\", ?];", "", {}, O::syntaxError, "L1 C9: WANTED ]", 8},
        {"$X[)\"a\"];", "", {}, O::syntaxError, "L1 C4: WANTED \"", 3},
        {"$X[\"a\"", "", {}, O::syntaxError, "L1 C7: SEMICOLON", 6},
        {"$X[", "", {}, O::syntaxError, "L1 C4: SEMICOLON", 3},
        {"$X[\"a\\", "", {}, O::syntaxError, "L1 C6: ESCAPE", 5},
        {"$X[\"a", "", {}, O::syntaxError, "L1 C6: QUOTES", 5},
        {"x @Y[+\"a\"];", "x ", {}, O::syntaxError, "L1 C5: ACTIONEXPR", 4},
        {"$TRUNC(f(x), 3);", "", {}, O::syntaxError, "L1 C12: SEMICOLON", 11},

        // Names and the end of a macro.
        {"Price: $ 5", "Price: ", {}, O::syntaxError, "L1 C9: NONAME", 8},
        {"$", "", {}, O::syntaxError, "L1 C2: SEMICOLON", 1},
        {"a\n$ABC", "a\n", {}, O::syntaxError, "L2 C5: SEMICOLON", 6},
        {"$A(b", "", {}, O::syntaxError, "L1 C5: SEMICOLON", 4},
        {"$A(b) ;", "", {}, O::syntaxError, "L1 C6: SEMICOLON", 5},
    };
    return cases;
}

}  // namespace parsertest
