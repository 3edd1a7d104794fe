// bString: the text type of the whole system, a byte string that is also a persistent object.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "RWCString.h"
#include "RWCollectable.h"
#include "RWFactory.h"

class bRegExp;
class bSubString;
// A read-only window onto part of a bString, what a constant text hands out.
using bConstSubString = RWCConstSubString;

class bString : public RWCollectable, public RWCString {
    RW_DECLARE_PERSISTENT(bString)

  public:
    bString() = default;
    bString(const char* text) : RWCString(text) {}
    bString(const char* bytes, std::size_t length) : RWCString(bytes, length) {}
    bString(std::string_view bytes) : RWCString(bytes) {}
    bString(const std::string& bytes) : RWCString(bytes) {}
    bString(std::string&& bytes) : RWCString(std::move(bytes)) {}
    bString(const RWCString& text) : RWCString(text) {}
    bString(const RWCConstSubString& sub) : RWCString(sub) {}
    bString(char c, std::size_t count) : RWCString(c, count) {}
    bString(const bString&) = default;
    bString(bString&&) = default;
    bString& operator=(const bString&) = default;
    bString& operator=(bString&&) = default;
    bString& operator=(const char* text) {
        RWCString::operator=(text);
        return *this;
    }

    // One shared empty text, for callers that need an empty string by reference.
    static const bString& nullString();

    // Exact comparison of the texts. Another object of a class that is neither bString nor
    // derived from it is ordered by class id.
    int compareTo(const RWCollectable* other) const override;
    using RWCString::compareTo;
    unsigned hash() const override { return RWCString::hash(exact); }
    unsigned hash(caseCompare cmp) const { return RWCString::hash(cmp); }
    // The stored hash is easily inverted, so a file can hold any number of texts that share
    // it; look-ups use a stronger one.
    std::size_t lookupHash() const override { return std::hash<std::string_view>{}(view()); }
    // Equal only to another object of the same class id with the same text.
    bool isEqual(const RWCollectable* other) const override;

    // The body: the byte length, then the quoted text.
    void saveGuts(RWvostream& out) const override;
    void restoreGuts(RWvistream& in) override;

    bool fIsEqual(const bString& other) const { return view() == other.view(); }
    int fCompareTo(const bString& other) const { return RWCString::compareTo(other.view()); }
    bool fIsEqualIgnoreCase(const bString& other) const {
        return RWCString::compareTo(other.view(), ignoreCase) == 0;
    }
    int fCompareToIgnoreCase(const bString& other) const {
        return RWCString::compareTo(other.view(), ignoreCase);
    }

    // Case conversion of single-byte characters (ASCII and the Latin-1 letters); characters of
    // two bytes under the process locale are left alone.
    void fToUpper();
    void fToLower();
    void toUpper() { fToUpper(); }
    void toLower() { fToLower(); }

    bool fLastCharIsEqual(char c) const { return length() != 0 && (*this)[length() - 1] == c; }

    // A writable part of a writable text; a constant text hands out a part to read only.
    using RWCString::operator();
    bSubString operator()(std::size_t start, std::size_t length);
    bConstSubString operator()(std::size_t start, std::size_t length) const;

    // Searches by expression (bStringRegExp.cpp). Positions are RW_NPOS when nothing matches.
    using RWCString::index;
    std::size_t index(const bRegExp& pattern, std::size_t start = 0) const;
    std::size_t index(const bRegExp& pattern, std::size_t* length, std::size_t start) const;
    // The part covered by the first match at or after `start`; the null substring without one.
    bSubString operator()(const bRegExp& pattern, std::size_t start = 0);
    bConstSubString operator()(const bRegExp& pattern, std::size_t start = 0) const;
    // Replaces every match, left to right; text already inserted is never searched again.
    void fReplaceAll(const bRegExp& pattern, const bString& replacement);
};

// A writable window onto part of a bString.
class bSubString : public RWCSubString {
  public:
    bSubString(bString& text, std::size_t start, std::size_t length)
        : RWCSubString(text, start, length) {}
    bSubString(const RWCSubString& sub) : RWCSubString(sub) {}
    bSubString(const bSubString&) = default;

    using RWCSubString::operator=;
    bSubString& operator=(const bSubString& other) {
        RWCSubString::operator=(other);
        return *this;
    }

    operator bString() const { return bString(view()); }
};

bString operator+(const bString& a, const bString& b);
bString operator+(const bString& a, const char* b);
bString operator+(const char* a, const bString& b);
