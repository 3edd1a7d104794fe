#include "vdtMacro.h"

#include <string>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "frameApp.h"
#include "vdtExpression.h"
#include "vdtMacroEvaluator.h"
#include "vdtMacroInfo.h"
#include "vdtMacroMessages.h"

namespace {

// Macro names and style names: ASCII letters, digits and the underscore, whatever the locale.
bool isNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Mode words take no underscore.
bool isModeChar(char c) {
    return c != '_' && isNameChar(c);
}

bool isWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A byte that may lead a double-byte character.
bool isLeadByte(char c) {
    return static_cast<unsigned char>(c) >= 0x81;
}

// Whether an at sign can be the second byte of a character of the display encoding, in which
// template texts are written; the engine's application object knows it, and without one texts
// are ISO-8859-1.
bool atSignTrailsInDisplay() {
    return frameAppExists() && vdtMacro::sfAtSignTrails(frameAppInfo().aDisplayEncoding());
}

void trimTrailingWhitespace(bString& text) {
    std::size_t length = text.length();
    while (length != 0 && isWhitespace(text[length - 1])) {
        --length;
    }
    if (length != text.length()) {
        text.remove(length);
    }
}

// The conditional prefix of a name; a name of "IF_" alone is a value or an action.
bool isConditionalName(const bString& name) {
    return name.length() > 3 && name.view().starts_with("IF_");
}

}  // namespace

vdtMacro::vdtMacro() : info_(&vdtMacroInfo::sfMacroInfo()) {
    records_.push_back(std::make_unique<vdtMacroRecord>());
}

vdtMacro::~vdtMacro() = default;

bool vdtMacro::fParseText(const bString& text, const bString& lineEnding, bString& message,
                          vdtMacroEvaluator* evaluator) {
    fStart(text, evaluator);
    lineEnding_ = lineEnding;
    while (!error_ && !fAtEnd()) {
        fBaseState();
    }
    message = message_;
    evaluator_ = nullptr;
    return !error_;
}

bool vdtMacro::fValidateText(const bString& text, unsigned& errorOffset, bString& message) {
    checkOnly_ = true;
    const bool valid = fParseText(text, bString(), message, nullptr);
    checkOnly_ = false;
    errorOffset = errorOffset_;
    return valid;
}

bool vdtMacro::fValidateUsage(const bString& name, const bString& text, unsigned& errorOffset,
                              bString& message) {
    usageName_ = name;
    usageFound_ = false;
    const bool valid = fValidateText(text, errorOffset, message);
    usageName_ = bString();
    if (valid && !usageFound_) {
        message = bAppInfo().fGenMessage(vdtMacroMsg::eNotUsed, name);
        return false;
    }
    return valid;
}

bool vdtMacro::fValidateName(const bString& name, unsigned& errorOffset, bString& message) {
    fStart(name, nullptr);
    checkOnly_ = true;
    fMacroNameState(true);
    checkOnly_ = false;
    if (error_) {
        errorOffset = errorOffset_;
        message = message_;
        return false;
    }
    if (!fAtEnd()) {
        errorOffset = static_cast<unsigned>(pos_ - first_);
        message += bAppInfo().fLoadString(vdtMacroMsg::eNameCharacters);
        return false;
    }
    errorOffset = 0;
    if (name.length() == 0) {
        message += bAppInfo().fLoadString(vdtMacroMsg::eNameEmpty);
        return false;
    }
    return true;
}

void vdtMacro::fStart(const bString& text, vdtMacroEvaluator* evaluator) {
    evaluator_ = evaluator;
    atSignTrails_ = atSignTrailsInDisplay();
    error_ = false;
    raw_ = false;
    message_ = bString();
    errorOffset_ = 0;
    first_ = text.data();
    end_ = first_ + text.length();
    pos_ = first_;
    line_ = 1;
    lineStart_ = first_;
    capture_.fClear();
    level_ = 0;
}

bool vdtMacro::sfAtSignTrails(FTextEncodingT display) {
    return FMUIsA2ndByte(display, '@');
}

bool vdtMacro::fProtected() const {
    return atSignTrails_ && pos_ != first_ && isLeadByte(pos_[-1]);
}

