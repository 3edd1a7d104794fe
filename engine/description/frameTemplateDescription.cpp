/*
 * Turns a line-based text into changes to a project: styles, script texts, building blocks,
 * character maps, mappings and options. fRead cuts the text into lines, and fStatement picks a
 * handler by the first word. Style and character-map lines write into the project at once, through
 * two cursors, current_ and charMap_, that an earlier `style`, `script` or `charmap` line must
 * have set. Option and map lines are checked and only stored, in options_ and mappings_, and reach
 * a project when fApply runs, so a caller has to call fApply after the reads. An error ends the
 * read at that line, and what earlier lines wrote or stored stays.
 */
#include "frameTemplateDescription.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

#include "bcHexDigit.h"
#include "charmaps/vdtCharMapSet.h"
#include "frameMifSpecialChars.h"
#include "project/vdtFileSet.h"
#include "styles/vdtStyleSet.h"

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// \n, \r, \t, \\ and \xHH; any other backslash stays, so that "\u00E9" reaches the model as
// written (the character maps' keys use that form).
std::string decode(std::string_view text) {
    std::string out;
    // Most values have no escape at all: they are taken whole.
    if (text.find('\\') == std::string_view::npos) {
        out.assign(text);
        return out;
    }
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        // A backslash that is the last character has nothing to escape and is kept, which also
        // keeps the read of text[at + 1] inside the text.
        if (c != '\\' || at + 1 == text.size()) {
            out += c;
            continue;
        }
        const char next = text[at + 1];
        static const struct {
            char letter;
            char byte;
        } simple[] = {{'n', '\n'}, {'r', '\r'}, {'t', '\t'}, {'\\', '\\'}};
        bool done = false;
        for (const auto& escape : simple) {
            // Reading the pair as a whole is what lets a doubled backslash protect what follows:
            // `\\x41` becomes a backslash and the plain text x41, not the letter A.
            if (next == escape.letter) {
                out += escape.byte;
                ++at;
                done = true;
            }
        }
        // Both digits must be there, so `\x4` at the end or `\x4g` stays as written. `\x41` gives
        // 4 * 16 + 1 = 65, the byte "A".
        if (!done && next == 'x' && at + 3 < text.size() && bcIsHexDigit(text[at + 2]) &&
            bcIsHexDigit(text[at + 3])) {
            out += static_cast<char>(bcHexDigitValue(text[at + 2]) * 16 +
                                     bcHexDigitValue(text[at + 3]));
            // Three characters are skipped here and the loop's own step passes the fourth, so
            // `\x41` is consumed whole.
            at += 3;
            done = true;
        }
        // Only the backslash is put out; the character after it is taken by the next round as
        // ordinary text.
        if (!done) {
            out += c;
        }
    }
    return out;
}

// Decimal or 0x hexadecimal, with an optional minus, within int.
bool parseNumber(std::string_view text, int& value) {
    if (text.empty() || isBlank(text.front())) {
        return false;
    }
    // The sign is taken off first, so it also works before hexadecimal: "-0x10" is -16. A plus
    // sign is refused by the digit check below.
    const bool negative = text.front() == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    // More than two characters are required, so a bare "0x" counts as decimal and fails at the
    // "x". A leading 0 alone does not mean octal: "010" is 10.
    const bool hex =
        digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    // A copy, because strtoll needs a terminating null, which a view into a longer text does not
    // have.
    const std::string body(hex ? digits.substr(2) : digits);
    if (body.empty()) {
        return false;
    }
    for (char c : body) {
        if (hex ? !bcIsHexDigit(c) : (c < '0' || c > '9')) {
            return false;
        }
    }
    // strtoll reports overflow through errno and does not reset it on success, so a value left by
    // an earlier call would look like a failure here.
    errno = 0;
    const long long parsed = std::strtoll(body.c_str(), nullptr, hex ? 16 : 10);
    // The body holds digits alone, so `parsed` is not negative and negating it cannot overflow.
    // The range is tested after the sign is applied, which lets -2147483648 pass while 2147483648
    // is refused.
    const long long signedValue = negative ? -parsed : parsed;
    if (errno != 0 || signedValue < INT_MIN || signedValue > INT_MAX) {
        return false;
    }
    value = static_cast<int>(signedValue);
    return true;
}

