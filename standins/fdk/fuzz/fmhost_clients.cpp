// Feeds arbitrary bytes as a client registration: every line is either registered, skipped as
// a comment or blank, or reported; no name is registered twice or holds a blank.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "fmhostRegistration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> problems;
    const auto clients = fmhostReadRegistration(
        std::string_view(reinterpret_cast<const char*>(data), size), "/home", problems);
    std::set<std::string> names;
    for (const fmhostRegistration& client : clients) {
        if (client.name.empty() || client.program.empty() || client.program.front() != '/' ||
            client.name.find_first_of(" \t\r\n") != std::string::npos ||
            !names.insert(client.name).second) {
            __builtin_trap();
        }
    }
    return 0;
}
