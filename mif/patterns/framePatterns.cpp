#include "framePatterns.h"

#include "bPatternTemplate.h"

// In these pattern texts \n and \t are a line feed and a tab character; a doubled backslash is
// one backslash of the expression, which escapes the character after it.
B_PATTERN_TEMPLATE(frameExtensionTemplate, "[^\\.]+$")
B_PATTERN_TEMPLATE(frameXRefLinkTagTemplate, "^[0-9]+")
B_PATTERN_TEMPLATE(frameFirstTokenTemplate, "[^ ]+")
B_PATTERN_TEMPLATE(frameRestOfTemplate, "[^ ].*")
B_PATTERN_TEMPLATE(frameJustObjectTypeTemplate, "[0-9]")
B_PATTERN_TEMPLATE(frameJustObjectIdTemplate, "[0-9A-Za-z]+")
B_PATTERN_TEMPLATE(frameJustTagTemplate, "[^:].*")
B_PATTERN_TEMPLATE(frameNotColonTemplate, "[^:]+")
B_PATTERN_TEMPLATE(frameWhiteSpaceTemplate, "[ \n\t]+")
B_PATTERN_TEMPLATE(frameNotNormalLineEndingTemplate, "[^\n]+")
B_PATTERN_TEMPLATE(frameOneSpaceTemplate, " ")
B_PATTERN_TEMPLATE(frameStartLineNoWhitespaceTemplate, "^[^ ]*")
B_PATTERN_TEMPLATE(frameStartLineWithWhitespaceTemplate, "^[^ ]* *")
B_PATTERN_TEMPLATE(frameMarkerCmdWithSpaceTemplate, "^[^ ]+ ")
B_PATTERN_TEMPLATE(frameMarkerFilenameWithColonTemplate, "^[a-zA-Z]:[^:]+:|^[^:]+:")
B_PATTERN_TEMPLATE(frameMarkerFilenameTemplate, "^[a-zA-Z]:[^:]+|^[^:]+")
B_PATTERN_TEMPLATE(frameMarkerObjectTypeWithSpaceTemplate, "^[0-9] ")
B_PATTERN_TEMPLATE(frameMarkerObjectIdTemplate, "^[0-9]+")
B_PATTERN_TEMPLATE(frameMarkerLinkNameTemplate, "[^ \t].*")
B_PATTERN_TEMPLATE(frameMifHexCharTemplate, "\\\\x[0-9a-f][0-9a-f] ")
B_PATTERN_TEMPLATE(frameMifEscapedCharTemplate, "\\\\.")
