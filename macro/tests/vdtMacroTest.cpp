// The template text parser: the corpus of texts through a parse and a check-only parse, the
// nesting limit, name and usage validation, and reuse of one parser after errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MacroParserCorpus.h"
#include "MacroParserTestSupport.h"
#include "frameAppTestSupport.h"
#include "vdtMacro.h"

namespace {

using parsertest::Outcome;
using parsertest::RecordingEvaluator;

class vdtMacroTest : public ::testing::Test {
  protected:
    parsertest::MarkApp app;
    vdtMacro parser;
};

std::string repeat(const std::string& piece, unsigned times) {
    std::string text;
    for (unsigned i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

TEST_F(vdtMacroTest, ParsesTheCorpus) {
    for (const parsertest::ParserCase& c : parsertest::parserCorpus()) {
        SCOPED_TRACE(c.text);
        RecordingEvaluator evaluator;
        bString message = "left over";
        const bool result =
            parser.fParseText(bString(c.text), bString(c.lineEnding), message, &evaluator);
        EXPECT_EQ(result, c.outcome == Outcome::ok);
        EXPECT_EQ(evaluator.text(), c.emitted);
        EXPECT_EQ(evaluator.macros(), c.macros);
        EXPECT_EQ(message.str(), c.message);
    }
}

TEST_F(vdtMacroTest, ChecksTheCorpusWithoutEmittingOrEvaluating) {
    for (const parsertest::ParserCase& c : parsertest::parserCorpus()) {
        SCOPED_TRACE(c.text);
        unsigned offset = 99;
        bString message = "left over";
        const bool evaluates = c.outcome == Outcome::evaluationError;
        EXPECT_EQ(parser.fValidateText(bString(c.text), offset, message),
                  c.outcome != Outcome::syntaxError);
        EXPECT_EQ(offset, c.offset);
        EXPECT_EQ(message.str(), evaluates ? c.checkMessage : c.message);
    }
}

TEST_F(vdtMacroTest, StopsMacrosNestedMoreThanTheLimit) {
    const unsigned limit = vdtMacro::maxNesting;
    // Levels 0 to the limit are read; the next macro's sigil is the error.
    const std::string atLimit = repeat("$A(", limit + 1) + "x" + repeat(");", limit + 1);
    const std::string beyond = repeat("$A(", limit + 2) + "x" + repeat(");", limit + 2);
    unsigned offset = 0;
    bString message;
    EXPECT_TRUE(parser.fValidateText(bString(atLimit), offset, message));
    EXPECT_EQ(message.str(), "");

    RecordingEvaluator evaluator;
    EXPECT_TRUE(parser.fParseText(bString(atLimit), bString("\n"), message, &evaluator));
    EXPECT_EQ(evaluator.macros().size(), limit + 1);
    EXPECT_EQ(evaluator.macros().back(), "value -1 A({A})");
    EXPECT_EQ(evaluator.text(), "{A}");

    EXPECT_FALSE(parser.fValidateText(bString(beyond), offset, message));
    EXPECT_EQ(offset, 3 * (limit + 1));
    EXPECT_EQ(message.str(), "L1 C" + std::to_string(3 * (limit + 1) + 1) + ": NESTED 256");

    // A prefix lies one level deeper than its macro too; and a huge nesting ends at the limit.
    const std::string prefixed = repeat("$A(", limit) + "$X[$B;,\"a\"];" + repeat(");", limit);
    EXPECT_FALSE(parser.fValidateText(bString(prefixed), offset, message));
    EXPECT_EQ(offset, 3 * limit + 3);
    EXPECT_FALSE(parser.fValidateText(bString(repeat("$A(", 100000)), offset, message));
    EXPECT_EQ(offset, 3 * (limit + 1));
}

// An at sign is text after a lead byte only in a display encoding that has characters whose
// second byte is one; none of those the languages choose has.
TEST_F(vdtMacroTest, ProtectsAnAtSignOnlyWhereTheDisplayEncodingCanEndACharacterWithOne) {
    EXPECT_TRUE(vdtMacro::sfAtSignTrails(FMUEncShiftJIS));
    EXPECT_TRUE(vdtMacro::sfAtSignTrails(FMUEncBig5));
    for (const char* language : {"en", "ja", "ko", "zh", "zh_TW"}) {
        SCOPED_TRACE(language);
        frameAppUnderLanguage engine(language, nullptr);
        EXPECT_FALSE(vdtMacro::sfAtSignTrails(engine->aDisplayEncoding()));
        // EUC-JP text, then ISO-8859-1 text, right before an action.
        RecordingEvaluator evaluator;
        bString message;
        EXPECT_TRUE(
            parser.fParseText(bString("\xa4\xa2@X;\xe9@Y;"), bString("\n"), message, &evaluator));
        EXPECT_EQ(evaluator.macros(), (std::vector<std::string>{"action -1 X", "action -1 Y"}));
    }
}

TEST_F(vdtMacroTest, ValidatesStyleNames) {
    struct Case {
        const char* name;
        bool valid;
        unsigned offset;
        const char* message;
    };
    const Case cases[] = {
        {"9_a", true, 0, "before"},
        {"Heading_1", true, 0, "before"},
        {"ab-c", false, 2, "beforeNAMECHARS"},
        {"ab c", false, 2, "beforeNAMECHARS"},
        {"", false, 0, "beforeNAMEEMPTY"},
        {"-a", false, 0, "L1 C1: NONAME"},
        {"\xc3\xa9", false, 0, "L1 C1: NONAME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned offset = 99;
        bString message = "before";
        EXPECT_EQ(parser.fValidateName(bString(c.name), offset, message), c.valid);
        EXPECT_EQ(offset, c.offset);
        EXPECT_EQ(message.str(), c.message);
    }
}

TEST_F(vdtMacroTest, ValidatesThatAMacroIsUsed) {
    struct Case {
        const char* name;
        const char* text;
        bool valid;
        std::string message;
    };
    const Case cases[] = {
        {"X", "a$X;b", true, ""},
        {"X", "$A($X;);", true, ""},
        // Inside a raw then-text too: only a check-only parse reads it.
        {"B", "$IF_EQUAL(a,b,$B;);", true, ""},
        {"X", "$x;", false, "UNUSED X"},
        // Names compare exactly, and a macro skipped for its count does not count.
        {"SEP", "$SEP();", false, "UNUSED SEP"},
        {"X", "$X", false, "L1 C3: SEMICOLON"},
        {"X", "$SEP();$X;", true, parsertest::countMessage("SEP")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        unsigned offset = 0;
        bString message;
        EXPECT_EQ(parser.fValidateUsage(bString(c.name), bString(c.text), offset, message),
                  c.valid);
        EXPECT_EQ(message.str(), c.message);
    }
    // The usage name is forgotten afterwards.
    unsigned offset = 0;
    bString message;
    EXPECT_TRUE(parser.fValidateText(bString("$X;"), offset, message));
}

TEST_F(vdtMacroTest, StartsEachParseAfreshAfterAnError) {
    RecordingEvaluator first;
    bString message;
    // The error ends the parse inside a raw parameter, inside a prefix, inside a parameter.
    EXPECT_FALSE(
        parser.fParseText(bString("$IF_EQUAL(a,b,$A(\"$ x"), bString("\n"), message, &first));
    EXPECT_FALSE(parser.fParseText(bString("$A($B[$C(x"), bString("\n"), message, &first));
    RecordingEvaluator second;
    EXPECT_TRUE(parser.fParseText(bString("y\n$Z(q);"), bString("\n"), message, &second));
    EXPECT_EQ(second.text(), "y\n{Z}");
    EXPECT_EQ(second.macros(), std::vector<std::string>{"value -1 Z(q)"});
    EXPECT_EQ(message.str(), "");

    // Without a current output, literal text is dropped but macros are still evaluated.
    RecordingEvaluator third;
    third.fDropOutput();
    EXPECT_TRUE(parser.fParseText(bString("a$X($Y;);b"), bString("\n"), message, &third));
    EXPECT_EQ(third.macros(), (std::vector<std::string>{"value -1 Y", "value -1 X({Y})"}));
}

}  // namespace
