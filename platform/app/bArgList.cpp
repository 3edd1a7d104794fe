/*
 * Turns a command line or an argument vector into options and plain arguments, guided by a table.
 * Construction registers the table in three name sets (known, with argument, required), and
 * parsing checks each word against them. A line is first split into words and then takes the same
 * path as a vector. Option values land in the object's own hash, where the lookups find them;
 * other words go to arguments_. Failures set failed_ and add text to error_.
 */
#include "app/bArgList.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

bool bArgList::fParseStringIntoSlist(const bString& line, bSlistbString& words, bString& error) {
    if (line.length() == 0) {
        error += "An empty command line was provided.";
        return false;
    }
    const std::string_view text = line.view();
    std::string word;
    bool quoted = false;
    // False as soon as a word has begun, even an empty quoted one; word.empty() alone could not
    // tell "" from no word at all.
    bool afterSeparator = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"') {
                word += c;
                afterSeparator = false;
                continue;
            }
            quoted = false;
            // A quote that closes at the end of the line stores its word here, even when empty,
            // since the check after the loop drops empty words.
            if (i + 1 == text.size()) {
                words.fInsert(bString(word));
                word.clear();
                return true;
            }
            if (!isSeparator(text[i + 1])) {
                error += "Unexpected character ";
                error += text[i + 1];
                error += " found after a quoted string.";
                return false;
            }
            // Lets the separator that follows store the word: the line a "" b gives three words,
            // the middle one empty.
            afterSeparator = false;
            continue;
        }
        if (isSeparator(c)) {
            if (!afterSeparator) {
                words.fInsert(bString(word));
                word.clear();
            }
            afterSeparator = true;
            continue;
        }
        if (c == '"') {
            // A quote may only open a word, so ab"c" is refused.
            if (!word.empty()) {
                error += "Unexpected \" found in command line.";
                return false;
            }
            quoted = true;
            afterSeparator = false;
            continue;
        }
        word += c;
        afterSeparator = false;
    }
    if (quoted) {
        error += "A closing \" was not found.";
        return false;
    }
    if (!word.empty()) {
        words.fInsert(bString(word));
    }
    return true;
}

bArgList::bArgList(int argc, const char** argv, const bpArgListItem* items,
                   const bString& description)
    : description_(description) {
    fRegister(items);
    fParseCommand(argc, argv);
}

bArgList::bArgList(const bString& line, const bpArgListItem* items, const bString& description)
    : description_(description) {
    fRegister(items);
    bSlistbString words;
    if (!fParseStringIntoSlist(line, words, error_)) {
        error_ += "\n";
        failed_ = true;
        return;
    }
    // All texts are gathered before any pointer is taken: growing the vector moves the strings,
    // which would leave earlier c_str() pointers dangling.
    std::vector<std::string> texts;
    bSlistbStringIter walk(words);
    while (const RWCollectable* word = walk()) {
        texts.emplace_back(static_cast<const bString*>(word)->view());
    }
    std::vector<const char*> argv;
    for (const std::string& text : texts) {
        argv.push_back(text.c_str());
    }
    fParseCommand(static_cast<int>(argv.size()), argv.data());
}

void bArgList::fRegister(const bpArgListItem* items) {
    // The table is not copied, and usage() reads it again, so it must live as long as this object.
    items_ = items;
    for (const bpArgListItem* item = items; item != nullptr && item->option != nullptr; ++item) {
        names_.fInsert(bString(item->option));
        if (item->argument != nullptr) {
            withArgument_.fInsert(bString(item->option));
        }
        if (item->required) {
            required_.fInsert(bString(item->option));
        }
    }
}

// Stops at the first bad option, while missing required options are all reported together at the
// end. Earlier options and arguments are dropped, but error_ is kept.
bool bArgList::fParseCommand(int argc, const char** argv) {
    fClearAndDestroy();
    arguments_.fClearAndDestroy();
    failed_ = false;
    program_ = argc > 0 && argv[0] != nullptr ? argv[0] : "";
    for (int i = 1; i < argc; ++i) {
        const bString word(argv[i] != nullptr ? argv[i] : "");
        // Words without a leading "-" may stand anywhere among the options.
        if (word.length() == 0 || word[0] != '-') {
            arguments_.fInsert(word);
            continue;
        }
        if (!names_.fContains(word)) {
            // Unless the table lists it, "-help" fails without adding a message, so a caller can
            // tell a request for help from a mistake.
            if (word != bString("-help")) {
                error_ += "Invalid command line option " + word + ".\n";
            }
            failed_ = true;
            return false;
        }
        if (!withArgument_.fContains(word)) {
            // The earlier entry goes first, so a repeated option counts once; below, the last
            // value given wins.
            fDelete(word);
            fInsert(word, bString());
            continue;
        }
        if (i + 1 >= argc) {
            continue;
        }
        const bString value(argv[i + 1] != nullptr ? argv[i + 1] : "");
        // A value cannot start with "-": "-n -5" is an error, while an empty value is accepted.
        if (value.length() != 0 && value[0] == '-') {
            error_ += "Option " + word + " should be followed by an argument.\n";
            failed_ = true;
            return false;
        }
        fDelete(word);
        fInsert(word, value);
        // Steps over the value so that it is not taken for an argument.
        ++i;
    }
    bSetbStringIter walk(required_);
    while (const RWCollectable* name = walk()) {
        const bString& option = *static_cast<const bString*>(name);
        if (!fContains(option)) {
            error_ += "Option " + option + " is required.\n";
            failed_ = true;
        }
    }
    return !failed_;
}

// When the option was not given, value is left unchanged.
bool bArgList::fGetOption(const bString& name, bString& value) const {
    const bString* found = findValue(name);
    if (found == nullptr) {
        return false;
    }
    value = *found;
    return true;
}

const bString* bArgList::findValue(const bString& name) const {
    // The cast holds because fParseCommand inserts only bString values.
    return static_cast<const bString*>(bHash::findValue(&name));
}

void bArgList::usage() const {
    std::fprintf(stderr, "%s\n", program_.data());
    for (const bpArgListItem* item = items_; item != nullptr && item->option != nullptr; ++item) {
        std::string head = item->option;
        if (item->argument != nullptr) {
            head += " ";
            head += item->argument;
        }
        // Brings the descriptions into one column: "-o file" has 7 characters and gets 21 blanks.
        head.resize(28, ' ');
        std::fprintf(stderr, "%s%s%s\n", head.c_str(),
                     item->description != nullptr ? item->description : "",
                     item->required ? " (required)" : " (optional)");
    }
}
