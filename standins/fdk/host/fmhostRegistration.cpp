/*
 * Reads the registration text line by line into clients, one per line as a name, blanks and a
 * program. A faulty line adds a message with its line number to `problems` and is skipped, so the
 * lines after it still count. `folder` is put in front of a program path that is not absolute.
 */
#include "fmhostRegistration.h"

#include <set>

namespace {

constexpr std::string_view kBlanks = " \t\r";

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == text.npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

std::vector<fmhostRegistration> fmhostReadRegistration(std::string_view text,
                                                       const std::string& folder,
                                                       std::vector<std::string>& problems) {
    std::vector<fmhostRegistration> clients;
    std::set<std::string, std::less<>> names;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == text.npos ? text.size() : end + 1);
        // Counted before blank and comment lines are skipped, so messages give the line's place in
        // the whole text.
        ++number;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::string where = "line " + std::to_string(number) + ": ";
        const std::size_t blank = line.find_first_of(kBlanks);
        const std::string_view name = line.substr(0, blank);
        // Only the first run of blanks splits the line: "conv  bin/my conv" gives the name "conv"
        // and the program "bin/my conv".
        const std::string_view program =
            blank == line.npos ? std::string_view() : trimmed(line.substr(blank));
        if (line.find('\0') != line.npos) {
            problems.push_back(where + "a NUL byte");
        } else if (program.empty()) {
            problems.push_back(where + "client " + std::string(name) + " names no program");
        } else if (names.count(name) != 0) {
            problems.push_back(where + "client " + std::string(name) + " is registered twice");
        } else {
            // Only accepted names are recorded, so a name whose earlier line was refused can still
            // be registered.
            names.emplace(name);
            std::string path(program);
            if (path.front() != '/') {
                path = folder + "/" + path;
            }
            clients.push_back(fmhostRegistration{std::string(name), std::move(path)});
        }
    }
    return clients;
}