// A category word with the two uses it allows: fStyle accepts it only with `styles` set, fMap only
// with `mappings`. So "page" and "graphic" take styles but no mappings, and "font" takes mappings
// but no style.
struct Category {
    const char* name;
    vdtFSToken::Tokens token;
    bool styles;
    bool mappings;
};

constexpr Category categories[] = {
    {"paragraph", vdtFSToken::eParagraphs, true, true},
    {"character", vdtFSToken::eCharacters, true, true},
    {"marker", vdtFSToken::eMarkers, true, true},
    {"page", vdtFSToken::eNewFiles, true, false},
    {"table", vdtFSToken::eTables, true, true},
    {"graphic", vdtFSToken::eAnchoredFrames, true, false},
    {"font", vdtFSToken::eFonts, false, true},
};

// Exact, case-sensitive comparison. The result points into the constant table, or is null for an
// unknown word, which callers turn into an error message.
const Category* findCategory(std::string_view name) {
    for (const Category& category : categories) {
        if (name == category.name) {
            return &category;
        }
    }
    return nullptr;
}

// A statement keyword that is itself the name of a style's text. The accessor returns a reference,
// so assigning to its result writes straight into the style.
struct TextField {
    const char* name;
    bString& (*field)(vdtStyle_Data&);
};

constexpr TextField textFields[] = {
    {"Macro", [](vdtStyle_Data& s) -> bString& { return s.Macro(); }},
    {"Open", [](vdtStyle_Data& s) -> bString& { return s.Open(); }},
    {"Close", [](vdtStyle_Data& s) -> bString& { return s.Close(); }},
    {"OpenPad", [](vdtStyle_Data& s) -> bString& { return s.OpenPad(); }},
    {"ClosePad", [](vdtStyle_Data& s) -> bString& { return s.ClosePad(); }},
    {"Title", [](vdtStyle_Data& s) -> bString& { return s.Title(); }},
    {"Row", [](vdtStyle_Data& s) -> bString& { return s.Row(); }},
    {"Cell", [](vdtStyle_Data& s) -> bString& { return s.Cell(); }},
    {"Notes", [](vdtStyle_Data& s) -> bString& { return s.Notes(); }},
    {"StyleData_1", [](vdtStyle_Data& s) -> bString& { return s.StyleData_1(); }},
};

// The same for whole numbers; a keyword listed here has its value parsed by fNumber instead of
// decoded as text.
struct NumberField {
    const char* name;
    bInt& (*field)(vdtStyle_Data&);
};

constexpr NumberField numberFields[] = {
    {"Options", [](vdtStyle_Data& s) -> bInt& { return s.Options(); }},
    {"Level", [](vdtStyle_Data& s) -> bInt& { return s.Level(); }},
};

// Searches either field table. Both returns must have the same type for the `auto` result, hence
// the cast of the null pointer to the table's own entry type.
template <class Table>
const auto* findField(const Table& table, std::string_view name) {
    for (const auto& entry : table) {
        if (name == entry.name) {
            return &entry;
        }
    }
    return static_cast<decltype(&table[0])>(nullptr);
}

// The character-map tables an `entry` or `max` statement names: the table's token and whether
// the entry sets the pass-through replacement.
struct CharMapTable {
    const char* name;
    vdtFSToken::Tokens token;
    bool passThrough;
};

constexpr CharMapTable charMapTables[] = {
    {"normal", vdtFSToken::eNormal, false},
    {"symbolic", vdtFSToken::eSymbolic, false},
    {"normalpass", vdtFSToken::eNormal, true},
    {"symbolicpass", vdtFSToken::eSymbolic, true},
};

// The pass names share a token with the plain names, so they are no tables of their own. `max`
// passes false for `passAllowed`, which makes "max normalpass 3" an error, while `entry` accepts
// all four names.
const CharMapTable* findCharMapTable(std::string_view name, bool passAllowed) {
    for (const CharMapTable& table : charMapTables) {
        if (name == table.name && (passAllowed || !table.passThrough)) {
            return &table;
        }
    }
    return nullptr;
}

