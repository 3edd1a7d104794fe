/*
 * Wraps the C library's environment calls for string objects, and builds reference expansion and
 * the PATH list on them. Both read variables through bpcGetEnv, so an unset variable counts as
 * empty text.
 */
#include "app/bpcEnvironment.h"

#include <unistd.h>

#include <cstdlib>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "bPathPatterns.h"
#include "bSeRe.h"

void bpcGetEnv(const bString& name, bString& value) {
    const char* found = std::getenv(name.data());
    value = found != nullptr ? found : "";
}

// setenv copies the text, so nothing has to stay allocated for the environment's sake.
void bpcPutEnv(const bString& name, const bString& value) {
    setenv(name.data(), value.data(), 1);
}

void bpcUserEnvExpand(bString& text) {
    static const bString installRoot("ZUVEZIZUDEZ");
    bSeRe cursor(text);
    while (cursor.fFind(bUNIXEnvVarTemplate())) {
        const bString reference = cursor.fSubString();
        // The name is the reference without its leading "$".
        const bString name(reference.view().substr(1));
        bString value;
        if (name == installRoot && bAppExists()) {
            value = bAppInfo().aProductDirPath();
        } else {
            bpcGetEnv(name, value);
        }
        // Advancing past the inserted value keeps a variable whose value names itself from being
        // expanded forever.
        cursor.fReplace(value);
        cursor.fAdvance();
    }
}

void bpcGetPathList(bSlistbString& dirs) {
    dirs.fClearAndDestroy();
    bString path;
    bpcGetEnv("PATH", path);
    const std::string_view all = path.view();
    std::size_t start = 0;
    while (start <= all.size()) {
        std::size_t end = all.find(':', start);
        if (end == std::string_view::npos) {
            end = all.size();
        }
        // Empty elements are skipped, so "/bin::/usr/bin" gives two directories.
        if (end > start) {
            dirs.fInsert(bString(all.substr(start, end - start)));
        }
        start = end + 1;
    }
}

void bpcSleep(const bInt& seconds) {
    // A negative count converted to unsigned would become a very long sleep.
    if (seconds.aValue() > 0) {
        sleep(static_cast<unsigned>(seconds.aValue()));
    }
}
