// vdtMacroParserTextCheck: the model's text check answered by the template parser, which the
// macro processor's start-up step installs.
#pragma once

#include "styles/vdtMacroTextCheck.h"

class vdtMacroParserTextCheck : public vdtMacroTextCheck {
  public:
    // vdtMacro::fValidateText with the same arguments and result.
    bool fValidateText(const bString& text, unsigned& errorPosition, bString& message) override;
    // vdtMacro::fValidateName with the same arguments and result.
    bool fValidateName(const bString& name, unsigned& errorPosition, bString& message) override;
};
