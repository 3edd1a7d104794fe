// The installation's folder of the program and the language modules, below bin/: "bin." and
// the machine's processor and system names as uname gives them, lower case
// ("bin.x86_64_linux" on a 64-bit PC).
#pragma once

#include <sys/utsname.h>

#include <cctype>
#include <string>

inline std::string installProgramFolder() {
    struct utsname names {};
    uname(&names);
    std::string folder = std::string("bin.") + names.machine + "_" + names.sysname;
    for (char& c : folder) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return folder;
}
