/*
 * Expands macro text into an output stack, with fHandleMacro directing each parsed macro by its
 * kind to the sink in current_. Text that a macro yields goes through fSubProcessMacros to a child
 * processor one level deeper, which shares the tables and the root's work counters. The processor
 * that owns the tables fills them, logs errors and clears the counters after each text. Once the
 * root's work is marked stopped, further expansions are refused at every level until that text is
 * finished.
 */
#include "vdtMacroProcessor.h"

#include <algorithm>
#include <cstdint>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "bClassIds.h"
#include "project/vdtFileSet.h"
#include "styles/vdtStyleSet.h"
#include "tokens/vdtFSToken.h"
#include "vdtMacro.h"
#include "vdtMacroMessages.h"
#include "vdtMacroProcessorData.h"
#include "vdtSearchReplace.h"

namespace {

// The tables of known folders and texts of the last root processor of this thread, kept for the
// next root: every root fills the same names, and a value assigned over the last one's reuses
// its memory, where tables made afresh take memory for every key and value of every pass.
struct SpareKnownTables {
    std::unique_ptr<bHashbIntbFile> files;
    std::unique_ptr<bHashbIntbString> strings;
};
// Each thread has its own pair, so taking and returning the tables needs no lock.
thread_local SpareKnownTables spareKnown;

}  // namespace

vdtMacroProcessor::vdtMacroProcessor(vdtFileSet& project, vdtMacroProcessorData& data,
                                     bHashbStringbInt* recursionCounts, bHashbIntbFile* knownFiles,
                                     bHashbIntbString* knownStrings,
                                     bHashbStringbString* keyedListRecord)
    : vdtMacroProcessor(project, data, recursionCounts, knownFiles, knownStrings, keyedListRecord,
                        nullptr) {}

// Makes a root with tables of its own; the other processor's folder table is only passed on to
// fSetKnownFileMacros.
vdtMacroProcessor::vdtMacroProcessor(vdtFileSet& project, vdtMacroProcessorData& data,
                                     const vdtMacroProcessor& sameStep)
    : vdtMacroProcessor(project, data, nullptr, nullptr, nullptr, nullptr, sameStep.knownFiles_) {}

vdtMacroProcessor::vdtMacroProcessor(vdtFileSet& project, vdtMacroProcessorData& data,
                                     bHashbStringbInt* recursionCounts, bHashbIntbFile* knownFiles,
                                     bHashbIntbString* knownStrings,
                                     bHashbStringbString* keyedListRecord,
                                     bHashbIntbFile* sameStepFolders)
    : project_(project),
      data_(data),
      parser_(std::make_unique<vdtMacro>()),
      scratch_(std::make_unique<bString>()),
      private_(std::make_unique<vdtMacroOutputStack>()),
      recursionCounts_(recursionCounts),
      knownFiles_(knownFiles),
      knownStrings_(knownStrings),
      ownsTables_(recursionCounts == nullptr),
      keyedListRecord_(keyedListRecord) {
    // Ownership follows from recursionCounts alone, so a caller passes either all four tables or
    // none; with a mixture the destructor would delete a table it was lent or leave behind one
    // made here.
    if (recursionCounts_ == nullptr) {
        recursionCounts_ = new bHashbStringbInt;
    }
    if (knownFiles_ == nullptr) {
        // Releasing the spare empties its slot, so a second root alive on the same thread makes
        // new tables instead of sharing these.
        knownFiles_ = spareKnown.files ? spareKnown.files.release() : new bHashbIntbFile;
    }
    if (knownStrings_ == nullptr) {
        knownStrings_ = spareKnown.strings ? spareKnown.strings.release() : new bHashbIntbString;
    }
    if (keyedListRecord_ == nullptr) {
        keyedListRecord_ = new bHashbStringbString;
    }
    if (ownsTables_) {
        fSetKnownFileMacros(sameStepFolders);
        fSetKnownStringMacros();
    }
    // The scratch string stays at the bottom of the private stack for the processor's whole life;
    // fIterateExpression pushes its own string above it and pops it again.
    private_->fPush(*scratch_);
}

vdtMacroProcessor::~vdtMacroProcessor() {
    private_->fClear();
    // The child shares the tables: it goes first.
    child_.reset();
    if (ownsTables_) {
        delete recursionCounts_;
        // The reset deletes whatever table another root has put back in the meantime, so a thread
        // keeps at most one spare of each.
        spareKnown.files.reset(knownFiles_);
        spareKnown.strings.reset(knownStrings_);
        delete keyedListRecord_;
    }
}

