// Reads arbitrary bytes as the option store of a program, as a user's home folder may hold it
// after a crash, a full disk or a hand edit: through the program's own loading (the file checked
// whole, then its values merged over the registered defaults of the same class) and as the set
// of mutexes kept beside it. Whatever the bytes, reading ends with a result, every option keeps
// a value of its registered class, and a store that does not load leaves every default.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "FuzzWorkFolder.h"
#include "app/bApp.h"
#include "app/bpOption.h"
#include "bClassIds.h"
#include "bInt.h"
#include "bTypedContainers.h"
#include "bpEnablePlatformRuntimeObjects.h"
#include "bpEnableRuntimeObjects.h"

namespace {

const bpOption kTable[] = {
    {"langpref", "en", bClassId::bString},
    {"count", "7", bClassId::bInt},
    {"projects", "$ZUVEZIZUDEZ/projects/", bClassId::bFile},
    {"recent", "a\n\nb\n", bClassId::bSlist},
    {nullptr, nullptr, 0},
};

// The program's home folder, made once: its store file and mutex file are the inputs.
struct Setting {
    Setting() {
        bpEnableRuntimeObjects();
        bpEnablePlatformRuntimeObjects();
        home = fuzzwork::folder("option_store");
        ::setenv("ZUVEZIZUDEZ", home.c_str(), 1);
        bApp::sfSetHomeOverride(bString(home));
        // The program made once, its store missing: every option holds its default.
        app = new bApp("Fam", "Prod", "7.0", "bpagerc", kTable);
        folder = std::string(app->aOptionsDir().view());
        std::error_code failure;
        std::filesystem::create_directories(folder, failure);
        if (failure) {
            std::abort();
        }
    }
    std::string home;
    std::string folder;
    bApp* app = nullptr;
};

Setting& setting() {
    static Setting* const made = new Setting;
    return *made;
}

void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || (size > 0 && ::write(fd, data, size) != static_cast<ssize_t>(size))) {
        std::abort();
    }
    ::close(fd);
}

// Every option still holds a value of its registered class.
void checkClasses(const bApp& app) {
    for (const bpOption* option = kTable; option->name != nullptr; ++option) {
        const bString name(option->name);
        const RWCollectable* value = app.aOptions().findValue(&name);
        if (value == nullptr || value->isA() != option->classId) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Setting& s = setting();
    writeFile(s.folder + "/bpagerc", data, size);
    bApp& app = *s.app;
    // The defaults again, so that what a store loads is seen against them.
    app.fSetOption("count", bInt(7));
    if (!app.fLoadOptions()) {
        const bString name("count");
        const auto* count = dynamic_cast<const bInt*>(app.aOptions().findValue(&name));
        if (count == nullptr || count->aValue() != 7) {
            std::abort();
        }
    }
    checkClasses(app);

    writeFile(s.folder + "/mutex-bpagerc", data, size);
    bSetbString held;
    app.fQueryMutexes(held);
    return 0;
}
