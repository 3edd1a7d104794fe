/*
 * Keeps patterns in an ordered list and, beside it, a hash from each pattern to its compiled
 * expression. The two must hold the same patterns, because fCheckForMatch walks the list and looks
 * up each expression by its pattern. Copying, assigning and restoring replace the list as a whole
 * and then call fStringListToMatchHash to compile it again.
 */
#include "files/bMatchList.h"

#include <cstring>

#include "RWpstream.h"
#include "app/bpcAsciiCase.h"
#include "bClassIds.h"

RW_DEFINE_PERSISTENT(bMatchList, bClassId::bMatchList)

bMatchList::bMatchList() = default;

bMatchList::bMatchList(const bSlistbString& patterns, bool caseFold)
    : patterns_(patterns), caseFold_(caseFold) {
    fStringListToMatchHash();
}

bMatchList::bMatchList(const bMatchList& other)
    : RWCollectable(other), patterns_(other.patterns_), caseFold_(other.caseFold_) {
    fStringListToMatchHash();
}

bMatchList& bMatchList::operator=(const bMatchList& other) {
    if (this != &other) {
        patterns_ = other.patterns_;
        caseFold_ = other.caseFold_;
        fStringListToMatchHash();
    }
    return *this;
}

bool bMatchList::fInsert(const bString& pattern) {
    if (expressions_.fContains(pattern)) {
        return false;
    }
    bRegExp expression;
    fStringToRegExp(pattern, expression);
    if (!expressions_.fInsert(pattern, expression)) {
        return false;
    }
    if (!patterns_.fInsert(pattern)) {
        // Taking the expression out again keeps the hash and the list in step when the list
        // refuses the pattern.
        expressions_.fDelete(pattern);
        return false;
    }
    return true;
}

bool bMatchList::fDelete(const bString& pattern) {
    const bool found = expressions_.fDelete(pattern);
    patterns_.fDelete(pattern);
    return found;
}

bool bMatchList::fCheckForMatch(const bString& text) const {
    for (std::size_t i = 0; i < patterns_.entries(); ++i) {
        const auto* pattern = static_cast<const bString*>(patterns_.at(i));
        const auto* expression = static_cast<const bRegExp*>(expressions_.findValue(pattern));
        std::size_t length = 0;
        // The expressions are anchored at both ends, so a match found here covers the whole text.
        if (expression != nullptr && expression->index(text, &length, 0) != RW_NPOS) {
            return true;
        }
    }
    return false;
}

// "*.gif" becomes "^.*\.gif$", or "^.*\.[Gg][Ii][Ff]$" with case folding.
void bMatchList::fStringToRegExp(const bString& pattern, bRegExp& out) const {
    // strchr also finds the terminator of this array, so a zero byte in the pattern is ruled out
    // before the search.
    static const char escaped[] = "$+.?[\\]|";
    bString text("^");
    for (const char c : pattern.view()) {
        if (c == '*') {
            text += ".*";
        } else if (c == '^') {
            // The expression syntax reads a backslash, a caret and a letter as a control
            // character, so the caret is written by its code.
            text += "\\x5e";
        } else if (c != '\0' && std::strchr(escaped, c) != nullptr) {
            text += '\\';
            text += c;
        } else if (caseFold_ && c >= 'A' && c <= 'z') {
            // ASCII forms whatever the locale, so that a pattern means the same everywhere.
            text += '[';
            text += bpcAsciiUpper(c);
            text += bpcAsciiLower(c);
            text += ']';
        } else {
            text += c;
        }
    }
    text += '$';
    out = bRegExp(text);
}

void bMatchList::fStringListToMatchHash() {
    // The copy is needed because fInsert fills the emptied list again; it refuses a repeated
    // pattern, so the first place wins.
    const bSlistbString old(patterns_);
    expressions_.fClearAndDestroy();
    patterns_.fClearAndDestroy();
    for (std::size_t i = 0; i < old.entries(); ++i) {
        fInsert(*static_cast<const bString*>(old.at(i)));
    }
}

void bMatchList::saveGuts(RWvostream& out) const {
    RWCollectable::saveGuts(out);
    patterns_.recursiveSaveOn(out);
    out << static_cast<int>(caseFold_);
}

void bMatchList::restoreGuts(RWvistream& in) {
    RWCollectable::restoreGuts(in);
    patterns_.fClearAndDestroy();
    RWCollectable::recursiveRestoreFrom(in, &patterns_);
    int caseFold = 0;
    in >> caseFold;
    caseFold_ = caseFold != 0;
    // Must follow the reading of the case folding, which decides how each pattern is compiled.
    fStringListToMatchHash();
}