// A Unicode set maps special characters by their code points through its Normal table and
// never reads its Symbolic table, so a symbolic entry there would silently do nothing. The
// error names the code-point key to write instead when the engine knows the character.
std::string symbolicInUnicodeSet(const CharMapTable& table, const std::string& name) {
    std::string error =
        std::string("entry ") + table.name + " " + name + " does not apply to a Unicode set";
    unsigned codePoint = 0;
    // The suggested key has exactly four hexadecimal digits, so a code point above 0xFFFF gets the
    // error without a suggestion.
    if (frameMifSpecialCharCodePoint(name, codePoint) && codePoint <= 0xFFFF) {
        char key[8];
        std::snprintf(key, sizeof key, "%04x", codePoint);
        error += std::string("; write entry ") + (table.passThrough ? "normalpass" : "normal") +
                 " \\\\u" + key + " VALUE";
    }
    return error;
}

// A project option: checks a value and puts it into the project.
struct Option {
    // `check` runs when the option is given, in fSetOption, and `apply` later, in fApply. That is
    // why the `apply` functions parse the value again without testing for failure.
    const char* name;
    bool (*check)(const std::string& value, std::string& error);
    void (*apply)(vdtFileSet& project, const std::string& value);
};

bool anyText(const std::string&, std::string&) {
    return true;
}

bool number(const std::string& value, std::string& error) {
    int parsed = 0;
    if (!parseNumber(value, parsed)) {
        error = "not a number: " + value;
        return false;
    }
    return true;
}

// Gives 0 for text that is no number, as parseNumber leaves its result alone on failure. The
// options that use it have `number` as their check, so that case is refused before.
int numberOf(const std::string& value) {
    int parsed = 0;
    parseNumber(value, parsed);
    return parsed;
}

// Splits at any run of white space, unlike Line::sfSplit, which removes a single blank. Empty text
// gives an empty list.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> found;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        found.push_back(word);
    }
    return found;
}

// A positive number is taken as the token's value itself, without a look-up. Everything else, 0
// and negative numbers included, is looked up as a name.
bool tokenOf(const std::string& word, vdtFSToken::Tokens& token) {
    int parsed = 0;
    if (parseNumber(word, parsed) && parsed > 0) {
        token = static_cast<vdtFSToken::Tokens>(parsed);
        return true;
    }
    return vdtFSToken::sfFromName(word.c_str(), token);
}

// Stops at the first word that is no token. An empty value passes, and applying it leaves the
// generation list empty.
bool tokenList(const std::string& value, std::string& error) {
    for (const std::string& word : words(value)) {
        vdtFSToken::Tokens token{};
        if (!tokenOf(word, token)) {
            error = "unknown token: " + word;
            return false;
        }
    }
    return true;
}

constexpr Option options[] = {
    {"LineEndings", anyText,
     [](vdtFileSet& p, const std::string& v) { p.Options().LineEndings() = v; }},
    {"UseDOSFileInfo", number,
     [](vdtFileSet& p, const std::string& v) { p.fChangeFileNamingConvention(numberOf(v) != 0); }},
    {"UsesElementsForParagraphs", number,
     [](vdtFileSet& p, const std::string& v) {
         p.fSetUsesElementsForParagraphs(numberOf(v) != 0);
     }},
    {"MaxBuffer", number,
     [](vdtFileSet& p, const std::string& v) { p.Options().MaxBuffer().aValue() = numberOf(v); }},
    {"GenerationList", tokenList,
     [](vdtFileSet& p, const std::string& v) {
         vdtList_FSToken& list = p.Options().GenerationList();
         // The option replaces the project's list; without this the tokens would be added behind
         // those already there.
         list.clearAndDestroy();
         for (const std::string& word : words(v)) {
             vdtFSToken::Tokens token{};
             tokenOf(word, token);
             list.fInsert(vdtFSToken(token));
         }
     }},
    {"CopyImagesToOutput", number,
     [](vdtFileSet& p, const std::string& v) {
         p.Options().fSetCopyImagesToOutput(numberOf(v) != 0);
     }},
    {"CopyFilesExtensions", anyText,
     [](vdtFileSet& p, const std::string& v) { p.Options().fSetCopyFilesExtensions(v); }},
};

const Option* findOption(std::string_view name) {
    for (const Option& option : options) {
        if (name == option.name) {
            return &option;
        }
    }
    return nullptr;
}

