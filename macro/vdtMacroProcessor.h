// vdtMacroProcessor: expands template text. The parser splits a text into literal text and
// macros; the processor evaluates each macro and appends its result to the top sink of the
// current output. Everything only the conversion knows it asks of its vdtMacroProcessorData.
//
// A processor is a root (it owns the tables of recursion counts, known folders, known strings
// and the keyed-list record) or a child sharing a root's tables. Every nested expansion (user
// macros, building blocks, branches, iterations) goes one level down through fSubProcessMacros,
// so the processor that is still evaluating the enclosing macro keeps its parser, scratch text
// and current output untouched.
//
// Errors: the parser's messages and the evaluation errors of nested expansions come back in the
// error text. A root logs, at the end of each fProcessMacros, the text the parse left (level 2
// when the parse failed, level 1 for parameter-count messages), each distinct text once per
// root; children never log.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "bString.h"
#include "bTypedContainers.h"
#include "files/bFileContainers.h"
#include "vdtMacroEvaluator.h"
#include "vdtMacroInfo.h"
#include "vdtMacroOutputStack.h"
#include "vdtMacroRecord.h"

class vdtExpression;
class vdtFileSet;
class vdtMacro;
class vdtMacroProcessorData;

class vdtMacroProcessor : public vdtMacroEvaluator {
  public:
    // Texts expanded through fSubProcessMacros lie one level deeper than the text that asked
    // for them; past this level nothing more is expanded, whatever names are involved, so a
    // template cannot exhaust the stack.
    static constexpr unsigned maxNesting = 256;
    // The bounds on the work of one expansion of a root's text. The guards on nesting hold the
    // depth, not the breadth: a macro whose text calls itself three times runs 3^16 times
    // within the guard of sixteen. Reaching a bound stops the expansion as the nesting cap
    // does.
    struct WorkBounds {
        // The texts expanded through fSubProcessMacros (and the passes of LOOP): this many, and
        // `expansionsPerInputByte` more for every byte of input the expansion takes in, since
        // legitimate work grows with its input (a table of contents over every entry).
        std::uint64_t expansions = 100000;
        // The bytes the expanded texts come to with the variable values read, and the length
        // of any text the expansion builds in memory (a string sink of its output, a macro's
        // result while its expressions rewrite it).
        std::uint64_t bytes = std::uint64_t{64} << 20;
        // Input is what reaches the expansion from outside the template: the root's own text,
        // imported files, the engine's style data and the elements its iterations walk. The
        // template's own texts (user macros, building blocks, LOOP counts) are no input, so a
        // runaway over a few bytes stops near `expansions`.
        std::uint64_t expansionsPerInputByte = 16;
    };
    // A user macro or building block expands at most this many times nested in itself; deeper
    // expansions produce nothing, silently.
    static constexpr int maxRecursion = 16;
    // A long expansion asks whether the user wants to stop once per this many expansions.
    static constexpr std::uint64_t expansionsPerAbortPoll = 1000;

    // A root when `recursionCounts` is null (every null table is created, and a root computes
    // the known values); a child when the four tables come from an existing root.
    vdtMacroProcessor(vdtFileSet& project, vdtMacroProcessorData& data,
                      bHashbStringbInt* recursionCounts = nullptr,
                      bHashbIntbFile* knownFiles = nullptr,
                      bHashbIntbString* knownStrings = nullptr,
                      bHashbStringbString* keyedListRecord = nullptr);
    // A root whose known folder values are assigned from `sameStep`'s, a root made in the same
    // step: nothing can have changed on disk in between, and the product folder's status is not
    // read again.
    vdtMacroProcessor(vdtFileSet& project, vdtMacroProcessorData& data,
                      const vdtMacroProcessor& sameStep);
    vdtMacroProcessor(const vdtMacroProcessor&) = delete;
    vdtMacroProcessor& operator=(const vdtMacroProcessor&) = delete;
    ~vdtMacroProcessor() override;

    // Expands the text into `output`; nothing for an empty text. `error` receives what the parse
    // reports (replacing what it held).
    void fProcessMacros(const bString& text, vdtMacroOutputStack& output, bString& error);
    // The child, created on first use with this processor's tables.
    vdtMacroProcessor& fSubMacroProcessor();
    // Expands the text one level down into the current output. When `error` already holds a
    // message it is kept (the text is still expanded): an iteration reports its first message.
    void fSubProcessMacros(const bString& text, bString& error);

