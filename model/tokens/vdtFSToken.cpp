/*
 * Turns token numbers into printed names through an array filled at compile time, and names back
 * into numbers by a case-sensitive scan, both from the one VDT_FSTOKENS list.
 */
#include "tokens/vdtFSToken.h"

#include <cstring>
#include <ostream>

#include "tokens/vdtClassIds.h"

RW_DEFINE_PERSISTENT(vdtFSToken, vdtClassId::vdtFSToken)

namespace {

struct TokenName {
    int token;
    const char* name;
};

#define VDT_FSTOKEN_NAME(number, enumerator, name) {number, name},
constexpr TokenName tokenNames[] = {VDT_FSTOKENS(VDT_FSTOKEN_NAME)};
#undef VDT_FSTOKEN_NAME

// Must equal the largest number in VDT_FSTOKENS: a listed 105 would write past names[104], which
// stops the constant evaluation of nameIndex and so the build.
constexpr int highestToken = 104;

// Indexed by token number; null where a number has no name.
struct NameIndex {
    const char* names[highestToken + 1] = {};
    constexpr NameIndex() {
        for (const TokenName& entry : tokenNames) {
            names[entry.token] = entry.name;
        }
    }
};
constexpr NameIndex nameIndex;

}  // namespace

const char* vdtFSToken::sfName(int token) {
    return token >= 0 && token <= highestToken ? nameIndex.names[token] : nullptr;
}

bool vdtFSToken::sfFromName(const char* name, Tokens& token) {
    for (const TokenName& entry : tokenNames) {
        if (std::strcmp(entry.name, name) == 0) {
            // Set on a match only; a failed search leaves the caller's token as it was.
            token = static_cast<Tokens>(entry.token);
            return true;
        }
    }
    return false;
}

std::ostream& operator<<(std::ostream& out, const vdtFSToken& token) {
    if (const char* name = vdtFSToken::sfName(token.aValue())) {
        out << name;
    }
    return out;
}
