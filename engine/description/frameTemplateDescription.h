// frameTemplateDescription: a template written as a few lines of text, for the engine's tests,
// the tools and the benchmarks. It fills a new project's style set 0 (styles, scripts, building
// blocks, user macros), appends character-map sets, and keeps the project options and the
// defaults row's style mappings until fApply puts them in force, so that a caller can override
// an option first.
//
// One statement per line; blank lines and lines whose first non-blank is "#" are skipped, and
// leading blanks do not matter. A VALUE is the rest of the line after one blank, with \n, \r,
// \t, \\ and \xHH decoded; any other backslash stays as written.
//   style CATEGORY NAME        CATEGORY: paragraph, character, marker, page, table, graphic;
//                              adds the style (or finds it) and makes it current
//   Macro|Open|Close|OpenPad|ClosePad|Title|Row|Cell|Notes|StyleData_1 VALUE
//   Options N | Level N        decimal or 0x, on the current style
//   prop NAME VALUE            a property of the current style
//   script NAME                one of the four scripts becomes current
//   block NAME VALUE | user NAME VALUE
//   charmap NAME CHARSET [unicode]   appends a set and makes it current
//   max normal|symbolic N
//   entry normal|symbolic|normalpass|symbolicpass KEY VALUE   KEY decoded, up to its first blank;
//                              a Unicode set reads only its normal table (special characters
//                              by their \uXXXX keys), so a symbolic entry there is an error
//   map CATEGORY SOURCE=STYLE  CATEGORY as for style but page and graphic, or font
//   option NAME VALUE          LineEndings, UseDOSFileInfo, UsesElementsForParagraphs,
//                              MaxBuffer, GenerationList (blank-separated token names or
//                              numbers), CopyImagesToOutput, CopyFilesExtensions
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "bString.h"

class vdtCharMapSet;
class vdtCharMapSet_Entry;
class vdtFileSet;
class vdtStyle_Data;

class frameTemplateDescription {
  public:
    frameTemplateDescription() = default;

    // Reads the text into the project, whose members are built. `name` stands for the
    // description in errors: a malformed line gives false and "NAME:LINE: TEXT", and the
    // statements before it stay applied.
    bool fRead(const std::string& text, const std::string& name, vdtFileSet& project,
               bString& error);
    // The same for a file; one that cannot be read gives "PATH: cannot be read".
    bool fReadFile(const std::string& path, vdtFileSet& project, bString& error);
    // Sets an option as an `option` statement does, replacing an earlier setting; false with
    // the reason for an unknown name or a malformed value.
    bool fSetOption(const std::string& name, const std::string& value, bString& error);
    // Puts the options into the project and the mappings into its defaults row (row 0), in the
    // order they were first given. Call before documents are added, so that they copy row 0.
    void fApply(vdtFileSet& project) const;

    // The options in force, as given (values decoded).
    const std::vector<std::pair<std::string, std::string>>& aOptions() const { return options_; }

  private:
    struct Mapping {
        int category = 0;
        std::string source;
        std::string style;
    };
    struct Statement;
    struct Line;

    bool fStatement(Line& line, vdtFileSet& project, std::string& error);
    bool fStyle(Line& line, vdtFileSet& project, std::string& error);
    bool fScript(Line& line, vdtFileSet& project, std::string& error);
    bool fText(Line& line, vdtFileSet& project, std::string& error);
    bool fNumber(Line& line, vdtFileSet& project, std::string& error);
    bool fProp(Line& line, vdtFileSet& project, std::string& error);
    bool fNamedMacro(Line& line, vdtFileSet& project, std::string& error);
    bool fCharMap(Line& line, vdtFileSet& project, std::string& error);
    bool fMax(Line& line, vdtFileSet& project, std::string& error);
    bool fEntry(Line& line, vdtFileSet& project, std::string& error);
    bool fMap(Line& line, vdtFileSet& project, std::string& error);
    bool fOption(Line& line, vdtFileSet& project, std::string& error);
    // Whether the table's rows are in order; found once for each table a read adds entries to.
    bool fInOrder(const vdtCharMapSet_Entry& table);

    vdtStyle_Data* current_ = nullptr;
    vdtCharMapSet* charMap_ = nullptr;
    std::vector<vdtCharMapSet*> unicodeSets_;
    // The tables that this read has found in order or not. A table is changed during a read only
    // by its entries, which keep it as it was found.
    std::vector<std::pair<const vdtCharMapSet_Entry*, bool>> inOrder_;
    std::vector<std::pair<std::string, std::string>> options_;
    std::vector<Mapping> mappings_;
};
