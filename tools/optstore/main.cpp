// optstore: reads and writes pagesmith's option store from the shell: the store of the main
// program's identity (options name bpagerc) with the framework's options and the main
// program's table.
//
//   optstore [--home DIR] list              every option as NAME, a tab and its value
//   optstore [--home DIR] get NAME          the value of one option
//   optstore [--home DIR] set NAME VALUE... stores the value and saves the store
//
// The store lives under the home folder DIR (by default the user's). Values are written as
// their class reads: an integer in decimal, a text as it stands, a folder or file as its
// absolute path, and the recent-projects list one absolute path per line (joined by tabs in
// `list`). `set` takes a decimal integer, a text, one path (relative to the working folder) or,
// for the list, any number of paths in order.
//
// Exit status 0 on success; 1 for an unknown option, a value its class cannot take, or a store
// that cannot be read or written (the damaged store is left as it is); 2 with a usage line for
// a bad command.
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "WMainOptions.h"
#include "app/bApp.h"
#include "bClassIds.h"
#include "bInt.h"
#include "bString.h"
#include "bpEnableRuntimeObjects.h"
#include "files/bFile.h"
#include "files/bSlistbFile.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

const char* const kUsageLine = "usage: optstore [--home DIR] list | get NAME | set NAME VALUE...\n";

using Values = std::vector<std::string>;

// A path as the store keeps it: absolute, taken in the working folder when relative.
bool absolutePath(const std::string& text, std::string& out) {
    if (text.empty()) {
        return false;
    }
    std::error_code failed;
    out = std::filesystem::absolute(text, failed).lexically_normal().string();
    return !failed;
}

bool readInt(const bApp& app, const char* name, Values& out) {
    bInt value;
    if (!app.fGetOption(name, value)) {
        return false;
    }
    out.push_back(std::to_string(value.aValue()));
    return true;
}

bool writeInt(bApp& app, const char* name, const Values& in) {
    if (in.size() != 1) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(in[0].c_str(), &end, 10);
    if (in[0].empty() || *end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX) {
        return false;
    }
    app.fSetOption(name, bInt(static_cast<int>(value)));
    return true;
}

bool readText(const bApp& app, const char* name, Values& out) {
    bString value;
    if (!app.fGetOption(name, value)) {
        return false;
    }
    out.emplace_back(value.view());
    return true;
}

bool writeText(bApp& app, const char* name, const Values& in) {
    if (in.size() != 1) {
        return false;
    }
    app.fSetOption(name, bString(in[0]));
    return true;
}

bool readFolder(const bApp& app, const char* name, Values& out) {
    bFile value;
    if (!app.fGetOption(name, value)) {
        return false;
    }
    out.emplace_back(value.aAbsPath().view());
    return true;
}

bool writeFolder(bApp& app, const char* name, const Values& in) {
    std::string path;
    if (in.size() != 1 || !absolutePath(in[0], path)) {
        return false;
    }
    app.fSetOption(name, bFile(bPathType::eUNIX, bString(path), bFile::directory));
    return true;
}

bool readFileList(const bApp& app, const char* name, Values& out) {
    bSlistbFile value;
    if (!app.fGetOption(name, value)) {
        return false;
    }
    for (std::size_t i = 0; i < value.entries(); ++i) {
        out.emplace_back(value.fFileAt(i).aAbsPath().view());
    }
    return true;
}

bool writeFileList(bApp& app, const char* name, const Values& in) {
    bSlistbFile value;
    for (const std::string& text : in) {
        std::string path;
        if (!absolutePath(text, path)) {
            return false;
        }
        value.fInsert(bFile(bPathType::eUNIX, bString(path), bString()));
    }
    app.fSetOption(name, value);
    return true;
}

// How each class of option value is read and written.
struct ValueClass {
    std::int32_t classId;
    bool (*read)(const bApp& app, const char* name, Values& out);
    bool (*write)(bApp& app, const char* name, const Values& in);
};

