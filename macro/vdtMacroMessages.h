// Numbers of the messages the template parser reports, read through the application object.
// The texts live in the resource tables of the program that runs the parser.
#pragma once

namespace vdtMacroMsg {
// "Style names can only contain letters, numbers,\nand the underscore character."
inline constexpr unsigned eNameCharacters = 5000;
// "Style names must be at least one character\nlong."
inline constexpr unsigned eNameEmpty = 5001;
// "Warning: %s was not used." (the macro name)
inline constexpr unsigned eNotUsed = 5002;
// "A syntax error was found on line %s, column %s.\n": the first line of every syntax error.
inline constexpr unsigned eSyntaxError = 5003;
// "Warning: no characters were left to escape."
inline constexpr unsigned eNothingToEscape = 5004;
// "Imbalanced double quotes were found."
inline constexpr unsigned eUnclosedQuote = 5006;
// "Macros must end with a semicolon (;)."
inline constexpr unsigned eNoSemicolon = 5008;
// "Regular expressions can not be applied\nto action macros."
inline constexpr unsigned eExpressionOnAction = 5009;
// "An unexpected character occurred.\n%s was expected." (the text of an expected item)
inline constexpr unsigned eUnexpected = 5011;
// "Macro names must be at least one\ncharacter long."
inline constexpr unsigned eNameMissing = 5012;
// "Macro expansion was stopped: macros were nested more than %s levels deep." (the limit)
inline constexpr unsigned eNestedTooDeep = 5013;

// The expected items of eUnexpected.
// "A left square bracket ([) or a semicolon (;)": in a macro's list of expressions.
inline constexpr unsigned eExpectExpressionOrEnd = 5015;
// "A double quote (\")": where a pattern begins.
inline constexpr unsigned eExpectQuote = 5016;
// "A right square bracket (])": where an expression ends.
inline constexpr unsigned eExpectBracket = 5017;
// "A comma (,)": after an expression's pattern.
inline constexpr unsigned eExpectComma = 5018;
}  // namespace vdtMacroMsg