vdtStyleSet& styleSet(vdtFileSet& project) {
    return project.StyleSets().Data().fAt(0);
}

// The style of the name in the category's table, added with its defaults when the table lacks
// it.
vdtStyle_Data& styleIn(vdtFileSet& project, vdtFSToken::Tokens category, std::string_view name) {
    const vdtFSToken token(category);
    vdtStyleSet_Entry& table = *styleSet(project).fEntry(token);
    const bString key(name);
    if (!table.Hash().fLookup(key)) {
        auto* style = new vdtStyle_Data;
        style->fConstruct();
        // The new key and style are handed over to the table; nothing here deletes them.
        table.fInsertData(token, new bString(key), style);
        // fValue takes no key and gives what the last look-up found, so the failed look-up above
        // has to be repeated after the insertion.
        table.Hash().fLookup(key);
    }
    return table.Hash().fValue();
}

}  // namespace

// One line split into its keyword and what follows.
struct frameTemplateDescription::Line {
    std::string keyword;
    // After the one blank that follows the keyword; raw.
    std::string rest;

    // The first word of `text` and what follows it after one blank; views into `text`.
    static std::pair<std::string_view, std::string_view> sfSplit(std::string_view text) {
        // Only one blank goes; further ones belong to what follows. So "Open" with two blanks
        // after it starts its text with a blank, and "max normal" with two blanks before the 3 is
        // refused, as parseNumber takes no leading blank.
        const std::size_t blank = text.find_first_of(" \t");
        if (blank == std::string_view::npos) {
            return {text, std::string_view()};
        }
        return {text.substr(0, blank), text.substr(blank + 1)};
    }
};

struct frameTemplateDescription::Statement {
    const char* keyword;
    bool (frameTemplateDescription::*handler)(Line&, vdtFileSet&, std::string&);
};

// On failure `error` reads "name:line: reason", with lines counted from 1 and blank and comment
// lines included. The cursors current_ and charMap_ are not reset, so a second read goes on with
// the style and character map the first one left.
bool frameTemplateDescription::fRead(const std::string& text, const std::string& name,
                                     vdtFileSet& project, bString& error) {
    int number = 0;
    bool ok = true;
    // The caller may have changed the tables since an earlier read.
    inOrder_.clear();
    Line line;
    // Line by line as getline splits them: at each line feed, a last line without one
    // included. The lines are read in place; only the keyword and the rest are copied.
    for (std::size_t next = 0; ok && next < text.size();) {
        // Without a further line feed, find gives npos and the minimum turns it into the end of
        // the text. For "a\nb" the ends are 1 and 3, `next` becomes 2 and then 4, and the loop
        // stops.
        const std::size_t end = std::min(text.find('\n', next), text.size());
        std::string_view raw(text.data() + next, end - next);
        next = end + 1;
        ++number;
        // Drops the carriage return of a CR LF line end, which would otherwise become part of the
        // value. Trailing blanks are kept, since they can be part of a macro.
        if (!raw.empty() && raw.back() == '\r') {
            raw.remove_suffix(1);
        }
        std::size_t start = 0;
        while (start < raw.size() && isBlank(raw[start])) {
            ++start;
        }
        // "#" starts a comment only as the first character after the indent; later in a line it is
        // ordinary text, as in a colour or a link.
        if (start == raw.size() || raw[start] == '#') {
            continue;
        }
        const auto [keyword, rest] = Line::sfSplit(raw.substr(start));
        line.keyword.assign(keyword);
        line.rest.assign(rest);
        std::string why;
        if (!fStatement(line, project, why)) {
            error = name + ":" + std::to_string(number) + ": " + why;
            ok = false;
        }
    }
    // Done after the loop because a set's entries follow its `charmap` line. It runs after an
    // error too, so the sets read up to there are also initialised.
    for (vdtCharMapSet* set : unicodeSets_) {
        set->fInitUnicodeHash();
    }
    return ok;
}

