// The client registration of an fmhost session: one client a line, its name (no blanks) and the
// program's path, separated by blanks; lines beginning "#" are comments, blank lines are
// skipped. A relative path is taken from the session's folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct fmhostRegistration {
    std::string name;
    std::string program;
};

// The largest registration read; a longer file is refused whole.
inline constexpr std::size_t fmhostMaxRegistration = 1024 * 1024;

// Reads the registration text. Lines that register nothing usable (a name without a program, a
// name registered before, a NUL byte) are skipped, each with a line in `problems`.
std::vector<fmhostRegistration> fmhostReadRegistration(std::string_view text,
                                                       const std::string& folder,
                                                       std::vector<std::string>& problems);
