#include "vdtMacroParserTextCheck.h"

#include "vdtMacro.h"

// A parser of its own for each check: a check may run while another parser is busy.
bool vdtMacroParserTextCheck::fValidateText(const bString& text, unsigned& errorPosition,
                                            bString& message) {
    vdtMacro parser;
    return parser.fValidateText(text, errorPosition, message);
}

bool vdtMacroParserTextCheck::fValidateName(const bString& name, unsigned& errorPosition,
                                            bString& message) {
    vdtMacro parser;
    return parser.fValidateName(name, errorPosition, message);
}