// The path serves as the name in fRead's messages, so errors point to the file and line.
bool frameTemplateDescription::fReadFile(const std::string& path, vdtFileSet& project,
                                         bString& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    // Block by block: the file is read whole, not a character at a time.
    std::string text;
    char block[8192];
    // The last, short block makes read fail although it delivered bytes, so gcount decides as
    // well. A file of 10000 bytes comes as 8192 and 1808, and the third round, with 0, ends the
    // loop.
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        text.append(block, static_cast<std::size_t>(in.gcount()));
    }
    // The loop ends alike at the end of the file and at a read error; bad() tells the two apart,
    // so a partly read text is not taken for the whole.
    if (in.bad()) {
        error = path + ": cannot be read";
        return false;
    }
    return fRead(text, path, project, error);
}

// The keywords of the table come first, then the style field names, which are statements of their
// own. A new statement needs a row here and a handler of the same signature.
bool frameTemplateDescription::fStatement(Line& line, vdtFileSet& project, std::string& error) {
    static const Statement statements[] = {
        {"style", &frameTemplateDescription::fStyle},
        {"script", &frameTemplateDescription::fScript},
        {"prop", &frameTemplateDescription::fProp},
        {"block", &frameTemplateDescription::fNamedMacro},
        {"user", &frameTemplateDescription::fNamedMacro},
        {"charmap", &frameTemplateDescription::fCharMap},
        {"max", &frameTemplateDescription::fMax},
        {"entry", &frameTemplateDescription::fEntry},
        {"map", &frameTemplateDescription::fMap},
        {"option", &frameTemplateDescription::fOption},
    };
    for (const Statement& statement : statements) {
        if (line.keyword == statement.keyword) {
            return (this->*statement.handler)(line, project, error);
        }
    }
    if (findField(textFields, line.keyword) != nullptr) {
        return fText(line, project, error);
    }
    if (findField(numberFields, line.keyword) != nullptr) {
        return fNumber(line, project, error);
    }
    error = "unknown statement: " + line.keyword;
    return false;
}

// The name is everything after the category, blanks included and escapes not decoded: "style
// paragraph Heading 1" names the style "Heading 1". An existing style is selected and keeps its
// fields, so the lines that follow change just what they mention.
bool frameTemplateDescription::fStyle(Line& line, vdtFileSet& project, std::string& error) {
    const auto [categoryName, name] = Line::sfSplit(line.rest);
    const Category* category = findCategory(categoryName);
    if (category == nullptr || !category->styles) {
        error = "unknown style category: " + std::string(categoryName);
        return false;
    }
    if (name.empty()) {
        error = "style needs a name";
        return false;
    }
    current_ = &styleIn(project, category->token, name);
    return true;
}

// Selects a script for the text lines that follow. Unlike fStyle it adds nothing: a name the
// script table lacks is an error.
bool frameTemplateDescription::fScript(Line& line, vdtFileSet& project, std::string& error) {
    vdtStyleSet_Entry& scripts = styleSet(project).Scripts();
    if (line.rest.empty() || !scripts.Hash().fLookup(bString(line.rest))) {
        error = "unknown script: " + line.rest;
        return false;
    }
    current_ = &scripts.Hash().fValue();
    return true;
}

bool frameTemplateDescription::fText(Line& line, vdtFileSet&, std::string& error) {
    if (current_ == nullptr) {
        error = line.keyword + " needs a style or a script before it";
        return false;
    }
    // fStatement calls this only for a keyword it found in textFields, so the look-up cannot give
    // null. A keyword with nothing after it sets the field to empty text.
    findField(textFields, line.keyword)->field(*current_) = decode(line.rest);
    return true;
}

bool frameTemplateDescription::fNumber(Line& line, vdtFileSet&, std::string& error) {
    if (current_ == nullptr) {
        error = line.keyword + " needs a style before it";
        return false;
    }
    int value = 0;
    if (!parseNumber(line.rest, value)) {
        error = "not a number: " + line.rest;
        return false;
    }
    findField(numberFields, line.keyword)->field(*current_).aValue() = value;
    return true;
}

// The name ends at the first blank and is used raw; the value is the rest of the line, decoded. An
// empty value is refused, so this statement cannot blank a property.
bool frameTemplateDescription::fProp(Line& line, vdtFileSet&, std::string& error) {
    if (current_ == nullptr) {
        error = "prop needs a style before it";
        return false;
    }
    const auto [name, value] = Line::sfSplit(line.rest);
    if (name.empty() || value.empty()) {
        error = "prop needs a name and a value";
        return false;
    }
    current_->Props().fSetProp(bString(name), bString(decode(value)));
    return true;
}

