#include "bPathPatterns.h"

#include <string_view>

namespace {

// The bracket set of the characters a DOS name may hold. Its member list is what counts:
// letters, digits and sixteen punctuation bytes, the hyphen escaped.
#define DOS_NAME_SET "[a-zA-Z0-9_^$~!#%&\\-{}@`'()]"
#define DOS_LOWER_NAME_SET "[a-z0-9_^$~!#%&\\-{}@`'()]"

// The object is reachable through the function's static for the life of the process, and is
// deliberately never freed: callers may hold the reference until exit.
const bRegExp& sfBuild(std::string_view pattern) {
    return *new bRegExp(bString(pattern));
}

}  // namespace

// Each template keeps its own object, even where two pattern texts are equal.
#define PATTERN_TEMPLATE(name, text)                      \
    const bRegExp& name() {                               \
        static const bRegExp& expression = sfBuild(text); \
        return expression;                                \
    }

PATTERN_TEMPLATE(aDOSDriveTemplate, "^[A-Za-z]:")
PATTERN_TEMPLATE(aDOSEntryTemplate, "^[^/]+")
PATTERN_TEMPLATE(aDOSIllegalTemplate, "[ ]")
PATTERN_TEMPLATE(aDOSServerNameTemplate, "^[^/\\\\]+")
PATTERN_TEMPLATE(aMacEntryTemplate, "^[^:]+")
PATTERN_TEMPLATE(aMacBasenameTemplate, "[^:]+$")
PATTERN_TEMPLATE(aMacIllegalTemplate, "[:]")
PATTERN_TEMPLATE(aUNIXEntryTemplate, "^[^/]+")
PATTERN_TEMPLATE(aUNIXBasenameTemplate, "[^/]+$")
PATTERN_TEMPLATE(aMIFEntryTemplate, "^[^<]+")
PATTERN_TEMPLATE(aMIFEscapedEntryTemplate, "^[^<]+")
PATTERN_TEMPLATE(aMIFEscCharTemplate, "\\\\.")
PATTERN_TEMPLATE(aMIFEscapedEscCharTemplate, "\\\\\\\\\\\\.")
PATTERN_TEMPLATE(aMIFEscapedHexCodeTemplate, "\\\\x[0-9a-fA-F][0-9a-fA-F] ")
PATTERN_TEMPLATE(aMIFToEscapeTemplate, "[\\\\>]")
PATTERN_TEMPLATE(aURLTypeTemplate, "^[^:/]+://")
PATTERN_TEMPLATE(aURLType2Template, "^[^:/]+:/")
PATTERN_TEMPLATE(aURLType3Template, "^[^:/]+:")
PATTERN_TEMPLATE(aURLEntryTemplate, "^[^/]*")
PATTERN_TEMPLATE(aURLColonPortTemplate, ":[0-9]*$")
PATTERN_TEMPLATE(aURLNumberNameTemplate, "#[^#]*$")
PATTERN_TEMPLATE(aURLCGIParametersTemplate, "\\?[^?]*$")
PATTERN_TEMPLATE(aURLPercentNumberTemplate, "%[0-9a-fA-F][0-9a-fA-F]")
PATTERN_TEMPLATE(aExtensionTemplate, "[^.]+$")
PATTERN_TEMPLATE(aURLProblemTemplate, "[%/?# \\\\\"&<>\\[\\]\\^`{|}~]")
PATTERN_TEMPLATE(aDOSDirectoryTemplate, "^" DOS_NAME_SET "+$")
PATTERN_TEMPLATE(aDOSFileTemplate, "^" DOS_NAME_SET "+\\." DOS_LOWER_NAME_SET "+$")
PATTERN_TEMPLATE(aDOSExtensionTemplate, DOS_NAME_SET "+$")

PATTERN_TEMPLATE(bNotWSTemplate, "[^\n\t ]+")
PATTERN_TEMPLATE(bNotColonTemplate, "[^:]+")
PATTERN_TEMPLATE(bNotSemicolonTemplate, "[^;]+")
PATTERN_TEMPLATE(bDOSEnvVarTemplate, "%[^%]+%|\\$[^$/:\\\\]+")
PATTERN_TEMPLATE(bMacEnvVarTemplate, "\\$[^$/:\\\\]+")
PATTERN_TEMPLATE(bUNIXEnvVarTemplate, "\\$[^$/:\\\\]+")
PATTERN_TEMPLATE(bWSTemplate, "[ \n\r\t]+")
PATTERN_TEMPLATE(bSingleWSTemplate, "[ \n\r\t]")
PATTERN_TEMPLATE(bNotEolTemplate, "[^\n\r]+")
PATTERN_TEMPLATE(bNotTabTemplate, "[^\t]+")
PATTERN_TEMPLATE(aBrenvikFileInfoTemplate, ":263\\\\\\[[0-9]+\"[^\"]*\"\\\\]")
PATTERN_TEMPLATE(bcDotAndExtensionTemplate, "\\.[^/.]*$")
PATTERN_TEMPLATE(bcAlphaNumericTemplate, "[a-zA-Z0-9]+")
PATTERN_TEMPLATE(bcIsIntTemplate, "^[+\\-]?[0-9]+$")
PATTERN_TEMPLATE(bcIsDecimalTemplate, "^[+\\-]?[0-9]*[.][0-9]+$")
PATTERN_TEMPLATE(aVDTAsXMLFileTemplate, "^[\\t \\r\\n]*<\\?xml .+[\\t \\r\\n]+.*<VDT")
PATTERN_TEMPLATE(aXMLFileTemplate, "^[\\t \\r\\n]*<\\?xml ")
