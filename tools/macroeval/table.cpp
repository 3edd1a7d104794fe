// macroeval table: every registration of the macro table, value table first, then the
// conditional and the action tables, each in id order: kind, id, name, minimum and maximum.
#include <cstdio>

#include "kinds.h"
#include "macroeval.h"
#include "vdtMacroInfo.h"

namespace macroeval {

int runTable(const Invocation&) {
    const vdtMacroInfo& info = vdtMacroInfo::sfMacroInfo();
    for (const KindWord& kind : kindWords) {
        for (const vdtMacroInfoRec* entry : info.fEntriesByID(kind.type)) {
            const std::string maximum =
                entry->aMaximum() == vdtMacroInfo::any ? "any" : std::to_string(entry->aMaximum());
            std::printf("%s\t%d\t%s\t%d\t%s\n", kind.word, entry->aID(), entry->aName().data(),
                        entry->aMinimum(), maximum.c_str());
        }
    }
    return kRan;
}

}  // namespace macroeval