void vdtMacroProcessor::fProcessMacros(const bString& text, vdtMacroOutputStack& output,
                                       bString& error) {
    if (text.length() == 0) {
        return;
    }
    current_ = &output;
    if (ownsTables_) {
        // Only the root counts input: the allowance of expansions grows with the text handed in
        // from outside, not with text that macros produce.
        fTakeInput(text.length());
    }
    const bString lineEnding = project_.Options().LineEndings();
    const bool parsed = parser_->fParseText(text, lineEnding, error, this);
    current_ = nullptr;
    if (ownsTables_) {
        fLogError(parsed, error);
        // The bounds hold for one expansion of the root's text; the next text starts afresh.
        work_ = Work{};
    }
}

void vdtMacroProcessor::fLogError(bool parsed, const bString& error) {
    if (error.length() == 0) {
        return;
    }
    bApp& app = bAppInfo();
    vdtFSToken category;
    bString style;
    data_.fMPDGetCurrentStyle(category, style);
    bString logged;
    if (style.length() != 0) {
        logged = app.fGenMessage(vdtMacroMsg::eInStyle, style);
    }
    logged += error;
    // The style line is part of the key, so the same error is logged once for each style in which
    // it occurs.
    if (!logged_.insert(logged.str()).second) {
        return;
    }
    // The number tells a message left by a completed parse from one that goes with a failed parse.
    app.fLogMsg(logged, bInt(parsed ? 1 : 2));
}

// Returns the processor for nested text, needed because this one's parser is still in the middle
// of its own text. The child is made on first use and kept, so each depth costs one processor
// however many macros expand there. Being given the tables makes it a non-owner: it neither fills
// nor frees them.
vdtMacroProcessor& vdtMacroProcessor::fSubMacroProcessor() {
    if (!child_) {
        child_ = std::make_unique<vdtMacroProcessor>(project_, data_, recursionCounts_, knownFiles_,
                                                     knownStrings_, keyedListRecord_);
        child_->root_ = root_;
        child_->level_ = level_ + 1;
    }
    return *child_;
}

void vdtMacroProcessor::fSubProcessMacros(const bString& text, bString& error) {
    if (text.length() == 0 || current_ == nullptr || !fAdmitExpansion(text, error)) {
        return;
    }
    // The child may overwrite the error, so an earlier message is put back afterwards and the
    // first cause is the one reported.
    const bString first = error;
    fSubMacroProcessor().fProcessMacros(text, *current_, error);
    if (first.length() != 0) {
        error = first;
    }
    // Only a string sink is measured against the byte bound here; spilling buffers and file
    // streams are not.
    const RWCollectable* sink = current_->fTop();
    if (sink != nullptr && sink->isA() == bClassId::bString) {
        fOutgrown(static_cast<const bString*>(sink)->length(), error);
    }
}

// Admits one nested expansion, testing the nesting depth, the number of expansions and the bytes
// in that order. The text is charged before it is expanded, and a refusal by any of the limits
// stops the root's whole expansion, not just this branch.
bool vdtMacroProcessor::fAdmitExpansion(const bString& text, bString& error) {
    Work& work = root_->work_;
    if (work.stopped) {
        return false;
    }
    // With a limit of 3, processors at levels 0 to 2 may expand nested text and one at level 3 may
    // not.
    if (level_ >= maxNesting) {
        fStopExpansion(vdtMacroMsg::eNestedTooDeep, maxNesting, error);
        return false;
    }
    if (!fAdmitWork(error)) {
        return false;
    }
    // Counted after the test in fAdmitWork: with a bound of 10, the tenth expansion passes at a
    // count of 9 and the eleventh is refused at 10.
    ++work.expansions;
    work.bytes += text.length();
    if (work.bytes > root_->bounds_.bytes) {
        fStopExpansion(vdtMacroMsg::eTooMuchText, root_->bounds_.bytes, error);
        return false;
    }
    return true;
}

// Tells whether more work may start, without charging anything; fAdmitExpansion does the counting.
// It also asks for a user's abort whenever the count reaches a multiple of expansionsPerAbortPoll.
bool vdtMacroProcessor::fAdmitWork(bString& error) {
    Work& work = root_->work_;
    if (work.stopped) {
        return false;
    }
    // Asked once at each count: a LOOP pass and the expansion it makes come to the same one.
    if (work.expansions != 0 && work.expansions % expansionsPerAbortPoll == 0 &&
        work.polledAt != work.expansions) {
        work.polledAt = work.expansions;
        // A stop the user asked for ends the expansion silently, as a cancelled conversion
        // ends; the conversion sees the request at its own next poll.
        if (bAppInfo().fUpdateAbort()) {
            work.stopped = true;
            return false;
        }
    }
    const std::uint64_t bound = fExpansionBound();
    if (work.expansions >= bound) {
        fStopExpansion(vdtMacroMsg::eTooManyExpansions, bound, error);
        return false;
    }
    return true;
}

