// vdtMacroEvaluator: what the template parser needs of the macro processor that runs it. The
// parser splits a text into literal text and complete macros; it evaluates nothing itself, but
// hands every valid macro here and sends literal text to the processor's current output.
#pragma once

#include "bString.h"
#include "vdtMacroOutputStack.h"
#include "vdtMacroRecord.h"

class vdtMacroEvaluator {
  public:
    virtual ~vdtMacroEvaluator() = default;

    // Evaluates one complete macro into the top sink of `output`: the stack that captures the
    // parameter the macro stands in, or the current output. A non-empty `error` afterwards (it
    // comes in empty) means the evaluation failed; the parse then ends with that text. The
    // record belongs to the parser and is reused for the next macro.
    virtual void fHandleMacro(const vdtMacroRecord& macro, vdtMacroOutputStack& output,
                              bString& error) = 0;

    // The stack that literal text outside parameters goes to, and the output of a macro that
    // stands outside parameters; null when there is none (such text and output are dropped).
    virtual vdtMacroOutputStack* fCurrentOutputStack() = 0;
};
