// bprobe rows NAME... [-- ROW...]: the sorted-row and deletion rules of the model's tables, shown
// on an empty condition group. Each NAME is inserted in order with the value 0 ("refused NAME"
// when the group already has it); then each ROW (decimal, may be negative) is deleted in order;
// then the group's names are printed, one per line, and last "index" and the selected row.
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bpEnableRuntimeObjects.h"
#include "command.h"
#include "document/vdtConditions_Entry.h"
#include "tokens/vdtpEnableModelClasses.h"

namespace {

int runRows(int argc, char** argv) {
    std::vector<const char*> names;
    std::vector<int> rows;
    int i = 0;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        names.push_back(argv[i]);
    }
    for (++i; i < argc; ++i) {
        long row = 0;
        if (!bprobe::fParseNumber(argv[i], INT_MIN, INT_MAX, row)) {
            std::fprintf(stderr, "bprobe rows: ROW must be a decimal number: %s\n", argv[i]);
            return 2;
        }
        rows.push_back(static_cast<int>(row));
    }

    bpEnableRuntimeObjects();
    vdtpEnableModelClasses();
    vdtConditions_Entry group;
    group.fConstruct();
    for (const char* name : names) {
        auto* key = new bString(name);
        auto* value = new bInt(0);
        if (group.fInsertData(key, value) == 0) {
            delete key;
            delete value;
            std::fputs("refused ", stdout);
            bprobe::fPrintLine(bString(name));
        }
    }
    for (const int row : rows) {
        group.fDeleteData(row);
    }
    for (int row = 0; row < group.aRows(); ++row) {
        bprobe::fPrintLine(group.fNameAt(row));
    }
    std::printf("index %d\n", group.aIndex());
    return 0;
}

}  // namespace

BPROBE_COMMAND("rows", "NAME... [-- ROW...]", runRows);
