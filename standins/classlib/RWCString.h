// The class library's counted byte string. Any byte value, 0 included, may stand in the text;
// data() is always 0-terminated after the last byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class RWCConstSubString;
class RWCSubString;

inline constexpr std::size_t RW_NPOS = static_cast<std::size_t>(-1);

class RWCString {
  public:
    enum caseCompare { exact, ignoreCase };
    enum stripType { leading = 0x1, trailing = 0x2, both = 0x3 };

    RWCString() = default;
    RWCString(const char* text) : text_(text ? text : "") {}
    RWCString(const char* bytes, std::size_t length) : text_(bytes, length) {}
    RWCString(std::string_view bytes) : text_(bytes) {}
    RWCString(const std::string& bytes) : text_(bytes) {}
    RWCString(std::string&& bytes) : text_(std::move(bytes)) {}
    RWCString(char c, std::size_t count) : text_(count, c) {}
    RWCString(const RWCConstSubString& sub);

    RWCString& operator=(const char* text) {
        text_ = text ? text : "";
        return *this;
    }
    RWCString& operator=(const RWCConstSubString& sub);

    std::size_t length() const { return text_.size(); }
    bool isNull() const { return text_.empty(); }
    const char* data() const { return text_.c_str(); }
    operator const char*() const { return text_.c_str(); }
    std::string_view view() const { return text_; }
    const std::string& str() const { return text_; }

    char& operator[](std::size_t i) { return text_[i]; }
    char operator[](std::size_t i) const { return text_[i]; }
    char& operator()(std::size_t i) { return text_[i]; }
    char operator()(std::size_t i) const { return text_[i]; }

    // The part of `length` bytes from `start`; a start beyond the text gives the null substring.
    // A constant string hands out a substring that can only be read.
    RWCSubString operator()(std::size_t start, std::size_t length);
    RWCConstSubString operator()(std::size_t start, std::size_t length) const;

    RWCString& append(std::string_view bytes) {
        text_.append(bytes);
        return *this;
    }
    RWCString& append(char c, std::size_t count = 1) {
        text_.append(count, c);
        return *this;
    }
    RWCString& prepend(std::string_view bytes) {
        text_.insert(0, bytes);
        return *this;
    }
    RWCString& insert(std::size_t pos, std::string_view bytes);
    RWCString& remove(std::size_t pos);
    RWCString& remove(std::size_t pos, std::size_t count);
    RWCString& replace(std::size_t pos, std::size_t count, std::string_view bytes);
    void resize(std::size_t length) { text_.resize(length, ' '); }

    // A copy without the runs of `c` at the chosen ends.
    RWCString strip(stripType where = trailing, char c = ' ') const;

    std::size_t index(std::string_view pattern, std::size_t start = 0,
                      caseCompare cmp = exact) const;
    std::size_t index(const char* pattern, std::size_t start = 0, caseCompare cmp = exact) const {
        return index(std::string_view(pattern), start, cmp);
    }
    std::size_t index(const RWCString& pattern, std::size_t start = 0,
                      caseCompare cmp = exact) const {
        return index(pattern.view(), start, cmp);
    }
    bool contains(std::string_view pattern, caseCompare cmp = exact) const {
        return index(pattern, 0, cmp) != RW_NPOS;
    }
    std::size_t first(char c) const { return text_.find(c); }
    std::size_t first(const char* set) const { return text_.find_first_of(set); }
    std::size_t last(char c) const { return text_.rfind(c); }

    // The class library's exact-text hash (see hashBytes).
    unsigned hash(caseCompare cmp = exact) const;
    static std::uint32_t hashBytes(const char* bytes, std::size_t length);

    // Byte-wise comparison as unsigned values; the shorter of two texts with a common prefix is
    // less. Ignoring case folds through tolower() under the process locale.
    int compareTo(std::string_view other, caseCompare cmp = exact) const;

    RWCString& operator+=(std::string_view bytes) { return append(bytes); }
    RWCString& operator+=(const RWCString& other) { return append(other.view()); }
    RWCString& operator+=(const char* text) { return append(std::string_view(text)); }
    RWCString& operator+=(char c) { return append(c); }

    friend bool operator==(const RWCString& a, const RWCString& b) { return a.text_ == b.text_; }
    friend bool operator==(const RWCString& a, const char* b) { return a.text_ == b; }
    friend bool operator<(const RWCString& a, const RWCString& b) {
        return a.compareTo(b.view()) < 0;
    }

  protected:
    std::string& bytes() { return text_; }

  private:
    std::string text_;
};

RWCString operator+(const RWCString& a, const RWCString& b);
RWCString operator+(const RWCString& a, const char* b);
RWCString operator+(const char* a, const RWCString& b);

// A read-only window onto part of an RWCString. A start of RW_NPOS selects nothing (the null
// substring).
class RWCConstSubString {
  public:
    RWCConstSubString(const RWCString& text, std::size_t start, std::size_t length)
        : text_(&text), start_(start), length_(length) {}

    bool isNull() const { return start_ == RW_NPOS; }
    std::size_t start() const { return start_; }
    std::size_t length() const { return isNull() ? 0 : length_; }
    std::string_view view() const {
        return isNull() ? std::string_view() : text_->view().substr(start_, length_);
    }

    friend bool operator==(const RWCConstSubString& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const RWCConstSubString& a, const char* b) {
        return a.view() == std::string_view(b);
    }
    friend bool operator==(const RWCConstSubString& a, const RWCString& b) {
        return a.view() == b.view();
    }

  protected:
    const RWCString* text_;
    std::size_t start_;
    std::size_t length_;
};

// A window onto part of a writable RWCString, through which the selected bytes can be replaced.
class RWCSubString : public RWCConstSubString {
  public:
    RWCSubString(RWCString& text, std::size_t start, std::size_t length)
        : RWCConstSubString(text, start, length), writable_(&text) {}
    RWCSubString(const RWCSubString&) = default;

    // Replaces the selected bytes of the string; the substring then covers the new text.
    RWCSubString& operator=(std::string_view replacement);
    RWCSubString& operator=(const RWCString& replacement) { return *this = replacement.view(); }
    RWCSubString& operator=(const char* replacement) {
        return *this = std::string_view(replacement);
    }
    RWCSubString& operator=(const RWCSubString& other) { return *this = other.view(); }

  private:
    RWCString* writable_;
};