// Of the special bytes only the at sign (0x40) can be the second byte of a double-byte
// character: the ideographic space of Shift-JIS is 0x81 0x40, and it must not start an action
// macro where the display encoding has such characters. None of the display encodings in use
// (ISO-8859-1, EUC-JP, EUC-KR, GB 2312, CNS-EUC) has, and there an accented letter or a
// multibyte character right before an at sign must not hide the action. No multibyte encoding has
// a dollar sign, comma or right parenthesis as a second byte, so those count after any byte.
bool vdtMacro::fAtSigil() const {
    return !fAtEnd() && (*pos_ == '$' || (*pos_ == '@' && !fProtected()));
}

bool vdtMacro::fAtParameterEnd() const {
    return !fAtEnd() && (*pos_ == ',' || *pos_ == ')');
}

void vdtMacro::fNewLine() {
    ++line_;
    lineStart_ = pos_;
}

const char* vdtMacro::fReplaceLineFeed(const char* run) {
    fEmit(run, pos_);
    ++pos_;
    fNewLine();
    fEmitLineEnding();
    return pos_;
}

void vdtMacro::fEmit(const char* from, const char* to) {
    if (checkOnly_ || raw_ || from == to) {
        return;
    }
    if (vdtMacroOutputStack* output = fOutput()) {
        output->fAppend(from, static_cast<unsigned>(to - from));
    }
}

vdtMacroOutputStack* vdtMacro::fOutput() {
    if (capture_.fEntries() != 0) {
        return &capture_;
    }
    return evaluator_ != nullptr ? evaluator_->fCurrentOutputStack() : nullptr;
}

void vdtMacro::fRecordError(unsigned id, const bString& argument) {
    error_ = true;
    errorOffset_ = static_cast<unsigned>(pos_ - first_);
    bApp& app = bAppInfo();
    const bString column = std::to_string(pos_ - lineStart_ + 1);
    message_ = app.fGenMessage(vdtMacroMsg::eSyntaxError, bString(std::to_string(line_)), column);
    message_ += app.fGenMessage(id, argument);
}

void vdtMacro::fRecordUnexpected(unsigned expectedItem) {
    // Copied first: the item's text and the message are both built in the application
    // object's one message buffer.
    const bString item = bAppInfo().fLoadString(expectedItem);
    fRecordError(vdtMacroMsg::eUnexpected, item);
}

void vdtMacro::fBaseState() {
    if (fAtSigil()) {
        fMacroState();
    } else if (*pos_ == ',' || *pos_ == ')') {
        // Only parameters end at these; at the top level they are text.
        fEmit(pos_, pos_ + 1);
        ++pos_;
    } else {
        fTextState();
    }
}

// Collects ordinary bytes into runs and emits each run whole.
void vdtMacro::fTextState() {
    const char* run = pos_;
    while (!fAtEnd() && !fAtSigil() && !fAtParameterEnd()) {
        const char c = *pos_;
        if (c == '\n') {
            run = fReplaceLineFeed(run);
        } else if (c == '\\') {
            fEmit(run, pos_);
            if (pos_ + 1 == end_) {
                fRecordError(vdtMacroMsg::eNothingToEscape);
                return;
            }
            ++pos_;
            if (*pos_ == '\n') {
                // A line continuation: neither byte is text.
                ++pos_;
                fNewLine();
                run = pos_;
            } else {
                // The escaped byte is ordinary, whatever it is.
                run = pos_;
                ++pos_;
            }
        } else {
            ++pos_;
        }
    }
    fEmit(run, pos_);
}

void vdtMacro::fMacroState() {
    if (level_ > maxNesting) {
        fRecordError(vdtMacroMsg::eNestedTooDeep, bString(std::to_string(maxNesting)));
        return;
    }
    vdtMacroRecord& macro = fCurrent();
    macro.aParameters().fClearAndDestroy();
    macro.aExpressions().fClearAndDestroy();
    macro.aType() = *pos_ == '$' ? vdtMacroInfo::Normal : vdtMacroInfo::Action;
    ++pos_;
    fMacroNameState(false);
    if (error_) {
        return;
    }
    if (isConditionalName(macro.aName())) {
        macro.aType() = vdtMacroInfo::If;
    }
    if (!fAtEnd() && *pos_ == '(') {
        fParametersState();
        if (error_) {
            return;
        }
    }
    if (!fAtEnd() && *pos_ == '[') {
        if (macro.aType() == vdtMacroInfo::Action) {
            fRecordError(vdtMacroMsg::eExpressionOnAction);
            return;
        }
        fExpressionsState();
        if (error_) {
            return;
        }
    }
    if (fAtEnd() || *pos_ != ';') {
        fRecordError(vdtMacroMsg::eNoSemicolon);
        return;
    }
    ++pos_;
    fHandleMacro();
}

