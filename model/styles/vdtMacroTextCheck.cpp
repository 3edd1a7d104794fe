/*
 * Keeps one program-wide pointer to a borrowed check: sfInstall swaps it and hands back the
 * previous one, and sfInstalled gives it out, stopping while it is null.
 */
#include "styles/vdtMacroTextCheck.h"

#include "tokens/vdtpStop.h"

vdtMacroTextCheck* vdtMacroTextCheck::smInstalled = nullptr;

vdtMacroTextCheck* vdtMacroTextCheck::sfInstall(vdtMacroTextCheck* check) {
    vdtMacroTextCheck* previous = smInstalled;
    smInstalled = check;
    return previous;
}

vdtMacroTextCheck& vdtMacroTextCheck::sfInstalled() {
    if (smInstalled == nullptr) {
        vdtpStop("vdtMacroTextCheck", "no text check installed");
    }
    return *smInstalled;
}
