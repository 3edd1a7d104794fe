// macroeval parse [--le TEXT] [--fail NAME] TEXT: parses the text with a stand-in for the macro
// processor that evaluates nothing and records every macro handed to it, in the order they
// complete (a macro inside a parameter before the macro that holds it). With --fail it answers
// every macro of that name with the error "failed NAME". Prints the emitted text and a line
// feed, the result, the escaped message and the recorded macros.
#include <cstdio>
#include <vector>

#include "kinds.h"
#include "macroeval.h"
#include "vdtMacro.h"
#include "vdtMacroEvaluator.h"

namespace macroeval {
namespace {

class RecordingEvaluator : public vdtMacroEvaluator {
  public:
    explicit RecordingEvaluator(const bString& failing) : failing_(failing) {
        output_.fPush(text_);
    }

    void fHandleMacro(const vdtMacroRecord& macro, vdtMacroOutputStack&, bString& error) override {
        macros_.push_back(macro);
        if (failing_.length() != 0 && macro.aName() == failing_) {
            error = "failed " + failing_;
        }
    }
    vdtMacroOutputStack* fCurrentOutputStack() override { return &output_; }

    const bString& aText() const { return text_; }
    const std::vector<vdtMacroRecord>& aMacros() const { return macros_; }

  private:
    bString failing_;
    bString text_;
    vdtMacroOutputStack output_;
    std::vector<vdtMacroRecord> macros_;
};

void printMacro(const vdtMacroRecord& macro) {
    std::printf("%s %d %s\n", fKindWord(macro.aType()), static_cast<int>(macro.aID()),
                fEscaped(macro.aName().view()).c_str());
    for (std::size_t i = 0; i < macro.aParameters().entries(); ++i) {
        const auto* parameter = static_cast<const bString*>(macro.aParameters().at(i));
        std::printf("  param %s\n", fQuoted(parameter->view()).c_str());
    }
    for (std::size_t i = 0; i < macro.aExpressions().entries(); ++i) {
        const auto* expression = static_cast<const vdtExpression*>(macro.aExpressions().at(i));
        std::printf("  expr %d %d %s %s", static_cast<int>(expression->aMode()),
                    expression->aCount().aValue(), fQuoted(expression->aPattern().view()).c_str(),
                    fQuoted(expression->aReplacement().view()).c_str());
        if (expression->aPrefixGiven()) {
            std::printf(" %s", fQuoted(expression->aPrefix().view()).c_str());
        }
        std::printf("\n");
    }
}

}  // namespace

int runParse(const Invocation& invocation) {
    const bString lineEnding(invocation.fHas("--le") ? invocation.fLast("--le") : "\n");
    RecordingEvaluator evaluator(bString(invocation.fLast("--fail")));
    vdtMacro parser;
    bString message;
    const bool result =
        parser.fParseText(bString(invocation.fOperands()[0]), lineEnding, message, &evaluator);
    std::fwrite(evaluator.aText().data(), 1, evaluator.aText().length(), stdout);
    std::printf("\n--- result %s\n", result ? "true" : "false");
    std::printf("--- message\n%s\n", fEscaped(message.view()).c_str());
    std::printf("--- macros\n");
    for (const vdtMacroRecord& macro : evaluator.aMacros()) {
        printMacro(macro);
    }
    return kRan;
}

}  // namespace macroeval