void vdtMacro::fMacroNameState(bool validatingName) {
    const char* start = pos_;
    while (!fAtEnd() && isNameChar(*pos_)) {
        ++pos_;
    }
    if (fAtEnd() && !validatingName) {
        fRecordError(vdtMacroMsg::eNoSemicolon);
        return;
    }
    if (pos_ == start) {
        if (!fAtEnd()) {
            fRecordError(vdtMacroMsg::eNameMissing);
        }
        return;
    }
    vdtMacroRecord& macro = fCurrent();
    macro.aName() = bString(start, static_cast<std::size_t>(pos_ - start));
    macro.aID() = info_->fGetMacroID(macro.aName());
}

void vdtMacro::fParametersState() {
    ++pos_;
    while (!error_) {
        fOneParameterState();
        if (error_) {
            return;
        }
        // The parameter ended at an unprotected comma or right parenthesis.
        const bool more = *pos_ == ',';
        ++pos_;
        if (!more) {
            return;
        }
    }
}

void vdtMacro::fOneParameterState() {
    vdtMacroRecord& macro = fCurrent();
    bSlistbString& parameters = macro.aParameters();
    auto* parameter = new bString;
    parameters.fInsertReference(parameter);
    capture_.fPush(*parameter);
    fSkipWhitespace();

    // A raw parameter is read with the full grammar, so that its end is found and the macros in
    // it are checked, but nothing in it is emitted or evaluated: it keeps the bytes written.
    const bool rawHere =
        !checkOnly_ && !raw_ && info_->fDelayProcessing(macro, parameters.fEntries() - 1);
    const char* rawStart = pos_;
    if (rawHere) {
        raw_ = true;
    }

    while (!error_ && !fAtEnd() && !fAtParameterEnd()) {
        if (fAtSigil()) {
            fPushMacro();
            fMacroState();
            fPopMacro();
        } else {
            fTextState();
        }
    }
    if (rawHere) {
        raw_ = false;
    }
    capture_.fPop();
    if (error_) {
        return;
    }
    if (fAtEnd()) {
        fRecordError(vdtMacroMsg::eNoSemicolon);
        return;
    }
    if (rawHere) {
        *parameter = bString(rawStart, static_cast<std::size_t>(pos_ - rawStart));
    } else {
        trimTrailingWhitespace(*parameter);
    }
}

void vdtMacro::fExpressionsState() {
    while (!error_ && !fAtEnd()) {
        if (*pos_ == ';') {
            return;
        }
        if (*pos_ != '[') {
            fRecordUnexpected(vdtMacroMsg::eExpectExpressionOrEnd);
            return;
        }
        fOneExpressionState();
    }
    if (!error_) {
        fRecordError(vdtMacroMsg::eNoSemicolon);
    }
}

// [+"pattern"], [-"pattern"], or [PREFIX, "pattern"] and [ "pattern"] with an optional
// replacement and mode word: [... , "replacement"], [... , "replacement", MODE] or
// [... , MODE].
void vdtMacro::fOneExpressionState() {
    ++pos_;
    if (fAtEnd()) {
        fRecordError(vdtMacroMsg::eNoSemicolon);
        return;
    }
    bool shortForm = false;
    bool replacing = false;
    bool prefixGiven = false;
    bString prefix;
    if (*pos_ == '+' || *pos_ == '-') {
        shortForm = true;
        replacing = *pos_ == '-';
        ++pos_;
    } else if (*pos_ != '"') {
        // A prefix, read as one more parameter of the macro and taken back out of them.
        fOneParameterState();
        if (error_) {
            return;
        }
        if (*pos_ == ',') {
            bString* taken = nullptr;
            fCurrent().aParameters().fRemoveLast(taken);
            prefix = *taken;
            delete taken;
            prefixGiven = true;
            ++pos_;
            fSkipWhitespace();
        }
    }

    bString pattern;
    if (fAtEnd()) {
        fRecordError(vdtMacroMsg::eNoSemicolon);
        return;
    }
    if (*pos_ != '"') {
        fRecordUnexpected(vdtMacroMsg::eExpectQuote);
        return;
    }
    fQuotedTextState(pattern);
    if (error_) {
        return;
    }
    fSkipWhitespace();

    bString replacement;
    bString mode;
    if (fAtEnd()) {
        fRecordError(vdtMacroMsg::eNoSemicolon);
        return;
    }
    if (*pos_ != ']') {
        if (shortForm) {
            fRecordUnexpected(vdtMacroMsg::eExpectBracket);
            return;
        }
        if (*pos_ != ',') {
            fRecordUnexpected(vdtMacroMsg::eExpectComma);
            return;
        }
        ++pos_;
        fSkipWhitespace();
        bool modeFollows = true;
        if (!fAtEnd() && *pos_ == '"') {
            fQuotedTextState(replacement);
            if (error_) {
                return;
            }
            replacing = true;
            fSkipWhitespace();
            modeFollows = !fAtEnd() && *pos_ == ',';
            if (modeFollows) {
                ++pos_;
                fSkipWhitespace();
            }
        }
        if (modeFollows) {
            if (fAtEnd() || *pos_ == ']') {
                fRecordError(vdtMacroMsg::eNoSemicolon);
                return;
            }
            fActionState(mode);
        }
        if (fAtEnd()) {
            fRecordError(vdtMacroMsg::eNoSemicolon);
            return;
        }
        if (*pos_ != ']') {
            fRecordUnexpected(vdtMacroMsg::eExpectBracket);
            return;
        }
    }
    ++pos_;
    auto* expression = prefixGiven
                           ? new vdtExpression(prefix, replacing, pattern, replacement, mode)
                           : new vdtExpression(replacing, pattern, replacement, mode);
    fCurrent().aExpressions().fInsertReference(expression);
}