    // vdtMacroEvaluator.
    void fHandleMacro(const vdtMacroRecord& macro, vdtMacroOutputStack& output,
                      bString& error) override;
    vdtMacroOutputStack* fCurrentOutputStack() override { return current_; }

    // The dispatch by kind.
    void fProcessMacro_Normal(const vdtMacroRecord& macro, bString& error);
    void fProcessMacro_Normal_NoParams(const vdtMacroRecord& macro, bString& error);
    void fProcessMacro_Normal_WithParams(const vdtMacroRecord& macro, bString& error);
    // A conditional: its test on the expanded operands, then the chosen raw text expanded one
    // level down; an unknown conditional expands nothing.
    void fProcessMacro_If(const vdtMacroRecord& macro, bString& error);
    // An action. The variable actions and SET_FILENAME run at once; every other action runs
    // only when the macro data allows it (DEBUGLOG only when it refuses). Actions append
    // nothing and report their failures in the log.
    void fProcessMacro_Action(const vdtMacroRecord& macro, bString& error);
    // Rewrites `text` by the macro's expressions, in written order.
    void fProcessMacro_Expressions(const vdtMacroRecord& macro, bString& text, bString& error);

    // The recursion guard, per name.
    bool fRecursionProcessMacro(const bString& name) const;
    void fRecursionBeginProcessingMacro(const bString& name);
    void fRecursionEndProcessingMacro(const bString& name);

    // The text of a user macro (else a building block) of the project's first style set, as the
    // macro data gives it. False, with the text empty, when the set has neither of the name.
    bool fGetNamedMacroText(const bString& name, bString& text);

    // Formats a file: with fewer than two formatting parameters from `first` (of `count`) its
    // absolute path; else by the form (basename, name, path, fullname, fullpath, relative to
    // the macro data's reference), rewritten in the path style (host, mif, html, unix, dos,
    // mac) and converted into the character set when one is given and the data can.
    void fExpandFileMacro(const bFile& file, unsigned first, unsigned count,
                          const bSlistbString& parameters, bString& result);
    // The file a path written in a path style names, relative to the output folder.
    void fMacroToFile(const bString& style, const bString& path, bFile& result);

    void fAppendKnownSystemFileMacro(const vdtMacroRecord& macro);
    void fAppendSystemFileMacro(const vdtMacroRecord& macro);
    void fAppendSystemMacro(const vdtMacroRecord& macro);
    void fAppendSystemMacroWithParams(const vdtMacroRecord& macro);

    // The functions. DATE and TIME with a format: its first byte as one conversion letter of
    // the conversion time (bTime::asString), the date and the time for an empty format.
    void fAppendTimeFormat(const vdtMacroRecord& macro);
    // The text read as strtol reads base 16, in decimal.
    void fAppendHexToDec(const vdtMacroRecord& macro);
    // The first n bytes of the text when n is below its length, else the whole text.
    void fAppendTrunc(const vdtMacroRecord& macro);
    // The text without its last n bytes when n is below its length, else nothing.
    void fAppendChop(const vdtMacroRecord& macro);
    // The application object's string of that number with its places empty.
    void fAppendResource(const vdtMacroRecord& macro);
    // MAKERELATIVE: a host file made relative to a host folder, written in the path style
    // (host by default) and converted into the character set as a file's name is.
    void fAppendMakeRelative(const vdtMacroRecord& macro);
    // GET_PAGE: the output file of the page with that project-wide number (from 1), formatted
    // by the parameters after the number; nothing for a number outside the project.
    void fAppendPage(const vdtMacroRecord& macro);
    // IMPORT and IMPORTANDEXPAND: the file at the host path below the output folder, its line
    // endings those of the project (IMPORT) or expanded one level down with every call of a
    // macro this template does not know, lone sign and backslash escaped (IMPORTANDEXPAND). A
    // missing file is logged at level 2. A file that imports itself stops at the nesting cap.
    void fAppendImport(const vdtMacroRecord& macro, bString& error);
    // The value form of EXECUTE: the command's standard output, the command run through the
    // shell in the output folder when the macro data allows it and no abort is asked for. An
    // output past the room left under the bound on bytes stops the expansion and appends
    // nothing; the command is ended once it has written one byte more than that room.
    void fAppendExecute(const vdtMacroRecord& macro, bString& error);

