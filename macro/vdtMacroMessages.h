// Numbers of the messages the template parser and the macro processor report, read through the
// application object, with their English texts. The program's resource tables hold the texts it
// shows; the tools and the tests serve these.
#pragma once

#include "bMessageText.h"

namespace vdtMacroMsg {
// MAKEIMAGE, filled with the image's base name.
inline constexpr unsigned eImageMade = 4102;
inline constexpr unsigned eImageFailed = 4104;
// IMPORT and IMPORTANDEXPAND, filled with the macro's name and the file's absolute path.
inline constexpr unsigned eImportFailed = 4103;
// EXECUTE, filled with the command as displayed.
inline constexpr unsigned eExecuted = 4105;
inline constexpr unsigned eExecuteFailed = 4106;
// WRITE and WRITEMACRO, filled with the macro's name and the file's base name.
inline constexpr unsigned eAppended = 4107;
inline constexpr unsigned eOverwritten = 4108;
inline constexpr unsigned eWriteFailed = 4109;
inline constexpr unsigned eOpenFailed = 4118;
// The file actions, filled with the macro's name and absolute paths.
inline constexpr unsigned eMoveFailed = 4110;
inline constexpr unsigned eCopyFailed = 4111;
inline constexpr unsigned eNotLocated = 4112;
inline constexpr unsigned eRemoveFailed = 4113;
inline constexpr unsigned eNameCharacters = 5000;
inline constexpr unsigned eNameEmpty = 5001;
// Filled with the macro name.
inline constexpr unsigned eNotUsed = 5002;
// The first line of every syntax error, filled with its line and column.
inline constexpr unsigned eSyntaxError = 5003;
inline constexpr unsigned eNothingToEscape = 5004;
inline constexpr unsigned eUnclosedQuote = 5006;
inline constexpr unsigned eNoSemicolon = 5008;
inline constexpr unsigned eExpressionOnAction = 5009;
// Filled with the text of the expected item (below).
inline constexpr unsigned eUnexpected = 5011;
inline constexpr unsigned eNameMissing = 5012;
// Filled with the nesting limit.
inline constexpr unsigned eNestedTooDeep = 5013;
// The line a root processor puts before a logged message, filled with the style's name.
inline constexpr unsigned eInStyle = 5014;
// The bounds on one expansion's work, each filled with the bound.
inline constexpr unsigned eTooManyExpansions = 5019;
inline constexpr unsigned eTooMuchText = 5020;

// The expected items of eUnexpected.
inline constexpr unsigned eExpectExpressionOrEnd = 5015;
inline constexpr unsigned eExpectQuote = 5016;
inline constexpr unsigned eExpectBracket = 5017;
inline constexpr unsigned eExpectComma = 5018;

using Text = bMessageText;

inline constexpr Text smEnglish[] = {
    {eImageMade, "Successfully generated image %s."},
    {eImportFailed, "An error occurred.  %s failed to read file %s."},
    {eImageFailed, "An error occurred generating image %s."},
    {eExecuted, "Successfully executed command %s."},
    {eExecuteFailed, "An error occurred executing command %s."},
    {eAppended, "@%s successfully appended data to file %s."},
    {eOverwritten, "@%s successfully overwrote and appended data to file %s."},
    {eWriteFailed, "@%s failed to write data to file %s."},
    {eMoveFailed, "@%s could not move %s to %s."},
    {eCopyFailed, "@%s could not copy %s to %s."},
    {eNotLocated, "@%s could not locate file %s."},
    {eRemoveFailed, "@%s could not remove %s."},
    {eOpenFailed, "@%s failed to open file %s."},
    {eNameCharacters,
     "Style names can only contain letters, numbers,\nand the underscore character."},
    {eNameEmpty, "Style names must be at least one character\nlong."},
    {eNotUsed, "Warning: %s was not used."},
    {eSyntaxError, "A syntax error was found on line %s, column %s.\n"},
    {eNothingToEscape, "Warning: no characters were left to escape."},
    {eUnclosedQuote, "Imbalanced double quotes were found."},
    {eNoSemicolon, "Macros must end with a semicolon (;)."},
    {eExpressionOnAction, "Regular expressions can not be applied\nto action macros."},
    {eUnexpected, "An unexpected character occurred.\n%s was expected."},
    {eNameMissing, "Macro names must be at least one\ncharacter long."},
    {eNestedTooDeep, "Macro expansion was stopped: macros were nested more than %s levels deep."},
    {eInStyle, "In the macro text of style %s:\n"},
    {eTooManyExpansions, "Macro expansion was stopped: macros were expanded more than %s times."},
    {eTooMuchText,
     "Macro expansion was stopped: macros expanded or produced more than %s bytes of text."},
    {eExpectExpressionOrEnd, "A left square bracket ([) or a semicolon (;)"},
    {eExpectQuote, "A double quote (\")"},
    {eExpectBracket, "A right square bracket (])"},
    {eExpectComma, "A comma (,)"},
};

// The English text of a message; null for a number the parser does not report.
constexpr const char* sfEnglish(unsigned id) {
    return bfMessageText(smEnglish, id);
}
}  // namespace vdtMacroMsg