void vdtMacroProcessor::fTakeInput(std::uint64_t length) {
    std::uint64_t& input = root_->work_.input;
    // The sum stays at the largest value instead of wrapping round, which would suddenly shrink
    // the allowance.
    input = length > UINT64_MAX - input ? UINT64_MAX : input + length;
}

// Computes a fixed allowance plus a share for each input byte: 1000 expansions and 2 per byte give
// 1200 for 100 bytes of input.
std::uint64_t vdtMacroProcessor::fExpansionBound() const {
    const WorkBounds& bounds = root_->bounds_;
    const std::uint64_t input = root_->work_.input;
    const std::uint64_t perByte = bounds.expansionsPerInputByte;
    // Dividing the room that is left detects an overflow without causing one, and the test for
    // zero protects the division.
    if (perByte != 0 && input > (UINT64_MAX - bounds.expansions) / perByte) {
        return UINT64_MAX;
    }
    return bounds.expansions + input * perByte;
}

// Charges a value of the given length to the same byte total that nested expansions use, or stops
// the expansion when it does not fit.
bool vdtMacroProcessor::fAdmitValue(std::uint64_t length, bString& error) {
    Work& work = root_->work_;
    if (work.stopped) {
        return false;
    }
    const std::uint64_t bound = root_->bounds_.bytes;
    // The clamp keeps the subtraction from wrapping below zero. With a bound of 100 and 70 bytes
    // used, a length of 30 is admitted and 31 is refused.
    if (length > bound - std::min(work.bytes, bound)) {
        fStopExpansion(vdtMacroMsg::eTooMuchText, bound, error);
        return false;
    }
    work.bytes += length;
    return true;
}

// Gives the largest length fAdmitValue would still accept, and charges nothing.
std::uint64_t vdtMacroProcessor::fRoomForValue() const {
    const Work& work = root_->work_;
    const std::uint64_t bound = root_->bounds_.bytes;
    return work.stopped || work.bytes >= bound ? 0 : bound - work.bytes;
}

// Measures one text by itself against the byte bound, without adding it to the running total. A
// length equal to the bound is still accepted.
bool vdtMacroProcessor::fOutgrown(std::uint64_t length, bString& error) {
    const std::uint64_t bound = root_->bounds_.bytes;
    if (length <= bound) {
        return false;
    }
    fStopExpansion(vdtMacroMsg::eTooMuchText, bound, error);
    return true;
}

void vdtMacroProcessor::fStopExpansion(unsigned message, std::uint64_t bound, bString& error) {
    // The flag is set on the root, where processors at every level look; an error already present
    // is kept as the first cause.
    root_->work_.stopped = true;
    if (error.length() == 0) {
        error = bAppInfo().fGenMessage(message, bString(std::to_string(bound)));
    }
}

// Runs one macro with current_ pointing at the output, or at the scratch string when expressions
// have to rewrite the value before it is written. The previous current_ is put back at the end.
void vdtMacroProcessor::fHandleMacro(const vdtMacroRecord& macro, vdtMacroOutputStack& output,
                                     bString& error) {
    vdtMacroOutputStack* const remembered = current_;
    current_ = &output;
    // Expressions on an action are the parser's error, not rewritten here.
    const bool rewrites =
        macro.aExpressions().entries() != 0 && macro.aType() != vdtMacroInfo::Action;
    if (rewrites) {
        *scratch_ = bString();
        current_ = private_.get();
    }
    switch (macro.aType()) {
        case vdtMacroInfo::Normal:
            fProcessMacro_Normal(macro, error);
            break;
        case vdtMacroInfo::If:
            fProcessMacro_If(macro, error);
            break;
        case vdtMacroInfo::Action:
            fProcessMacro_Action(macro, error);
            break;
    }
    // This must happen before the expressions run: an eIterate expression writes its expansions
    // straight to current_, which must not be the scratch string being rewritten.
    current_ = &output;
    if (rewrites) {
        fProcessMacro_Expressions(macro, *scratch_, error);
        output.fAppend(*scratch_);
        // The value the expressions rewrote was captured short: so is what it gave.
        if (private_->fTakeFailure()) {
            output.fNoteFailure();
        }
    }
    current_ = remembered;
}

