// A message number with its English text, as each folder's compiled-in message table lists them,
// and the look-up those tables share.
#pragma once

#include <cstddef>

struct bMessageText {
    unsigned id;
    const char* text;
};

// The text of `id` in `table`; null when the table has none.
template <std::size_t N>
constexpr const char* bfMessageText(const bMessageText (&table)[N], unsigned id) {
    for (const bMessageText& entry : table) {
        if (entry.id == id) {
            return entry.text;
        }
    }
    return nullptr;
}