// Serves both `block` and `user`, which differ only in the category. It leaves current_ alone, so
// style lines after it still go to the style chosen before. No value after the name gives an empty
// macro.
bool frameTemplateDescription::fNamedMacro(Line& line, vdtFileSet& project, std::string& error) {
    const auto [name, value] = Line::sfSplit(line.rest);
    if (name.empty()) {
        error = line.keyword + " needs a name";
        return false;
    }
    const vdtFSToken::Tokens category =
        line.keyword == "block" ? vdtFSToken::eBuildingBlocks : vdtFSToken::eUser;
    styleIn(project, category, name).Macro() = decode(value);
    return true;
}

// The fields are split at white space before decoding, so a blank inside a name has to be written
// as `\x20`: `My\x20Map` gives "My Map".
bool frameTemplateDescription::fCharMap(Line& line, vdtFileSet& project, std::string& error) {
    const std::vector<std::string> fields = words(line.rest);
    const bool unicode = fields.size() == 3 && fields[2] == "unicode";
    if (fields.size() < 2 || (fields.size() == 3 && !unicode) || fields.size() > 3) {
        error = "charmap needs a name, a character set and optionally unicode";
        return false;
    }
    // The set is handed to the project's list below; charMap_ and unicodeSets_ merely point to it.
    auto* set = new vdtCharMapSet;
    set->fConstruct();
    set->Name() = decode(fields[0]);
    set->Charset() = decode(fields[1]);
    set->UsesUnicode().aValue() = unicode ? 1 : 0;
    project.CharMapSets().fInsertData(set);
    project.CharMapSets().fUpdateDisplay();
    charMap_ = set;
    // The new set's tables may stand where a replaced set's did.
    inOrder_.clear();
    if (unicode) {
        unicodeSets_.push_back(set);
    }
    return true;
}

bool frameTemplateDescription::fMax(Line& line, vdtFileSet&, std::string& error) {
    const auto [tableName, size] = Line::sfSplit(line.rest);
    const CharMapTable* table = findCharMapTable(tableName, false);
    int value = 0;
    if (charMap_ == nullptr) {
        error = "max needs a charmap before it";
        return false;
    }
    // The size must be the whole rest of the line; 0 is accepted, a negative one is not.
    if (table == nullptr || !parseNumber(size, value) || value < 0) {
        error = "max needs normal or symbolic and a size";
        return false;
    }
    charMap_->fEntry(vdtFSToken(table->token))->MaxCharSize().aValue() = value;
    return true;
}

// The line is cut twice, so the value may hold blanks but the key may not: "entry normal a b c"
// maps "a" to "b c", and a blank as key is written `\x20`. Without a value the key maps to
// nothing.
bool frameTemplateDescription::fEntry(Line& line, vdtFileSet&, std::string& error) {
    const auto [tableName, keyAndValue] = Line::sfSplit(line.rest);
    const auto [rawKey, rawValue] = Line::sfSplit(keyAndValue);
    const CharMapTable* table = findCharMapTable(tableName, true);
    if (charMap_ == nullptr) {
        error = "entry needs a charmap before it";
        return false;
    }
    if (table == nullptr || rawKey.empty()) {
        error = "entry needs normal, symbolic, normalpass or symbolicpass and a key";
        return false;
    }
    if (table->token == vdtFSToken::eSymbolic && charMap_->UsesUnicode().aValue() != 0) {
        error = symbolicInUnicodeSet(*table, decode(rawKey));
        return false;
    }
    vdtCharMapSet_Entry& entries = *charMap_->fEntry(vdtFSToken(table->token));
    const bString key(decode(rawKey));
    const bString value(decode(rawValue));
    if (!entries.Hash().fLookup(key)) {
        // A pass-through replacement for a key not mapped yet maps it to nothing first.
        auto* newKey = new bString(key);
        // The key gets a row in the table even when only its pass-through replacement is given.
        // "entry normalpass x Y" on a new key makes the row x with empty text and the pass-through
        // Y; a later "entry normal x Z" then fills the row and leaves Y.
        auto* replacement = table->passThrough ? new bString() : new bString(value);
        if (fInOrder(entries)) {
            entries.fInsertDataInOrder(newKey, replacement, nullptr);
        } else {
            entries.fInsertData(newKey, replacement, nullptr);
        }
    } else if (!table->passThrough) {
        entries.Hash().fValue() = value;
    }
    if (table->passThrough) {
        bString* oldKey = nullptr;
        bString* oldValue = nullptr;
        // An earlier replacement of the key is taken out first, so that the new one takes its
        // place. fRemove hands back the stored key and value, which are then deleted here.
        if (entries.PassThrough().fRemove(key, oldKey, oldValue)) {
            delete oldKey;
            delete oldValue;
        }
        entries.PassThrough().fInsert(key, value);
    }
    return true;
}

