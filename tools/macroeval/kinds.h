// The words macroeval reads and prints for the three kinds of macro, in the table's order.
#pragma once

#include <string_view>

#include "vdtMacroInfo.h"

namespace macroeval {

struct KindWord {
    vdtMacroInfo::MacroInfoType type;
    const char* word;
};

inline constexpr KindWord kindWords[] = {
    {vdtMacroInfo::Normal, "value"}, {vdtMacroInfo::If, "if"}, {vdtMacroInfo::Action, "action"}};

// The kind a word names; null for any other word.
inline const KindWord* fKindOf(std::string_view word) {
    for (const KindWord& kind : kindWords) {
        if (word == kind.word) {
            return &kind;
        }
    }
    return nullptr;
}

// The word of a kind; "?" for a value outside the three.
inline const char* fKindWord(vdtMacroInfo::MacroInfoType type) {
    for (const KindWord& kind : kindWords) {
        if (kind.type == type) {
            return kind.word;
        }
    }
    return "?";
}

}  // namespace macroeval
