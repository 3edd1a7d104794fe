/* A language module of the kit's tests: strings 598 (empty) and 10001, not 10000, which the
 * built-in test table holds. Only the lookup is visible. */
#include <stddef.h>

#include "zResourceRecords.h"

static const char kEmpty[] = "";
static const char kCancel[] = "Abbrechen";

__attribute__((visibility("default"))) char* zAppFindResource(int id, int kind) {
    if (kind != zResKindString) {
        return NULL;
    }
    switch (id) {
        case 598:
            return (char*)kEmpty;
        case 10001:
            return (char*)kCancel;
        default:
            return NULL;
    }
}
