// What the parser's tests share: an application object whose message texts are short marks
// that show which message was built with which arguments, one with the English texts, and a
// stand-in for the macro
// processor that records every macro handed to it and writes "{NAME}" for each.
#pragma once

#include <string>
#include <vector>

#include "app/bpTextTableApp.h"
#include "vdtMacroEvaluator.h"
#include "vdtMacroMessages.h"

namespace parsertest {

// The mark of each message the parser reads; null for any other id.
constexpr const char* markOf(unsigned id) {
    struct Mark {
        unsigned id;
        const char* text;
    };
    constexpr Mark marks[] = {
        {5000, "NAMECHARS"}, {5001, "NAMEEMPTY"}, {5002, "UNUSED %s"}, {5003, "L%s C%s: "},
        {5004, "ESCAPE"},    {5006, "QUOTES"},    {5008, "SEMICOLON"}, {5009, "ACTIONEXPR"},
        {5011, "WANTED %s"}, {5012, "NONAME"},    {5013, "NESTED %s"}, {5015, "[;"},
        {5016, "\""},        {5017, "]"},         {5018, ","},
    };
    for (const Mark& mark : marks) {
        if (mark.id == id) {
            return mark.text;
        }
    }
    return nullptr;
}

class MarkApp : public bpTextTableApp {
  public:
    MarkApp() : bpTextTableApp("Test", "MacroParser", "1.0", markOf) {}
};

// Serves the parser's English texts.
class EnglishApp : public bpTextTableApp {
  public:
    EnglishApp() : bpTextTableApp("Test", "MacroParser", "1.0", vdtMacroMsg::sfEnglish) {}
};

// The text fIsValidMacro appends for a wrong parameter count.
inline std::string countMessage(const std::string& name) {
    return "Invalid macro '" + name + "' encountered.  Incorrect number of parameters encountered.";
}

// Writes "{NAME}" into the output it is given for every macro, and fails every macro named
// FAIL with the error "failed FAIL". Each macro is recorded as one line: the kind, the id and
// the name; the parameters joined by "|" in parentheses when there are any; then each
// expression in square brackets: mode, count, pattern and replacement, and the prefix when one
// was written.
class RecordingEvaluator : public vdtMacroEvaluator {
  public:
    RecordingEvaluator() { output_.fPush(text_); }

    void fHandleMacro(const vdtMacroRecord& macro, vdtMacroOutputStack& output,
                      bString& error) override {
        macros_.push_back(fDescribe(macro));
        output.fAppend(bString("{" + macro.aName().str() + "}"));
        if (macro.aName() == "FAIL") {
            error = "failed FAIL";
        }
    }
    vdtMacroOutputStack* fCurrentOutputStack() override { return hasOutput_ ? &output_ : nullptr; }

    static std::string fDescribe(const vdtMacroRecord& macro) {
        static const char* const kinds[] = {"?", "value", "if", "action"};
        std::string line = std::string(kinds[macro.aType()]) + " " +
                           std::to_string(static_cast<int>(macro.aID())) + " " +
                           macro.aName().str();
        const bSlistbString& parameters = macro.aParameters();
        for (std::size_t i = 0; i < parameters.entries(); ++i) {
            line += (i == 0 ? "(" : "|") + static_cast<const bString*>(parameters.at(i))->str();
        }
        if (parameters.entries() != 0) {
            line += ")";
        }
        const vdtSlistvdtExpression& expressions = macro.aExpressions();
        for (std::size_t i = 0; i < expressions.entries(); ++i) {
            const auto* e = static_cast<const vdtExpression*>(expressions.at(i));
            line += "[" + std::to_string(static_cast<int>(e->aMode())) + " " +
                    std::to_string(e->aCount().aValue()) + " " + e->aPattern().str() + " " +
                    e->aReplacement().str();
            if (e->aPrefixGiven()) {
                line += " " + e->aPrefix().str();
            }
            line += "]";
        }
        return line;
    }

    std::string text() const { return text_.str(); }
    const std::vector<std::string>& macros() const { return macros_; }
    // Leaves the evaluator without a current output stack.
    void fDropOutput() { hasOutput_ = false; }

  private:
    bString text_;
    vdtMacroOutputStack output_;
    bool hasOutput_ = true;
    std::vector<std::string> macros_;
};

}  // namespace parsertest
