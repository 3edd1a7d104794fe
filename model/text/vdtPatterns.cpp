#include "text/vdtPatterns.h"

#include "bPatternTemplate.h"

// The pattern texts keep the expression's own escapes ("\\n" is a backslash and an n, which the
// expression reads as a line feed); only the tab and the characters of the white-space set are
// literal control characters.
B_PATTERN_TEMPLATE(vdtDotTemplate, "\\.")
B_PATTERN_TEMPLATE(vdtLeadingNotDotTemplate, "^[^.]+")
B_PATTERN_TEMPLATE(vdtEndingNotDotTemplate, "[^.]+$")
B_PATTERN_TEMPLATE(vdtTabTemplate, "\t")
B_PATTERN_TEMPLATE(vdtAnyLineEndingTemplate, "\\n|\\r\\n|\\r")
B_PATTERN_TEMPLATE(vdtNormalLineEndingTemplate, "\\n")
B_PATTERN_TEMPLATE(vdtUnicodeMappingTemplate, "\\\\u[A-Fa-f0-9][A-Fa-f0-9][A-Fa-f0-9][A-Fa-f0-9]")
B_PATTERN_TEMPLATE(vdtWhiteSpaceTemplate, "[ \n\t]+")
B_PATTERN_TEMPLATE(vdtMacroTemplate, "[@$][a-zA-Z0-9_]+[;\\[(]|[@$]|\\\\")
B_PATTERN_TEMPLATE(vdtNotURLParamCharTemplate, "[^A-Za-z0-9_]")
B_PATTERN_TEMPLATE(vdtLevelNumberTemplate, "[1-9][0-9]*")
