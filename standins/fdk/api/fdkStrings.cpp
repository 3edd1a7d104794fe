// The string helpers of the API: local to the client, no call reaches FrameMaker.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fdkApi.h"

struct fdkStrListRec {
    std::vector<std::string> entries;
};

// Cuts `text` in place and returns pointers into it, so the buffer must be writable and outlive
// the tokens. Runs of separators count as one: "a,,b" split at "," gives "a", then with null as
// `text` "b", then null.
char* F_StrTok(char* text, const char* separators) {
    // The saved position is the client's one tokenising at a time, as with strtok.
    static char* next = nullptr;
    char* at = text != nullptr ? text : next;
    if (at == nullptr || separators == nullptr) {
        return nullptr;
    }
    at += std::strspn(at, separators);
    if (*at == '\0') {
        next = nullptr;
        return nullptr;
    }
    char* end = at + std::strcspn(at, separators);
    if (*end == '\0') {
        next = nullptr;
    } else {
        *end = '\0';
        next = end + 1;
    }
    return at;
}

fdkStrList F_StrListNew(unsigned initial, unsigned increment) {
    (void)increment;
    auto* list = new fdkStrListRec;
    // This reserves room only; the list still starts with length 0.
    list->entries.reserve(initial);
    return list;
}

void F_StrListAppend(fdkStrList list, const char* text) {
    if (list != nullptr) {
        // A null text still takes a place in the list, as an empty entry.
        list->entries.emplace_back(text == nullptr ? "" : text);
    }
}

// The comparison is exact and the first of several equal entries wins; -1 means not found or a
// null argument.
int F_StrListIndex(fdkStrList list, const char* text) {
    if (list == nullptr || text == nullptr) {
        return -1;
    }
    for (std::size_t i = 0; i < list->entries.size(); ++i) {
        if (list->entries[i] == text) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

unsigned F_StrListLen(fdkStrList list) {
    return list == nullptr ? 0 : static_cast<unsigned>(list->entries.size());
}

void F_StrListFree(fdkStrList list) {
    delete list;
}

namespace {

// Lets the comparisons below accept null, which then equals "" and sorts before any other text.
const char* orEmpty(const char* text) {
    return text == nullptr ? "" : text;
}

}  // namespace

int F_StrCmp(const char* a, const char* b) {
    return std::strcmp(orEmpty(a), orEmpty(b));
}

int F_StrCmpN(const char* a, const char* b, unsigned n) {
    return std::strncmp(orEmpty(a), orEmpty(b), n);
}

void F_Free(void* pointer) {
    std::free(pointer);
}
