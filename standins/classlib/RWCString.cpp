/*
 * Carries out the editing, searching, hashing and comparing of a byte string kept in one
 * std::string. A position past the end is no error: it is clamped, ignored, or answered with the
 * null substring or RW_NPOS. Substrings point back at their string, so they must not outlive it,
 * and assigning through a writable one goes back through replace(). Case-blind search, hash and
 * comparison share fold(), so they agree on which texts are equal.
 */
#include "RWCString.h"

#include <algorithm>
#include <cctype>

RWCString::RWCString(const RWCConstSubString& sub) : text_(sub.view()) {}

RWCString& RWCString::operator=(const RWCConstSubString& sub) {
    // The bytes are copied out first because the substring may be a window onto this very string.
    text_ = std::string(sub.view());
    return *this;
}

RWCSubString RWCString::operator()(std::size_t start, std::size_t length) {
    if (start > text_.size()) {
        return RWCSubString(*this, RW_NPOS, 0);
    }
    // A start equal to the size gives an empty substring that is not null. Subtracting avoids the
    // overflow of start + length: with 5 bytes, start 3 and length RW_NPOS, 2 bytes are selected.
    return RWCSubString(*this, start, std::min(length, text_.size() - start));
}

RWCConstSubString RWCString::operator()(std::size_t start, std::size_t length) const {
    if (start > text_.size()) {
        return RWCConstSubString(*this, RW_NPOS, 0);
    }
    return RWCConstSubString(*this, start, std::min(length, text_.size() - start));
}

RWCString& RWCString::insert(std::size_t pos, std::string_view bytes) {
    // std::string::insert throws for a position past the end, so such an insertion becomes an
    // append.
    text_.insert(std::min(pos, text_.size()), bytes);
    return *this;
}

RWCString& RWCString::remove(std::size_t pos) {
    if (pos < text_.size()) {
        text_.erase(pos);
    }
    return *this;
}

RWCString& RWCString::remove(std::size_t pos, std::size_t count) {
    if (pos < text_.size()) {
        text_.erase(pos, count);
    }
    return *this;
}

RWCString& RWCString::replace(std::size_t pos, std::size_t count, std::string_view bytes) {
    if (pos > text_.size()) {
        pos = text_.size();
    }
    text_.replace(pos, count, bytes);
    return *this;
}

RWCString RWCString::strip(stripType where, char c) const {
    std::size_t begin = 0;
    std::size_t end = text_.size();
    if (where & leading) {
        while (begin < end && text_[begin] == c) {
            ++begin;
        }
    }
    // Text made up wholly of `c` leaves begin == end after the first loop, so this one stops at
    // once and the result is empty.
    if (where & trailing) {
        while (end > begin && text_[end - 1] == c) {
            --end;
        }
    }
    return RWCString(text_.data() + begin, end - begin);
}

namespace {
unsigned char fold(char c) {
    // tolower() is undefined for negative values other than EOF, hence the cast of a possibly
    // signed char.
    return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
}
}  // namespace

std::size_t RWCString::index(std::string_view pattern, std::size_t start, caseCompare cmp) const {
    if (cmp == exact) {
        return text_.find(pattern, start);
    }
    // The size is subtracted only once start is known to be in range, so it cannot wrap. An empty
    // pattern passes and matches at start, as find() does.
    if (start > text_.size() || pattern.size() > text_.size() - start) {
        return RW_NPOS;
    }
    for (std::size_t at = start; at + pattern.size() <= text_.size(); ++at) {
        std::size_t i = 0;
        while (i < pattern.size() && fold(text_[at + i]) == fold(pattern[i])) {
            ++i;
        }
        if (i == pattern.size()) {
            return at;
        }
    }
    return RW_NPOS;
}

std::uint32_t RWCString::hashBytes(const char* bytes, std::size_t length) {
    auto rotl5 = [](std::uint32_t h) { return (h << 5) | (h >> 27); };
    // Seeding with the length sets apart texts that differ only in trailing zero bytes.
    std::uint32_t h = static_cast<std::uint32_t>(length);
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    std::size_t i = 0;
    for (; i + 4 <= length; i += 4) {
        // Assembling the word by shifts, first byte highest, gives the same hash on any host byte
        // order.
        std::uint32_t w = (std::uint32_t{b[i]} << 24) | (std::uint32_t{b[i + 1]} << 16) |
                          (std::uint32_t{b[i + 2]} << 8) | std::uint32_t{b[i + 3]};
        h = w ^ rotl5(h);
    }
    if (i < length) {
        // The trailing bytes are taken as signed chars: a high byte sign-extends over the
        // bytes before it. Stored files order their hashed entries by this value.
        std::uint32_t t = 0;
        for (; i < length; ++i) {
            // Bytes 01 FF give 0x100 | 0xFFFFFFFF, so t ends as 0xFFFFFFFF and the 01 is lost.
            t = (t << 8) | static_cast<std::uint32_t>(
                               static_cast<std::int32_t>(static_cast<signed char>(b[i])));
        }
        h = t ^ rotl5(h);
    }
    return h;
}

unsigned RWCString::hash(caseCompare cmp) const {
    if (cmp == exact) {
        return hashBytes(text_.data(), text_.size());
    }
    std::string folded(text_);
    for (char& c : folded) {
        c = static_cast<char>(fold(c));
    }
    return hashBytes(folded.data(), folded.size());
}

int RWCString::compareTo(std::string_view other, caseCompare cmp) const {
    const std::size_t common = std::min(text_.size(), other.size());
    for (std::size_t i = 0; i < common; ++i) {
        unsigned char a = static_cast<unsigned char>(text_[i]);
        unsigned char b = static_cast<unsigned char>(other[i]);
        if (cmp == ignoreCase) {
            a = fold(static_cast<char>(a));
            b = fold(static_cast<char>(b));
        }
        if (a != b) {
            return a < b ? -1 : 1;
        }
    }
    if (text_.size() == other.size()) {
        return 0;
    }
    return text_.size() < other.size() ? -1 : 1;
}

RWCString operator+(const RWCString& a, const RWCString& b) {
    RWCString result(a);
    return result.append(b.view());
}

RWCString operator+(const RWCString& a, const char* b) {
    RWCString result(a);
    return result.append(std::string_view(b));
}

RWCString operator+(const char* a, const RWCString& b) {
    RWCString result(a);
    return result.append(b.view());
}

RWCSubString& RWCSubString::operator=(std::string_view replacement) {
    if (!isNull()) {
        writable_->replace(start_, length_, replacement);
        // Replacing 2 bytes with 3 makes the window 3 long, so a second assignment replaces all of
        // the new text.
        length_ = replacement.size();
    }
    return *this;
}
