// frameCharMapPass: what the character mapping of the engine's application object needs of the
// conversion pass that drives it. A template's character map gives a code point a mapping
// text, which is template macro text expanded by the pass while the pass's current character
// code names the character being mapped.
#pragma once

#include "bString.h"

class frameCharMapPass {
  public:
    virtual ~frameCharMapPass() = default;

    // Empties out and, when text is not empty, expands it as macro text into out. Errors stay
    // with the pass.
    virtual void fExpandCharSetMacros(const bString& text, bString& out) = 0;
    // The character code that macro expansion reads: each UTF-16 unit while it is mapped, 0
    // once a text is done.
    virtual void fSetCurrentCharCode(int code) = 0;
};
