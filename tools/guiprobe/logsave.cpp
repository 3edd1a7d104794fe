// The log command: what the log pane saves for lines inserted at their levels, shown through a
// filter. The pane is made on the offscreen platform and saves into a temporary file, whose
// bytes are copied to standard output.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bzLogPane.h"
#include "commands.h"
#include "zApp.h"

namespace guiprobe {

namespace {

// The text of an argument: "\n", "\r", "\t" and "\\" stand for LF, CR, TAB and a backslash;
// any other backslash is an error.
bool fUnescape(const char* argument, std::string& out) {
    // Clears first, so the result never mixes with an earlier value; after a failure out still
    // holds the part decoded up to the bad escape, which a caller must not use.
    out.clear();
    for (const char* at = argument; *at != '\0'; ++at) {
        if (*at != '\\') {
            out += *at;
            continue;
        }
        // Steps onto the character after the backslash, and the loop's own increment then passes
        // it, so \\n yields a backslash and the letter n, not a line feed. A backslash at the very
        // end lands on the terminating NUL, takes the default branch and returns before the loop
        // could step past the string.
        switch (*++at) {
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                return false;
        }
    }
    return true;
}

// Accepts 0 to INT_MAX. The number is parsed as signed first, so a negative one is refused instead
// of wrapping to a huge unsigned value, and out is untouched on failure.
bool fParseCount(const char* text, unsigned& out) {
    int value = 0;
    if (!fParseInt(text, value) || value < 0) {
        return false;
    }
    out = static_cast<unsigned>(value);
    return true;
}

// The filter of --show: one level ("2"), a range ("1-2") or a list ("0,2").
struct Filter {
    // Decides how many levels are present: none for all, one for one, two for range (lower index
    // first as typed), and one or more for list.
    enum class Kind { all, one, range, list } kind = Kind::all;
    std::vector<int> levels;
};

// Splits the text first and parses the numbers afterwards, so an empty part fails in fParseInt:
// "0,2" gives 0 and 2 as a list, while "0," and an empty text are refused. A comma takes
// precedence over a dash, so "0,1-2" is also refused, because its part "1-2" is no number.
bool fParseFilter(const char* text, Filter& out) {
    const std::string spec(text);
    std::vector<std::string> parts;
    const bool list = spec.find(',') != std::string::npos;
    // The search begins at index 1 so that a leading minus is read as a sign: "-1" is one level,
    // and "-1-2" splits at index 2 into -1 and 2.
    const std::size_t dash = spec.find('-', 1);
    if (list) {
        std::size_t from = 0;
        for (std::size_t comma; (comma = spec.find(',', from)) != std::string::npos;
             from = comma + 1) {
            parts.push_back(spec.substr(from, comma - from));
        }
        // The text after the last comma, which the loop leaves over.
        parts.push_back(spec.substr(from));
        out.kind = Filter::Kind::list;
    } else if (dash != std::string::npos) {
        parts = {spec.substr(0, dash), spec.substr(dash + 1)};
        out.kind = Filter::Kind::range;
    } else {
        parts = {spec};
        out.kind = Filter::Kind::one;
    }
    for (const std::string& part : parts) {
        int level = 0;
        if (!fParseInt(part.c_str(), level)) {
            return false;
        }
        out.levels.push_back(level);
    }
    return true;
}

// Indexes the levels without a check, relying on fParseFilter having stored one for a single level
// and two for a range. With no --show the pane is left as the insertions made it.
void fApply(bzLogPane& pane, const Filter& filter) {
    switch (filter.kind) {
        case Filter::Kind::all:
            break;
        case Filter::Kind::one:
            pane.fShow(bInt(filter.levels[0]));
            break;
        case Filter::Kind::range:
            pane.fShow(bInt(filter.levels[0]), bInt(filter.levels[1]));
            break;
        case Filter::Kind::list: {
            bSlistbInt levels;
            for (int level : filter.levels) {
                levels.fInsert(bInt(level));
            }
            pane.fShow(levels);
            break;
        }
    }
}

// Saves the pane into a fresh temporary file and copies its bytes to standard output.
int fWriteSaved(const bzLogPane& pane) {
    const char* folder = std::getenv("TMPDIR");
    std::string name = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") +
                       "/guiprobe.log.XXXXXX";
    // mkstemp creates the file and writes its unique name over the Xs in place, so name is the
    // real path from here on. Only the name is needed, since the pane opens the file by path
    // itself.
    const int made = ::mkstemp(name.data());
    if (made < 0) {
        std::fprintf(stderr, "guiprobe: cannot make a temporary file: %s\n", std::strerror(errno));
        return 1;
    }
    ::close(made);
    bString message;
    const bool saved = pane.fSave(bFile(bPathType::eNative, name.c_str(), bString()), message);
    // Binary mode keeps the saved line ends as they are. The whole file is read into memory before
    // the unlink below, which comes ahead of the check of saved so that the file is removed on
    // failure too.
    std::ifstream in(name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ::unlink(name.c_str());
    if (!saved) {
        std::fprintf(stderr, "guiprobe: %s\n", message.data());
        return 1;
    }
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return 0;
}

}  // namespace

// Parses every argument before the application object and the pane are made, so a bad command
// returns kUsage without building any window.
int fLogSave(int argc, char** argv) {
    unsigned indent = 0;
    unsigned gap = 0;
    Filter filter;
    int at = 0;
    // Options come in pairs and end at the first word without "--", so a negative level such as -1
    // is not taken for an option.
    for (; at + 1 < argc && std::strncmp(argv[at], "--", 2) == 0; at += 2) {
        const bool known =
            std::strcmp(argv[at], "--indent") == 0 ? fParseCount(argv[at + 1], indent)
            : std::strcmp(argv[at], "--gap") == 0  ? fParseCount(argv[at + 1], gap)
            : std::strcmp(argv[at], "--show") == 0 ? fParseFilter(argv[at + 1], filter)
                                                   : false;
        if (!known) {
            return kUsage;
        }
    }
    // At least one LEVEL TEXT pair must remain, and none may be cut short.
    if (at >= argc || (argc - at) % 2 != 0) {
        return kUsage;
    }
    std::vector<std::pair<int, std::string>> lines;
    for (; at < argc; at += 2) {
        int level = 0;
        std::string text;
        if (!fParseInt(argv[at], level) || !fUnescape(argv[at + 1], text)) {
            return kUsage;
        }
        lines.emplace_back(level, text);
    }

    char programName[] = "guiprobe";
    char* kitArguments[] = {programName, nullptr};
    // Declaration order matters: the application object comes first, then the window, then the
    // pane inside it, and they are destroyed in reverse.
    zApp kit(1, kitArguments);
    zWindow window(nullptr);
    bzLogPane pane(&window, nullptr);
    for (const auto& [level, text] : lines) {
        pane.fInsert(bInt(level), bString(text), indent, gap);
    }
    // Applied once all lines are in, so the filter acts on a filled pane.
    fApply(pane, filter);
    return fWriteSaved(pane);
}

}  // namespace guiprobe