    // COPY, COPYIMAGE and MOVE of one file: fCopyFile, then for MOVE the source removed (also
    // when the mode skipped the copy); a failure is logged with both absolute paths.
    void fHandleCopyMoveFile(const vdtMacroRecord& macro, const bString& mode, const bFile& source,
                             const bFile& destination);
    // Copies a regular file by the mode: "overwrite" always, "if-newer" when the source is
    // later, "if-not-exists" when nothing stood at the destination. True when it copied or the
    // mode skipped the copy; false for a missing source or a folder at either end, for a
    // failed copy and for any other mode. Nothing is ever removed to make room.
    bool fCopyFile(const bString& mode, const bFile& source, const bFile& destination);

    // The template variables: the project's globals, counters, property dictionaries, lists and
    // keyed lists, and the attributes of output files. A macro that reads one appends its value
    // (false when the id names no reading macro); the values read count against the bound on
    // bytes, so a template cannot double a variable without limit. An action changes them.
    bool fAppendVariable(const vdtMacroRecord& macro, bString& error);
    void fRunVariableAction(const vdtMacroRecord& macro);

    // The iteration macros and the style properties (GET_STYLEPROP, the iterations over style
    // properties, styles, property dictionaries, lists, counts and keyed lists, and the engine's
    // iterators); false when the id names none of them.
    bool fProcessIteration(const vdtMacroRecord& macro, bString& error);

    // Refill the known tables from the application object, the project and the macro data; the
    // folder values are assigned from `sameStep` when given.
    void fSetKnownFileMacros(bHashbIntbFile* sameStep);
    void fSetKnownStringMacros();

    // The known string of an id (empty when the table lacks it), and its replacement.
    const bString& fKnownString(int id) const;
    void fSetKnownString(int id, const bString& text);

    // The bounds of the root this processor serves; the defaults until set.
    void fSetWorkBounds(const WorkBounds& bounds) { root_->bounds_ = bounds; }
    const WorkBounds& aWorkBounds() const { return root_->bounds_; }

    unsigned aLevel() const { return level_; }
    bool aOwnsTables() const { return ownsTables_; }

  private:
    vdtMacroProcessor(vdtFileSet& project, vdtMacroProcessorData& data,
                      bHashbStringbInt* recursionCounts, bHashbIntbFile* knownFiles,
                      bHashbIntbString* knownStrings, bHashbStringbString* keyedListRecord,
                      bHashbIntbFile* sameStepFolders);
    // The actions that the macro data must allow, one handler each; null for any other id.
    using ActionHandler = void (vdtMacroProcessor::*)(const vdtMacroRecord&, bString&);
    static ActionHandler sfAllowedAction(int id);
    void fActionAddTreeItem(const vdtMacroRecord& macro, bString& error);
    void fActionDeleteTreeItem(const vdtMacroRecord& macro, bString& error);
    void fActionExecute(const vdtMacroRecord& macro, bString& error);
    void fActionWrite(const vdtMacroRecord& macro, bString& error);
    void fActionWriteLog(const vdtMacroRecord& macro, bString& error);
    void fActionMakeImage(const vdtMacroRecord& macro, bString& error);
    void fActionCopyOrMove(const vdtMacroRecord& macro, bString& error);
    void fActionDelete(const vdtMacroRecord& macro, bString& error);
    // COPY, COPYIMAGE and MOVE of a folder: every file below it handled one by one; false when
    // the destination folder cannot be had.
    bool fCopyMoveFolder(const vdtMacroRecord& macro, bString mode, const bFile& source,
                         const bFile& destination);
    // Runs a template's command through the shell in the output folder and logs how it went;
    // with `output`, at most `limit` bytes of its standard output are collected there. Nothing
    // when an abort is asked for.
    void fRunCommand(const bString& command, bString* output, std::uint64_t limit);

    // Known-string ids with the values an iteration sets.
    using IterationValues = std::vector<std::pair<int, bString>>;
    struct StyleSelection;
    // The style a style-property macro selects by its parameters from `first` on.
    StyleSelection fSelectStyle(const vdtMacroRecord& macro, std::size_t first);
    // The properties of the selected style of the project's first style set; null when the
    // category lacks the style.
    bHashbStringbString* fStyleProperties(const StyleSelection& selection);
    // The iteration frame once the macro text and the collection are found: the guard entered
    // for `name`, the values of `ids` saved, `totals` set, then for each of `count` elements the
    // values `element` gives set and `text` expanded one level down; the saved values given back
    // and the guard left.
    void fIterate(const bString& name, const bString& text, std::span<const int> ids,
                  const IterationValues& totals, std::size_t count,
                  const std::function<void(std::size_t, IterationValues&)>& element,
                  bString& error);
    void fAppendStyleProp(const vdtMacroRecord& macro, bString& error);
    void fIterateStyleProps(const vdtMacroRecord& macro, bString& error);
    void fIterateStyleList(const vdtMacroRecord& macro, bString& error);
    void fIteratePropDictionary(const vdtMacroRecord& macro, bString& error);
    void fIterateList(const vdtMacroRecord& macro, bString& error);
    void fLoop(const vdtMacroRecord& macro, bString& error);
    void fIterateKeyedList(const vdtMacroRecord& macro, bString& error);
    void fIterateSystem(const vdtMacroRecord& macro, bString& error);

