// Maps arbitrary document text through an 8-bit character-map table, walked by bytes or as MIF 8
// text by UTF-8 characters: a table that matches nothing gives the text back unchanged, and a
// table whose every value is its own key gives it back too (a key is replaced only where it
// stands, never inside a character). Mapping values are read by the numeric rule, checked
// against strtoul. Input: one byte of options (bit 0: UTF-8 units; bits 1-3: MaxCharSize), the
// table's keys separated by line feeds, a NUL, the text.
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "convert/frameEightBitMapping.h"

namespace {

void checkNumericRule(std::string_view value) {
    char byte = 0;
    const bool named = frameMappedByte(value, byte);
    bool expected = false;
    if (!value.empty() && value[0] >= '0' && value[0] <= '9' &&
        value.find('\0') == std::string_view::npos) {
        const std::string text(value);
        char* end = nullptr;
        errno = 0;
        const unsigned long number = std::strtoul(text.c_str(), &end, 0);
        expected = errno == 0 && *end == '\0' && number >= 1 && number <= 255;
        if (expected && static_cast<unsigned char>(byte) != number) {
            std::abort();
        }
    }
    if (named != expected) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool utf8 = (data[0] & 1) != 0;
    const long maxCharSize = (data[0] >> 1) & 7;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t split = input.find('\0');
    const std::string_view keys = input.substr(0, split);
    const std::string_view text =
        split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

    std::set<std::string> table;
    for (std::size_t at = 0; at <= keys.size();) {
        const std::size_t end = std::min(keys.find('\n', at), keys.size());
        if (end > at) {
            table.emplace(keys.substr(at, end - at));
            checkNumericRule(keys.substr(at, end - at));
        }
        at = end + 1;
    }

    const auto copy = [](const bString& value, bString& replacement) { replacement = value; };
    bString out;
    frameMapEightBitText(
        text, maxCharSize, utf8, [](const bString&) -> const bString* { return nullptr; }, copy,
        out);
    if (out.view() != text) {
        std::abort();
    }
    // Every key maps to itself; the second look-up's "\xNN " keys would name another text, so
    // the table holds none.
    bString found;
    const auto itself = [&](const bString& key) -> const bString* {
        if (table.count(std::string(key.view())) == 0 || key.view().substr(0, 2) == "\\x") {
            return nullptr;
        }
        found = key;
        return &found;
    };
    frameMapEightBitText(text, maxCharSize, utf8, itself, copy, out);
    if (out.view() != text) {
        std::abort();
    }
    return 0;
}
