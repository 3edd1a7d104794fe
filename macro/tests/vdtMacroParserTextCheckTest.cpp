// The parser as the model's installed text check: the start-up step installs it, and it answers
// the corpus of texts and style names as the parser does.
#include <gtest/gtest.h>

#include "MacroParserCorpus.h"
#include "MacroParserTestSupport.h"
#include "styles/vdtMacroTextCheck.h"
#include "vdtpEnableMacroRuntimeObjects.h"

namespace {

using parsertest::Outcome;

// The check judges syntax only: a text that parses but fails in evaluation passes, with the
// message the corpus keeps for the check.
TEST(vdtMacroParserTextCheck, IsInstalledAtStartUpAndChecksTheCorpus) {
    parsertest::MarkApp app;
    vdtpEnableMacroRuntimeObjects();
    vdtMacroTextCheck& check = vdtMacroTextCheck::sfInstalled();
    for (const parsertest::ParserCase& c : parsertest::parserCorpus()) {
        SCOPED_TRACE(c.text);
        // Both start with values no case should leave behind, so the check has to set position and
        // message even for a good text.
        unsigned position = 99;
        bString message = "left over";
        EXPECT_EQ(check.fValidateText(bString(c.text), position, message),
                  c.outcome != Outcome::syntaxError);
        EXPECT_EQ(position, c.offset);
        EXPECT_EQ(message.str(),
                  c.outcome == Outcome::evaluationError ? c.checkMessage : c.message);
    }

    unsigned position = 99;
    bString message;
    EXPECT_TRUE(check.fValidateName("Heading_1", position, message));
    EXPECT_FALSE(check.fValidateName("ab-c", position, message));
    // Positions count from 0: in ab-c the hyphen, the first character not allowed, is at 2.
    EXPECT_EQ(position, 2u);
    EXPECT_EQ(message.str(), "NAMECHARS");
}

// The position returned counts from 0 and the column in the message from 1, so the blank after the
// dollar sign is position 1 and column 2.
TEST(vdtMacroParserTextCheck, ReportsASyntaxErrorInEnglish) {
    parsertest::EnglishApp app;
    vdtpEnableMacroRuntimeObjects();
    unsigned position = 0;
    bString message;
    EXPECT_FALSE(vdtMacroTextCheck::sfInstalled().fValidateText("$ x", position, message));
    EXPECT_EQ(position, 1u);
    EXPECT_EQ(message.str(),
              "A syntax error was found on line 1, column 2.\nMacro names must be at least one\n"
              "character long.");
}

}  // namespace
