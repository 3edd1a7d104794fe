// vdtMacroInfo: the one registry of the template language's built-in macros. For every built-in
// name it knows the macro's kind, id and accepted number of parameters, and which parameters
// are kept raw (written text, expanded later by the macro itself) instead of being expanded
// before the macro runs. One table exists for the life of the process; it is read-only once
// built.
#pragma once

#include <vector>

#include "bString.h"
#include "vdtHashbStringvdtMacroInfoRec.h"
#include "vdtMacroNames.h"

class vdtMacroRecord;

class vdtMacroInfo {
  public:
    // How a macro was written: a dollar sign and the name (a value), a name beginning with
    // "IF_" (a conditional), or an at sign and the name (an action). Each kind has its own
    // name table.
    enum MacroInfoType { Normal = 1, If = 2, Action = 3 };

    // The id of a built-in macro, or eNoMacro for a name no table holds (for a value macro: a
    // user macro or a building block).
    enum MacroID : int {
        eNoMacro = -1,
#define VDT_MACRO_ID(id, Member, text) e##Member = id,
        VDT_BUILTIN_MACROS(VDT_MACRO_ID)
#undef VDT_MACRO_ID
    };

    // The name of each built-in macro, so that code names a macro without repeating its text.
#define VDT_MACRO_NAME(id, Member, text) static constexpr char Member[] = text;
    VDT_BUILTIN_MACROS(VDT_MACRO_NAME)
#undef VDT_MACRO_NAME

    // The highest id of a built-in macro.
    static constexpr int lastMacroID = eCreate_Index_KeyedLists;
    // The maximum parameter count of a macro that takes any number.
    static constexpr int any = vdtMacroInfoRec::any;

    // The process's table, set by the first call of sfMacroInfo. Never replaced or destroyed.
    static vdtMacroInfo* smpMacroInfo;
    // The process's table, created on first use: start-up creates it, and so does whatever
    // parses before start-up has run (tests, tools).
    static vdtMacroInfo& sfMacroInfo();

    // Three tables filled with every built-in macro.
    vdtMacroInfo();
    vdtMacroInfo(const vdtMacroInfo&) = delete;
    vdtMacroInfo& operator=(const vdtMacroInfo&) = delete;
    virtual ~vdtMacroInfo() = default;

    // Registers every built-in macro, EXECUTE both as an action and as a value.
    void fInitMacroInfo();
    // Adds the name to the table of its kind unless that table holds it already: the first
    // registration of a name in a kind wins. A kind outside the three is ignored.
    void fAddMacro(const char* name, MacroInfoType kind, MacroID id, int minimum, int maximum);

    // The id of the first table holding the name, in the order value, conditional, action;
    // eNoMacro when none does. The kind a macro was written with plays no part, and the
    // comparison is exact.
    MacroID fGetMacroID(const bString& name) const;
    // Whether any table holds the name.
    bool fIsSystemMacro(const bString& name) const;
    // Checks the number of parameters against the table of the macro's kind. A name that table
    // lacks takes any number as a value macro (a user macro or a building block) and none as a
    // conditional or an action. When the count is wrong, appends "Invalid macro 'NAME'
    // encountered.  Incorrect number of parameters encountered." to `message` and returns
    // false.
    bool fIsValidMacro(const vdtMacroRecord& macro, bString& message) const;
    // Whether the parameter at `index` (from 0) is kept raw: every parameter of COMMENT, the
    // then- and else-texts of a conditional, nothing of any other macro.
    bool fDelayProcessing(const vdtMacroRecord& macro, unsigned index) const;

    // The name table of a kind; an empty one for a kind outside the three.
    const vdtHashbStringvdtMacroInfoRec& aTable(MacroInfoType kind) const;
    // The entries of a kind's table in id order (names in byte order within an id).
    std::vector<const vdtMacroInfoRec*> fEntriesByID(MacroInfoType kind) const;

  private:
    vdtHashbStringvdtMacroInfoRec* fTableOf(MacroInfoType kind);
    const vdtHashbStringvdtMacroInfoRec* fTableOf(MacroInfoType kind) const;

    // Value, conditional and action macros, in that order.
    vdtHashbStringvdtMacroInfoRec tables_[3];
};
