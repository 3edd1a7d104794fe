/*
 * Splits an inset's text into its named facets and turns a facet's data lines into the bytes they
 * spell. fdkFacetsOf finds the header lines and gives views of the name and data between them;
 * fdkFacetBytes decodes such data into a string of its own. Both move through the text with one
 * cursor that nextLine advances. The facets point into the caller's text, so that text must
 * outlive them.
 */
#include "fdkFacet.h"

#include "bcHexDigit.h"

namespace {

// One line of `text` from `at`: its bytes without the line feed (and a carriage return before
// it); `at` moves behind the line feed.
std::string_view nextLine(std::string_view text, std::size_t& at) {
    const std::size_t eol = text.find('\n', at);
    const std::size_t end = eol == std::string_view::npos ? text.size() : eol;
    std::string_view line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    at = eol == std::string_view::npos ? text.size() : eol + 1;
    return line;
}

// Hexadecimal text as the bytes it spells, two digits a byte; an odd last digit is the high
// half of a byte.
void appendHex(std::string_view run, std::string& out) {
    for (std::size_t i = 0; i < run.size(); i += 2) {
        const int high = bcHexDigitValue(run[i]);
        const int low = i + 1 < run.size() ? bcHexDigitValue(run[i + 1]) : 0;
        out += static_cast<char>(high * 16 + low);
    }
}

}  // namespace

std::vector<fdkFacet> fdkFacetsOf(std::string_view inset) {
    std::vector<fdkFacet> facets;
    std::size_t at = 0;
    std::size_t dataBegin = 0;
    while (at < inset.size()) {
        const std::size_t lineBegin = at;
        std::string_view line = nextLine(inset, at);
        const std::size_t first = line.find_first_not_of(" \t");
        // Data lines pass by here, because a facet's range is known only once the next "=" line is
        // met. Lines before the first header belong to no facet.
        if (first == std::string_view::npos || line[first] != '=') {
            continue;
        }
        // Done before the test for "EndInset", so that line closes the last facet too.
        if (!facets.empty()) {
            facets.back().lines = inset.substr(dataBegin, lineBegin - dataBegin);
        }
        line.remove_prefix(first + 1);
        const std::size_t end = line.find_first_of(" \t");
        line = line.substr(0, end);
        if (line == "EndInset") {
            return facets;
        }
        facets.push_back(fdkFacet{line, {}});
        dataBegin = at;
    }
    // Text that stops without "=EndInset" still gives its last facet, which then runs to the end.
    if (!facets.empty()) {
        facets.back().lines = inset.substr(dataBegin);
    }
    return facets;
}

std::string fdkFacetBytes(std::string_view lines) {
    std::string bytes;
    // Kept across lines, so a hexadecimal run may continue: "&\x4749" followed by "&46\x" gives
    // "GIF". Digits are paired anew on each line.
    bool hex = false;
    std::size_t at = 0;
    while (at < lines.size()) {
        std::string_view line = nextLine(lines, at);
        // Tested before the plain "&", which would leave "%v" in the data.
        if (line.substr(0, 3) == "&%v") {
            line.remove_prefix(3);
        } else if (!line.empty() && line.front() == '&') {
            line.remove_prefix(1);
        }
        std::size_t i = 0;
        while (i < line.size()) {
            if (line[i] == '&') {
                bytes += '&';
                ++i;
            } else if (line[i] == '\\') {
                // A backslash that ends the line reads as '\0' here and is dropped by the default
                // case.
                const char next = i + 1 < line.size() ? line[i + 1] : '\0';
                switch (next) {
                    case '\\':
                        bytes += '\\';
                        break;
                    case 'r':
                        bytes += '\r';
                        break;
                    case 'n':
                        bytes += '\n';
                        break;
                    case 'x':
                        hex = !hex;
                        break;
                    default:
                        break;
                }
                i += 2;
            } else {
                const std::size_t end = line.find_first_of("&\\", i);
                const std::string_view run =
                    line.substr(i, (end == std::string_view::npos ? line.size() : end) - i);
                if (hex) {
                    appendHex(run, bytes);
                } else {
                    bytes += run;
                }
                i += run.size();
            }
        }
    }
    return bytes;
}
