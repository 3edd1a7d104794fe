// vdtMacroTextCheck: the two checks of the template parser that the model runs on a style's
// macro texts and on style names. The parser lives in a folder the model may not use, so the
// model declares the checks here and holds one installed instance; the macro processor's
// start-up step installs the parser's before anything is validated.
#pragma once

#include "bString.h"

class vdtMacroTextCheck {
  public:
    virtual ~vdtMacroTextCheck() = default;

    // A check-only parse of a macro text: true unless a syntax error was found. `errorPosition`
    // becomes the byte offset of the syntax error from the start of the text (0 without one);
    // `message` is replaced by what the parse reports (a wrong parameter count appears there
    // without making the result false).
    virtual bool fValidateText(const bString& text, unsigned& errorPosition, bString& message) = 0;
    // A style name checked by the rules of macro names (letters, digits, underscore). On a
    // failure `errorPosition` is the offset of the bad byte and `message` explains it.
    virtual bool fValidateName(const bString& name, unsigned& errorPosition, bString& message) = 0;

    // Makes `check` the one the model uses from now on and gives the one it replaces. The check
    // is borrowed: it must stay until another replaces it; null removes it.
    static vdtMacroTextCheck* sfInstall(vdtMacroTextCheck* check);
    // The installed check. Asking before one is installed is a programming error: the program
    // stops with a message.
    static vdtMacroTextCheck& sfInstalled();

  private:
    static vdtMacroTextCheck* smInstalled;
};
