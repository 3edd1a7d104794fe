#include "vdtPatterns.h"

#include <string_view>

namespace {

// Reachable through the function's static for the life of the process and deliberately never
// freed: callers may hold the reference until exit.
const bRegExp& sfBuild(std::string_view pattern) {
    return *new bRegExp(bString(pattern));
}

}  // namespace

// The pattern texts keep the expression's own escapes ("\\n" is a backslash and an n, which the
// expression reads as a line feed); only the tab and the characters of the white-space set are
// literal control characters.
#define VDT_PATTERN(name, text)                           \
    const bRegExp& name() {                               \
        static const bRegExp& expression = sfBuild(text); \
        return expression;                                \
    }

VDT_PATTERN(vdtDotTemplate, "\\.")
VDT_PATTERN(vdtLeadingNotDotTemplate, "^[^.]+")
VDT_PATTERN(vdtEndingNotDotTemplate, "[^.]+$")
VDT_PATTERN(vdtTabTemplate, "\t")
VDT_PATTERN(vdtAnyLineEndingTemplate, "\\n|\\r\\n|\\r")
VDT_PATTERN(vdtNormalLineEndingTemplate, "\\n")
VDT_PATTERN(vdtUnicodeMappingTemplate, "\\\\u[A-Fa-f0-9][A-Fa-f0-9][A-Fa-f0-9][A-Fa-f0-9]")
VDT_PATTERN(vdtWhiteSpaceTemplate, "[ \n\t]+")
VDT_PATTERN(vdtMacroTemplate, "[@$][a-zA-Z0-9_]+[;\\[(]|[@$]|\\\\")
VDT_PATTERN(vdtNotURLParamCharTemplate, "[^A-Za-z0-9_]")
