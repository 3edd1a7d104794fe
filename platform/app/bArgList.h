// bArgList: command lines. The static splitter turns a line into words, honouring double
// quotes; the class itself parses an argument vector against a table of options.
#pragma once

#include "bString.h"
#include "bTypedContainers.h"

// One option of a table; a table ends with a record whose option name is null.
struct bpArgListItem {
    const char* option;    // with its leading "-"
    const char* argument;  // the argument's name, or null for an option without one
    const char* description;
    bool required;
};

class bArgList : public bHashbStringbString {
  public:
    bArgList(int argc, const char** argv, const bpArgListItem* items, const bString& description);
    // The line's words stand for the argument vector, the first word being the program name.
    bArgList(const bString& line, const bpArgListItem* items, const bString& description);
    bArgList(const bArgList&) = delete;
    bArgList& operator=(const bArgList&) = delete;

    // Appends the words of `line` to `words` (which is not emptied first). Words are separated
    // by blanks, TABs, line feeds and carriage returns; a word that begins with a double quote
    // runs to the next one, separators included, and the quotes are dropped; there is no escape
    // character. On failure a message is appended to `error`, the words found before it stay,
    // and the result is false.
    static bool fParseStringIntoSlist(const bString& line, bSlistbString& words, bString& error);

    // Clears options and arguments and parses the vector; the messages accumulate in
    // aParseError().
    bool fParseCommand(int argc, const char** argv);
    bool fGetOption(const bString& name, bString& value) const;
    // The value of the option, or null when it was not given.
    const bString* findValue(const bString& name) const;
    // The usage summary on standard error.
    void usage() const;

    bool aParseFailed() const { return failed_; }
    const bString& aParseError() const { return error_; }
    const bString& aProgramName() const { return program_; }
    const bSlistbString& aArguments() const { return arguments_; }

  private:
    void fRegister(const bpArgListItem* items);

    const bpArgListItem* items_ = nullptr;
    bString error_;
    bool failed_ = false;
    bString program_;
    bString description_;
    bSlistbString arguments_;
    bSetbString withArgument_;
    bSetbString names_;
    bSetbString required_;
};
