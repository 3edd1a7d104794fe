/*
 * Holds the one process-wide pointer to the extension table; registering replaces the previous
 * pointer and deletes nothing.
 */
#include "app/bpExtensionTypes.h"

namespace {
const bpExtensionTypes* registered = nullptr;
}

const bpExtensionTypes* bpExtensionTypes::sfCurrent() {
    return registered;
}

void bpExtensionTypes::sfRegister(const bpExtensionTypes* table) {
    registered = table;
}