// The position is at the opening double quote; the closing one is consumed as well. Dollar and
// at signs, commas and parentheses are ordinary here; a backslash escapes only a double quote
// or a backslash and stays before anything else, so that pattern escapes such as "\." arrive.
void vdtMacro::fQuotedTextState(bString& into) {
    capture_.fPush(into);
    ++pos_;
    const char* run = pos_;
    while (!fAtEnd() && *pos_ != '"') {
        const char c = *pos_;
        if (c == '\n') {
            run = fReplaceLineFeed(run);
        } else if (c == '\\') {
            if (pos_ + 1 == end_) {
                fEmit(run, pos_);
                capture_.fPop();
                fRecordError(vdtMacroMsg::eNothingToEscape);
                return;
            }
            const char next = pos_[1];
            if (next == '"' || next == '\\') {
                fEmit(run, pos_);
                ++pos_;
                run = pos_;
                ++pos_;
            } else if (next == '\n') {
                // The backslash stays in the run.
                ++pos_;
                run = fReplaceLineFeed(run);
            } else {
                pos_ += 2;
            }
        } else {
            ++pos_;
        }
    }
    fEmit(run, pos_);
    capture_.fPop();
    if (fAtEnd()) {
        fRecordError(vdtMacroMsg::eUnclosedQuote);
        return;
    }
    ++pos_;
}

void vdtMacro::fActionState(bString& mode) {
    const char* start = pos_;
    while (!fAtEnd() && isModeChar(*pos_)) {
        ++pos_;
    }
    mode = bString(start, static_cast<std::size_t>(pos_ - start));
    fSkipWhitespace();
}

void vdtMacro::fSkipWhitespace() {
    while (!fAtEnd() && isWhitespace(*pos_)) {
        const bool lineFeed = *pos_ == '\n';
        ++pos_;
        if (lineFeed) {
            fNewLine();
        }
    }
}

void vdtMacro::fPushMacro() {
    ++level_;
    if (records_.size() <= level_) {
        records_.push_back(std::make_unique<vdtMacroRecord>());
    }
}

void vdtMacro::fPopMacro() {
    --level_;
}

// A complete macro, after its semicolon. One whose parameter count is wrong is skipped, with
// its message collected; the parse goes on.
void vdtMacro::fHandleMacro() {
    const vdtMacroRecord& macro = fCurrent();
    if (!info_->fIsValidMacro(macro, message_)) {
        return;
    }
    if (checkOnly_) {
        if (macro.aName() == usageName_) {
            usageFound_ = true;
        }
        return;
    }
    if (raw_ || evaluator_ == nullptr) {
        return;
    }
    vdtMacroOutputStack* output = fOutput();
    // A parameter captured short (a source that lost bytes) makes the macro's output short: the
    // failure goes where the output goes.
    if (output != nullptr && output != &capture_ && capture_.fTakeFailure()) {
        output->fNoteFailure();
    }
    vdtMacroOutputStack nowhere;
    bString error;
    evaluator_->fHandleMacro(macro, output != nullptr ? *output : nowhere, error);
    if (error.length() != 0) {
        error_ = true;
        message_ += error;
    }
}
