// Template text from a template file: the input is one macro text. Parsing it with a processor
// stand-in, checking it, checking it as a style name and checking a macro's use must end,
// never crash, stay within the text and report an error offset inside it.
#include <cstddef>
#include <cstdint>

#include "app/bpTextTableApp.h"
#include "vdtMacro.h"
#include "vdtMacroEvaluator.h"

namespace {

// Every message has two places, so that building each one exercises the filling.
const char* twoPlaces(unsigned) {
    return "%s:%s\n";
}

// Writes each macro's name where it is told, and fails every macro named FAIL.
class Evaluator : public vdtMacroEvaluator {
  public:
    Evaluator() { output_.fPush(text_); }
    void fHandleMacro(const vdtMacroRecord& macro, vdtMacroOutputStack& output,
                      bString& error) override {
        output.fAppend(macro.aName());
        if (macro.aName() == "FAIL") {
            error = "failed";
        }
    }
    vdtMacroOutputStack* fCurrentOutputStack() override { return &output_; }

  private:
    bString text_;
    vdtMacroOutputStack output_;
};

void checkOffset(unsigned offset, std::size_t size) {
    if (offset > size) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bpTextTableApp app("Test", "Fuzz", "1.0", twoPlaces);
    const bString text(reinterpret_cast<const char*>(data), size);
    vdtMacro parser;
    Evaluator evaluator;
    bString message;
    parser.fParseText(text, bString("\r\n"), message, &evaluator);

    unsigned offset = 0;
    parser.fValidateText(text, offset, message);
    checkOffset(offset, size);
    parser.fValidateName(text, offset, message);
    checkOffset(offset, size);
    parser.fValidateUsage(bString("X"), text, offset, message);
    checkOffset(offset, size);
    return 0;
}