const ValueClass kValueClasses[] = {
    {bClassId::bInt, readInt, writeInt},
    {bClassId::bString, readText, writeText},
    {bClassId::bFile, readFolder, writeFolder},
    {bClassId::bSlistbFile, readFileList, writeFileList},
};

struct Option {
    const char* name;
    const ValueClass* valueClass;
};

// Every option of the store, in declared order; an option declared twice counts once.
std::vector<Option> options() {
    std::vector<Option> out;
    for (const bpOption* const* table = WMainOptionTables; *table != nullptr; ++table) {
        for (const bpOption* record = *table; record->name != nullptr; ++record) {
            bool known = false;
            for (const Option& option : out) {
                known = known || std::strcmp(option.name, record->name) == 0;
            }
            for (const ValueClass& valueClass : kValueClasses) {
                if (!known && valueClass.classId == record->classId) {
                    out.push_back(Option{record->name, &valueClass});
                }
            }
        }
    }
    return out;
}

const Option* findOption(const std::vector<Option>& all, const char* name) {
    for (const Option& option : all) {
        if (std::strcmp(option.name, name) == 0) {
            return &option;
        }
    }
    return nullptr;
}

int list(const bApp& app, const std::vector<Option>& all) {
    for (const Option& option : all) {
        Values values;
        option.valueClass->read(app, option.name, values);
        std::string line = option.name;
        line += '\t';
        for (std::size_t i = 0; i < values.size(); ++i) {
            line += (i == 0 ? "" : "\t") + values[i];
        }
        std::printf("%s\n", line.c_str());
    }
    return 0;
}

int get(const bApp& app, const Option& option) {
    Values values;
    option.valueClass->read(app, option.name, values);
    for (const std::string& value : values) {
        std::printf("%s\n", value.c_str());
    }
    return 0;
}

int set(bApp& app, const Option& option, const Values& values) {
    if (!option.valueClass->write(app, option.name, values)) {
        std::fprintf(stderr, "optstore: option %s cannot take that value\n", option.name);
        return kFailed;
    }
    if (!app.fSaveOptions()) {
        std::fprintf(stderr, "optstore: cannot write the option store in %s\n",
                     app.aOptionsDir().data());
        return kFailed;
    }
    return 0;
}

// The store opened: a store file that exists but cannot be read is an error, so that `set`
// never writes the defaults over a store a user still has.
bool storeReadable(bApp& app) {
    const std::string file =
        std::string(app.aOptionsDir().view()) + "/" + std::string(app.aOptionsName().view());
    std::error_code ignored;
    if (!std::filesystem::exists(file, ignored)) {
        return true;
    }
    if (app.fLoadOptions()) {
        return true;
    }
    std::fprintf(stderr, "optstore: cannot read the option store %s\n", file.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    int at = 1;
    if (at + 1 < argc && std::strcmp(argv[at], "--home") == 0) {
        bApp::sfSetHomeOverride(bString(argv[at + 1]));
        at += 2;
    }
    if (at >= argc) {
        std::fputs(kUsageLine, stderr);
        return kUsage;
    }
    const std::string command = argv[at++];
    const bool listing = command == "list" && at == argc;
    const bool getting = command == "get" && at + 1 == argc;
    const bool setting = command == "set" && at + 1 < argc;
    if (!listing && !getting && !setting) {
        std::fputs(kUsageLine, stderr);
        return kUsage;
    }

    bpEnableRuntimeObjects();
    bApp app(WMainIdentity::family, WMainIdentity::product, WMainIdentity::version,
             WMainIdentity::optionsName, WMainOptionTables);
    if (!storeReadable(app)) {
        return kFailed;
    }
    const std::vector<Option> all = options();
    int status = 0;
    if (listing) {
        status = list(app, all);
    } else {
        const Option* option = findOption(all, argv[at]);
        if (option == nullptr) {
            std::fprintf(stderr, "optstore: no option %s\n", argv[at]);
            return kFailed;
        }
        status =
            getting ? get(app, *option) : set(app, *option, Values(argv + at + 1, argv + argc));
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        return kFailed;
    }
    return status;
}