void vdtMacroProcessor::fProcessMacro_Normal(const vdtMacroRecord& macro, bString& error) {
    if (macro.aParameters().entries() == 0) {
        fProcessMacro_Normal_NoParams(macro, error);
    } else {
        fProcessMacro_Normal_WithParams(macro, error);
    }
}

// Applies the expressions in order, each to the result of the one before. The extracting modes
// empty the text first, so no match gives an empty value; the replacing modes take the text back
// from the cursor, so no match leaves it as it was.
void vdtMacroProcessor::fProcessMacro_Expressions(const vdtMacroRecord& macro, bString& text,
                                                  bString& error) {
    const vdtSlistvdtExpression& expressions = macro.aExpressions();
    for (std::size_t at = 0; at < expressions.entries(); ++at) {
        const auto& expression = *static_cast<const vdtExpression*>(expressions.at(at));
        vdtSearchReplace cursor(expression, text);
        const int count = expression.aCount().aValue();
        switch (expression.aMode()) {
            case vdtExpression::eExtract: {
                text = bString();
                // With matches a, b and c, a count of 2 gives b, while a count of 0 or 4 equals no
                // k and gives an empty text.
                for (int k = 1; cursor.fFind(); ++k) {
                    if (k == count) {
                        cursor.fGetMatch(text);
                        break;
                    }
                    cursor.fAdvance();
                }
                break;
            }
            case vdtExpression::eExtractLast:
                text = bString();
                while (cursor.fFind()) {
                    cursor.fGetMatch(text);
                    cursor.fAdvance();
                }
                break;
            case vdtExpression::eReplace:
                for (int k = 1; cursor.fFind(); ++k) {
                    if (k == count) {
                        cursor.fReplace(expression.aReplacement());
                        break;
                    }
                    cursor.fAdvance();
                }
                cursor.fGetString(text);
                break;
            case vdtExpression::eReplaceLast: {
                int matches = 0;
                // Whether a match is the last shows only when the next search fails, so one pass
                // counts the matches and a second one replaces.
                for (; cursor.fFind(); cursor.fAdvance()) {
                    ++matches;
                }
                if (matches != 0) {
                    cursor.fReset();
                    // The search stands before the count test so that the loop ends with the
                    // cursor on the last match: of three matches, the first two are passed over
                    // and the third is found but not advanced past.
                    for (int k = 1; cursor.fFind() && k < matches; ++k) {
                        cursor.fAdvance();
                    }
                    cursor.fReplace(expression.aReplacement());
                }
                cursor.fGetString(text);
                break;
            }
            case vdtExpression::eReplaceAll: {
                // Every match may grow the text by the replacement: it is measured before it
                // is made.
                std::uint64_t length = text.length();
                while (cursor.fFind()) {
                    // A text of 10 bytes with a match of 3 and a replacement of 5 comes to 12. The
                    // match is part of the text, so the subtraction cannot go below zero.
                    length = length - cursor.aMatchLength() + expression.aReplacement().length();
                    if (fOutgrown(length, error)) {
                        break;
                    }
                    cursor.fReplace(expression.aReplacement());
                    cursor.fAdvance();
                }
                cursor.fGetString(text);
                break;
            }
            case vdtExpression::eIterate:
            case vdtExpression::eReplaceByMacro:
                fIterateExpression(expression, text, error);
                break;
        }
        // A stopped expansion leaves no half-rewritten text behind.
        if (root_->work_.stopped || fOutgrown(text.length(), error)) {
            text = bString();
            return;
        }
    }
}