    // Rewrites host path text in a path style (lower case) and converts it into the character
    // set when one is given and the macro data can.
    void fWriteInPathStyle(const bString& style, const bString& charset, bString& text);
    // Escapes, in a text to be expanded, every lone "$" or "@", every backslash and every call
    // of a name that is neither built in nor a style of the project's first style set.
    void fEscapeForeignMacros(bString& text) const;
    // The file formatted by all the macro's parameters.
    void fAppendFormattedFile(const bFile& file, const vdtMacroRecord& macro);
    // A value of the engine appended by its class; its text counts as input.
    void fAppendEngineValue(const RWCollectable& value);
    // A user macro or building block of the first style set, else the engine's value.
    void fProcessNamedMacro(const vdtMacroRecord& macro, bString& error);
    // The ITER and REPLACE modes: one expansion of the named macro per match.
    void fIterateExpression(const vdtExpression& expression, bString& text, bString& error);
    // A root's logging of what a parse left in the error text.
    void fLogError(bool parsed, const bString& error);
    // Stops the root's expansion: nothing more expands until its fProcessMacros returns. The
    // message, filled with the bound, goes into `error` unless that holds one already.
    void fStopExpansion(unsigned message, std::uint64_t bound, bString& error);
    // Counts a text about to be expanded against the root's bounds; false (the expansion
    // stopped) when it may not run.
    bool fAdmitExpansion(const bString& text, bString& error);
    // Whether the root's expansion may go on with one more expansion (a text, or a LOOP pass,
    // which counts at least one): false once it has stopped; false, stopping it silently, when
    // the user asks to stop, which is polled every `expansionsPerAbortPoll` expansions; false,
    // stopping it with the bound's message, once the bound on expansions is reached.
    bool fAdmitWork(bString& error);
    // Bytes of input the root's expansion takes in: each raises its bound on expansions.
    void fTakeInput(std::uint64_t length);
    // The bound on expansions with the input taken in so far.
    std::uint64_t fExpansionBound() const;
    // Counts a variable's value about to be read against the bound on bytes; false (the
    // expansion stopped) when it may not be.
    bool fAdmitValue(std::uint64_t length, bString& error);
    // The bytes a value may still come to before the expansion stops; 0 once it has stopped.
    std::uint64_t fRoomForValue() const;
    // True when a text built in memory has grown past the bound on bytes, which stops the
    // expansion.
    bool fOutgrown(std::uint64_t length, bString& error);

    vdtFileSet& project_;
    vdtMacroProcessorData& data_;
    std::unique_ptr<vdtMacro> parser_;
    std::unique_ptr<bString> scratch_;
    std::unique_ptr<vdtMacroOutputStack> private_;
    bHashbStringbInt* recursionCounts_;
    bHashbIntbFile* knownFiles_;
    bHashbIntbString* knownStrings_;
    bool ownsTables_;
    std::unique_ptr<vdtMacroProcessor> child_;
    bHashbStringbString* keyedListRecord_;
    vdtMacroOutputStack* current_ = nullptr;

    // The root whose expansion this processor serves (itself for a root), and this processor's
    // nesting level below it.
    vdtMacroProcessor* root_ = this;
    unsigned level_ = 0;
    // A root's state for one expansion of its text, reset when its fProcessMacros returns: the
    // texts expanded below it and their bytes, the bytes of input taken in, the count of
    // expansions at which the user was last asked, and whether a bound or the user stopped it.
    // And the texts the root has logged.
    struct Work {
        std::uint64_t expansions = 0;
        std::uint64_t bytes = 0;
        std::uint64_t input = 0;
        std::uint64_t polledAt = 0;
        bool stopped = false;
    };
    Work work_;
    WorkBounds bounds_;
    std::set<std::string> logged_;
};
