/*
 * Picks the GIF switches out of a list of words and turns their values into integers. fTake only
 * stores the text, and the parameters change when fRead runs, so fRead belongs after the last
 * word. Both go by the row in smEntries, so given_ needs a slot for each row.
 */
#include "image/frameGifParameters.h"

#include <cstdint>
#include <limits>

struct frameGifParameters::Entry {
    std::string_view name;
    int frameGifParameters::*value;
};

const frameGifParameters::Entry frameGifParameters::smEntries[] = {
    {"transparent", &frameGifParameters::transparent_},
    {"interlaced", &frameGifParameters::interlaced_},
    {"webpalette", &frameGifParameters::webPalette_},
    {"transcolor", &frameGifParameters::transColor_},
};

namespace {

// The value of one digit in bases up to 36, or 36 for a byte that is no digit.
int digitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'Z') {
        return c - 'A' + 10;
    }
    return 36;
}

// Digits of `base`, at least one, accumulated while they fit below `limit`.
bool digits(std::string_view text, int base, std::int64_t limit, std::int64_t& value) {
    if (text.empty()) {
        return false;
    }
    value = 0;
    for (char c : text) {
        const int digit = digitValue(c);
        // The 36 that stands for no digit is refused here in every base, as no base exceeds 36.
        if (digit >= base) {
            return false;
        }
        // The value is at most `limit` before each step, so with limits near the int range the
        // 64-bit product cannot overflow.
        value = value * base + digit;
        if (value > limit) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool frameGifParameters::sfReadInteger(std::string_view text, int& value) {
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    std::int64_t number = 0;
    const std::size_t hash = text.find('#');
    if (hash != std::string_view::npos) {
        std::int64_t base = 0;
        // "16#FF" gives 255, while "37#1" fails on its base. A sign is no digit, so radix numbers
        // take none.
        if (!digits(text.substr(0, hash), 10, 36, base) || base < 2 ||
            !digits(text.substr(hash + 1), static_cast<int>(base), kMax, number)) {
            return false;
        }
        value = static_cast<int>(number);
        return true;
    }
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        text.remove_prefix(1);
    }
    // A negative number may reach one further, so -2147483648 is accepted and 2147483648 is not.
    if (!digits(text, 10, kMax + (negative ? 1 : 0), number)) {
        return false;
    }
    value = static_cast<int>(negative ? -number : number);
    return true;
}

bool frameGifParameters::fTake(const bString& word) {
    const std::string_view text = word.view();
    if (text.size() < 2 || text[0] != '-' || (text[1] != 'd' && text[1] != 'D')) {
        return false;
    }
    const std::string_view rest = text.substr(2);
    // Splits at the first mark only: "-dtranscolor=16#FF" keeps "16#FF" whole as the value.
    const std::size_t end = rest.find_first_of("=#");
    const std::string_view name = rest.substr(0, end);
    for (std::size_t i = 0; i < std::size(smEntries); ++i) {
        if (smEntries[i].name == name) {
            // A word without a value clears an earlier one, so fRead then leaves that parameter
            // alone.
            given_[i] = end == std::string_view::npos
                            ? std::nullopt
                            : std::optional<std::string>(rest.substr(end + 1));
            return true;
        }
    }
    return false;
}

void frameGifParameters::fRead() {
    for (std::size_t i = 0; i < std::size(smEntries); ++i) {
        int value = 0;
        if (given_[i] && sfReadInteger(*given_[i], value)) {
            this->*smEntries[i].value = value;
        }
    }
}
