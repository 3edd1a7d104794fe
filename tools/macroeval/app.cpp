#include "app.h"

#include "vdtMacroMessages.h"

namespace macroeval {
namespace {

struct Message {
    unsigned id;
    const char* text;
};

const Message messages[] = {
    {vdtMacroMsg::eNameCharacters,
     "Style names can only contain letters, numbers,\nand the underscore character."},
    {vdtMacroMsg::eNameEmpty, "Style names must be at least one character\nlong."},
    {vdtMacroMsg::eNotUsed, "Warning: %s was not used."},
    {vdtMacroMsg::eSyntaxError, "A syntax error was found on line %s, column %s.\n"},
    {vdtMacroMsg::eNothingToEscape, "Warning: no characters were left to escape."},
    {vdtMacroMsg::eUnclosedQuote, "Imbalanced double quotes were found."},
    {vdtMacroMsg::eNoSemicolon, "Macros must end with a semicolon (;)."},
    {vdtMacroMsg::eExpressionOnAction, "Regular expressions can not be applied\nto action macros."},
    {vdtMacroMsg::eUnexpected, "An unexpected character occurred.\n%s was expected."},
    {vdtMacroMsg::eNameMissing, "Macro names must be at least one\ncharacter long."},
    {vdtMacroMsg::eNestedTooDeep,
     "Macro expansion was stopped: macros were nested more than %s levels deep."},
    {vdtMacroMsg::eExpectExpressionOrEnd, "A left square bracket ([) or a semicolon (;)"},
    {vdtMacroMsg::eExpectQuote, "A double quote (\")"},
    {vdtMacroMsg::eExpectBracket, "A right square bracket (])"},
    {vdtMacroMsg::eExpectComma, "A comma (,)"},
};

}  // namespace

MacroevalApp::MacroevalApp() : bApp("Test", "Macroeval", "1.0") {}

const bString& MacroevalApp::fLoadString(unsigned id) {
    text_ = bString();
    for (const Message& message : messages) {
        if (message.id == id) {
            text_ = message.text;
        }
    }
    return text_;
}

}  // namespace macroeval
