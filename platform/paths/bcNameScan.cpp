/*
 * Splits path texts with plain forward and backward byte searches, holding no state between calls.
 * Positions count from the start of the whole text even where a search begins later, so a caller
 * can use them directly as offsets. A start at or past the end is answered before searching;
 * RW_NPOS stands for "no such position", and 0 for an empty run.
 */
#include "paths/bcNameScan.h"

#include "RWCString.h"

std::size_t bcNameRunLength(std::string_view text, std::size_t at) {
    if (at >= text.size()) {
        return 0;
    }
    const std::size_t slash = text.find('/', at);
    return (slash == std::string_view::npos ? text.size() : slash) - at;
}

std::size_t bcLastNameStart(std::string_view text) {
    const std::size_t slash = text.rfind('/');
    const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    return start < text.size() ? start : RW_NPOS;
}

std::size_t bcAfterLastDot(std::string_view text, std::size_t start) {
    if (start >= text.size()) {
        return RW_NPOS;
    }
    const std::size_t dot = text.rfind('.');
    // With "a.b/c" and start 4, the last dot, at 1, lies before the name, so the answer is 4 and
    // all of "c" counts.
    const std::size_t after = dot == std::string_view::npos || dot < start ? start : dot + 1;
    return after < text.size() ? after : RW_NPOS;
}

std::size_t bcLastDotOfName(std::string_view text) {
    const std::size_t dot = text.rfind('.');
    if (dot == std::string_view::npos || text.find('/', dot + 1) != std::string_view::npos) {
        return RW_NPOS;
    }
    return dot;
}

namespace {

// Letters and digits of ASCII only, whatever the locale: bytes from 0x80 on are never taken.
bool sfIsAsciiAlphaNumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::size_t bcFirstAlphaNumericRun(std::string_view text, std::size_t* length) {
    std::size_t start = 0;
    while (start < text.size() && !sfIsAsciiAlphaNumeric(text[start])) {
        ++start;
    }
    std::size_t end = start;
    while (end < text.size() && sfIsAsciiAlphaNumeric(text[end])) {
        ++end;
    }
    *length = end - start;
    return start < text.size() ? start : RW_NPOS;
}