// Expands the macro named by the expression once for each match. For eReplaceByMacro each
// expansion takes the place of its match in the text; for eIterate the expansions go directly to
// the current sink and the text ends up empty.
void vdtMacroProcessor::fIterateExpression(const vdtExpression& expression, bString& text,
                                           bString& error) {
    const bString& name = expression.aReplacement();
    if (!fRecursionProcessMacro(name)) {
        return;
    }
    bString macroText;
    fGetNamedMacroText(name, macroText);
    // An unknown macro, an empty one, or one at its recursion limit leaves the text unchanged in
    // both modes.
    if (macroText.length() == 0) {
        return;
    }
    const bool replacing = expression.aMode() == vdtExpression::eReplaceByMacro;
    vdtSearchReplace cursor(expression, text);
    if (!replacing) {
        text = bString();
    }
    const int ids[] = {vdtMacroInfo::eIterTotal, vdtMacroInfo::eIterNumber,
                       vdtMacroInfo::eIterMatch};
    // The known strings are shared by all levels, so the values of an enclosing iteration are
    // copied here and put back at the end; without that, the rest of the outer macro would see the
    // inner values.
    const bString saved[] = {fKnownString(ids[0]), fKnownString(ids[1]), fKnownString(ids[2])};
    int matches = 0;
    // The total has to be known before the first expansion, hence a counting pass and then a reset
    // of the cursor.
    for (; cursor.fFind(); cursor.fAdvance()) {
        ++matches;
    }
    fSetKnownString(vdtMacroInfo::eIterTotal, bString(std::to_string(matches)));
    fRecursionBeginProcessingMacro(name);
    // REPLACE collects each expansion in a string of its own, then puts it in the match's place.
    bString expansion;
    vdtMacroOutputStack* const remembered = current_;
    if (replacing) {
        private_->fPush(expansion);
        current_ = private_.get();
    }
    cursor.fReset();
    std::uint64_t length = text.length();
    for (int k = 1; cursor.fFind(); ++k) {
        bString match;
        cursor.fGetMatch(match);
        fSetKnownString(vdtMacroInfo::eIterNumber, bString(std::to_string(k)));
        fSetKnownString(vdtMacroInfo::eIterMatch, match);
        // Emptied in place, because the private stack points at this very string.
        expansion = bString();
        fSubProcessMacros(macroText, error);
        // Leaving by break rather than return lets the code below undo the push, the known strings
        // and the recursion count.
        if (root_->work_.stopped) {
            break;
        }
        if (replacing) {
            length = length - match.length() + expansion.length();
            if (fOutgrown(length, error)) {
                break;
            }
            cursor.fReplace(expansion);
        }
        cursor.fAdvance();
    }
    if (replacing) {
        cursor.fGetString(text);
        // The string is local, so it must be off the stack before this method returns.
        private_->fPop();
        current_ = remembered;
    }
    for (int at = 0; at < 3; ++at) {
        fSetKnownString(ids[at], saved[at]);
    }
    fRecursionEndProcessingMacro(name);
}

// Tells whether the macro may be entered once more: with a limit of 5, a count of 4 passes and 5
// does not. A name without an entry is not running at all.
bool vdtMacroProcessor::fRecursionProcessMacro(const bString& name) const {
    return !recursionCounts_->fLookup(name) || recursionCounts_->aValue().aValue() < maxRecursion;
}

// Every call needs a matching fRecursionEndProcessingMacro. The counts are shared with the child
// processors, so a macro that reaches itself through others is counted across levels.
void vdtMacroProcessor::fRecursionBeginProcessingMacro(const bString& name) {
    if (recursionCounts_->fLookup(name)) {
        bInt& count = recursionCounts_->aValue();
        count = bInt(count.aValue() + 1);
    } else {
        recursionCounts_->fInsert(name, bInt(1));
    }
}

void vdtMacroProcessor::fRecursionEndProcessingMacro(const bString& name) {
    if (!recursionCounts_->fLookup(name)) {
        return;
    }
    bInt& count = recursionCounts_->aValue();
    if (count.aValue() <= 1) {
        // The last exit removes the entry, so the table lists only macros being expanded.
        recursionCounts_->fDelete(name);
    } else {
        count = bInt(count.aValue() - 1);
    }
}

// Looks in the first style set only, at user macros before building blocks, so a user macro hides
// a building block of the same name. True means that the name exists, even when its text is empty.
bool vdtMacroProcessor::fGetNamedMacroText(const bString& name, bString& text) {
    text = bString();
    if (project_.StyleSets().aRows() == 0) {
        return false;
    }
    const vdtStyleSet& set = project_.StyleSets().Data().fAt(0);
    if (set.User().Hash().fLookup(name)) {
        data_.fMPDGetUserMacro(name, text);
        return true;
    }
    if (set.BuildingBlocks().Hash().fLookup(name)) {
        data_.fMPDGetBuildingBlock(name, text);
        return true;
    }
    return false;
}

// Expands a user macro or building block into the current sink. A name that is neither goes to
// fAppendSystemMacro, while an empty macro or one at its recursion limit writes nothing.
void vdtMacroProcessor::fProcessNamedMacro(const vdtMacroRecord& macro, bString& error) {
    const bString& name = macro.aName();
    bString text;
    if (!fGetNamedMacroText(name, text)) {
        fAppendSystemMacro(macro);
        return;
    }
    if (text.length() == 0 || !fRecursionProcessMacro(name)) {
        return;
    }
    // The count is raised around the expansion, so a macro that calls itself meets the limit
    // tested above instead of recurring without end.
    fRecursionBeginProcessingMacro(name);
    fSubProcessMacros(text, error);
    fRecursionEndProcessingMacro(name);
}