// Asks a table once whether its rows are in order and keeps the answer by the table's address, so
// that a long run of entries does not repeat the question. The answer is reused after insertions,
// so it relies on fInsertDataInOrder keeping the order. Whatever may put another table at the same
// address has to clear inOrder_.
bool frameTemplateDescription::fInOrder(const vdtCharMapSet_Entry& table) {
    for (const auto& [found, inOrder] : inOrder_) {
        if (found == &table) {
            return inOrder;
        }
    }
    inOrder_.emplace_back(&table, table.fRowsInOrder());
    return inOrder_.back().second;
}

bool frameTemplateDescription::fMap(Line& line, vdtFileSet&, std::string& error) {
    const auto [categoryName, pair] = Line::sfSplit(line.rest);
    const Category* category = findCategory(categoryName);
    if (category == nullptr || !category->mappings) {
        error = "unknown mapping category: " + std::string(categoryName);
        return false;
    }
    // The first "=" divides the pair, before decoding, so a source that contains one writes it as
    // `\x3d`. Blanks around the "=" belong to the names. An empty source is refused, an empty
    // style is not.
    const std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        error = "map needs SOURCE=STYLE";
        return false;
    }
    mappings_.push_back(
        {category->token, decode(pair.substr(0, equals)), decode(pair.substr(equals + 1))});
    return true;
}

// The project is not touched here: the decoded value goes to fSetOption and waits for fApply.
bool frameTemplateDescription::fOption(Line& line, vdtFileSet&, std::string& error) {
    const auto [name, value] = Line::sfSplit(line.rest);
    bString why;
    if (!fSetOption(std::string(name), decode(value), why)) {
        error = why.str();
        return false;
    }
    return true;
}

// Takes the value as it is, without decoding escapes. A refused value leaves one given earlier in
// force.
bool frameTemplateDescription::fSetOption(const std::string& name, const std::string& value,
                                          bString& error) {
    const Option* option = findOption(name);
    if (option == nullptr) {
        error = "unknown option: " + name;
        return false;
    }
    std::string why;
    if (!option->check(value, why)) {
        error = name + ": " + why;
        return false;
    }
    // A repeated option gets its new value at its old place. After MaxBuffer 1, LineEndings and
    // MaxBuffer 2, fApply sets MaxBuffer to 2 first and LineEndings second.
    for (auto& given : options_) {
        if (given.first == name) {
            given.second = value;
            return true;
        }
    }
    options_.emplace_back(name, value);
    return true;
}

// Leaves options_ and mappings_ as they are. fSetOption stores only names that findOption knows,
// so the look-up here cannot give null.
void frameTemplateDescription::fApply(vdtFileSet& project) const {
    for (const auto& [name, value] : options_) {
        findOption(name)->apply(project, value);
    }
    // The mappings go to the first row of the project's file list, which must exist by now.
    vdtMappings& defaults = project.Files().Data().fAt(0).Mappings();
    for (const Mapping& mapping : mappings_) {
        // Each mapping is sent as a table of one entry, in the order of the description, so a
        // later line for the same source is applied after the earlier one.
        bHashbStringbString edited;
        edited.fInsert(bString(mapping.source), bString(mapping.style));
        defaults.fUpdateEntries(vdtFSToken(static_cast<vdtFSToken::Tokens>(mapping.category)),
                                edited, true);
    }
    // Comes last, after the options and all the mappings are in the project.
    project.fSetAliases();
}
