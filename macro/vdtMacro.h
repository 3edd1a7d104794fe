// vdtMacro: the parser of the template macro language. It makes one pass over the bytes of a
// text: literal text goes to an output stack, every complete macro is checked against the
// macro table and handed to an evaluator (the macro processor), which writes its result into
// the same output. The same machine runs in a check-only mode, without an evaluator, for the
// validation of a style's texts and names.
//
// The language: a dollar sign and a name is a value macro, an at sign and a name an action, a
// name longer than three characters beginning with "IF_" a conditional (whichever sigil); each
// is followed, without blanks, by optional parameters in parentheses, optional expressions in
// square brackets and a required semicolon. A backslash escapes the byte after it; a line feed
// of literal text becomes the line-ending text. Where the display encoding has characters whose
// second byte is an at sign, a byte of 0x81 or more (a lead byte) before an at sign makes it
// ordinary; with the display encodings in use an at sign always starts an action.
//
// A parser serves one parse at a time and is reused from text to text; a text expanded while
// another one is being parsed needs a parser of its own. It never logs: syntax errors and
// evaluation errors come back in the message.
#pragma once

#include <memory>
#include <vector>

#include "FMUEncoding.h"
#include "bString.h"
#include "vdtMacroOutputStack.h"
#include "vdtMacroRecord.h"

class vdtMacroEvaluator;
class vdtMacroInfo;

class vdtMacro {
  public:
    // Macros inside a parameter or a prefix of another lie one level deeper than it; the macros
    // of the text itself are level 0. A deeper macro is a syntax error: macros inside
    // parameters are read by recursion, which must not exhaust the stack.
    static constexpr unsigned maxNesting = 256;

    vdtMacro();
    vdtMacro(const vdtMacro&) = delete;
    vdtMacro& operator=(const vdtMacro&) = delete;
    virtual ~vdtMacro();

    // Parses the whole text, sending literal text (each line feed replaced by `lineEnding`) to
    // the evaluator's current output and every valid macro to the evaluator. `message` is
    // replaced by what the parse reports: parameter-count messages (the macro is skipped and
    // the parse goes on), a syntax error or an evaluation error (either ends the parse), or the
    // empty text. True unless a syntax or evaluation error ended the parse. With no evaluator
    // nothing is emitted or evaluated. The text must stay unchanged until the call returns: the
    // parser reads it in place.
    bool fParseText(const bString& text, const bString& lineEnding, bString& message,
                    vdtMacroEvaluator* evaluator);
    // A check-only parse: true unless a syntax error was found; `errorOffset` is the byte offset
    // of the syntax error from the start of the text (0 without one). Parameter-count messages
    // appear in `message` without making the result false.
    bool fValidateText(const bString& text, unsigned& errorOffset, bString& message);
    // Checks a style name by the rules of macro names (letters A-Z and a-z, digits, underscore,
    // in any order). A name that does not begin with a name character replaces `message` with
    // the syntax error; a later bad byte or an empty name appends its message. `errorOffset` is
    // the offset of the bad byte (0 on success and for an empty name).
    bool fValidateName(const bString& name, unsigned& errorOffset, bString& message);
    // fValidateText, which also fails when no valid macro of exactly that name occurs in the
    // text: `message` is then replaced by "Warning: NAME was not used.".
    bool fValidateUsage(const bString& name, const bString& text, unsigned& errorOffset,
                        bString& message);

    // Whether an at sign (0x40) can be the second byte of a character of the display encoding,
    // so that one after a lead byte is text and no action.
    static bool sfAtSignTrails(FTextEncodingT display);

  private:
    // Resets the per-parse state for the text; the evaluator may be null.
    void fStart(const bString& text, vdtMacroEvaluator* evaluator);

    // The states, one per construct. Each stops as soon as the error flag is set.
    void fBaseState();
    void fTextState();
    void fMacroState();
    void fMacroNameState(bool validatingName);
    void fParametersState();
    void fOneParameterState();
    void fExpressionsState();
    void fOneExpressionState();
    // Reads quoted text into `into`, the position at its opening double quote.
    void fQuotedTextState(bString& into);
    // The mode word after an expression's pattern or replacement.
    void fActionState(bString& mode);
    void fSkipWhitespace();
    void fHandleMacro();

    // A new, deeper current record for a macro inside a parameter; and back to the enclosing
    // one. The records of every level are kept for reuse.
    void fPushMacro();
    void fPopMacro();
    vdtMacroRecord& fCurrent() { return *records_[level_]; }

    bool fAtEnd() const { return pos_ == end_; }
    // Whether the at sign at the position may be the second byte of a double-byte character.
    bool fProtected() const;
    // A dollar sign, or an at sign that is no second byte, at the position.
    bool fAtSigil() const;
    // A comma or right parenthesis at the position.
    bool fAtParameterEnd() const;
    // Counts the line feed just consumed.
    void fNewLine();

    // Where text and a macro's output go now: the capture of the parameter, pattern or
    // replacement being read, else the evaluator's current output; null for neither.
    vdtMacroOutputStack* fOutput();
    // Sends literal bytes where text goes now (see fParseText).
    void fEmit(const char* from, const char* to);
    void fEmitLineEnding() { fEmit(lineEnding_.data(), lineEnding_.data() + lineEnding_.length()); }
    // At a line feed: emits the pending run that starts at `run`, consumes and counts the line
    // feed and emits the line-ending text in its place; gives where the next run starts.
    const char* fReplaceLineFeed(const char* run);

    // Records a syntax error at the position (the byte that shows it, not consumed): the error
    // flag, the offset and message 5003 with the line and column, followed by the message of
    // `id`, filled with `argument`.
    void fRecordError(unsigned id, const bString& argument = bString::nullString());
    // A syntax error "unexpected character" naming the expected item.
    void fRecordUnexpected(unsigned expectedItem);

    vdtMacroEvaluator* evaluator_ = nullptr;
    bool error_ = false;
    bool checkOnly_ = false;
    bool raw_ = false;
    // Whether the display encoding of this parse has characters whose second byte is an at
    // sign.
    bool atSignTrails_ = false;

    const char* first_ = nullptr;
    const char* end_ = nullptr;
    const char* pos_ = nullptr;
    unsigned line_ = 1;
    const char* lineStart_ = nullptr;

    bString message_;
    unsigned errorOffset_ = 0;
    bString lineEnding_;
    bString usageName_;
    bool usageFound_ = false;

    // Receives every byte of the parameter, pattern or replacement being read; literal text
    // goes to its top sink while it is not empty. The sinks are the parser's own strings.
    vdtMacroOutputStack capture_;
    // The current record is records_[level_]; those below it are the enclosing macros' records,
    // saved while a macro inside one of their parameters is read.
    std::vector<std::unique_ptr<vdtMacroRecord>> records_;
    unsigned level_ = 0;
    const vdtMacroInfo* info_;
};
