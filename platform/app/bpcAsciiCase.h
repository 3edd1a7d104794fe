// Letter case of ASCII letters alone, whatever the process locale: for names the system compares
// or writes in one fixed form (host names, language preferences, charset names, wildcard
// patterns), which must mean the same under every locale and never touch the bytes of a
// multibyte character.
#pragma once

#include <string>
#include <string_view>

constexpr char bpcAsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char bpcAsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string bpcAsciiLowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        c = bpcAsciiLower(c);
    }
    return lowered;
}

inline bool bpcAsciiEqualIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (bpcAsciiLower(a[i]) != bpcAsciiLower(b[i])) {
            return false;
        }
    }
    return true;
}
