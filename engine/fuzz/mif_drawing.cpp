// Reads arbitrary bytes as a document's MIF, into a tree and into its drawings, and draws the
// pages of its anchored frames. Whichever statements are wanted, a text is malformed or not at
// the same line; a tree nests no deeper than its limit and its facets are whole lines of the
// text; a page is one whole PostScript page in printable ASCII (every byte of the MIF's strings
// escaped), its strings closed and its graphic states put back; an imported file is asked for at
// a size some page can hold; and a frame whose files are never asked for draws the same page
// whatever would draw them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "image/frameMifDrawing.h"
#include "read/frameMifTree.h"

namespace {

// How deep the statements nest; past kMifTreeMaxDepth, or with facets that are not whole facet
// lines of `text`, the tree is wrong.
std::size_t depthOf(const std::vector<frameMifStatement>& statements, std::string_view text) {
    std::size_t deepest = 0;
    for (const frameMifStatement& statement : statements) {
        const std::string_view facets = statement.facets;
        if (!facets.empty() && (facets.data() < text.data() ||
                                facets.data() + facets.size() > text.data() + text.size() ||
                                (facets.data() != text.data() && facets.data()[-1] != '\n') ||
                                (facets[0] != '=' && facets[0] != '&'))) {
            return kMifTreeMaxDepth + 1;
        }
        const std::size_t depth = 1 + depthOf(statement.children, text);
        deepest = depth > deepest ? depth : deepest;
    }
    return deepest;
}

// The IDs of the anchored frames as the tree holds them, as far as they are small numbers.
std::set<int> frameIds(const std::vector<frameMifStatement>& top) {
    std::set<int> ids = {0, 1, 2, 3};
    for (const frameMifStatement& statement : top) {
        if (statement.name != "AFrames") {
            continue;
        }
        for (const frameMifStatement& frame : statement.children) {
            const frameMifStatement* id = frame.fChild("ID");
            if (id != nullptr && !id->values.empty() && id->values[0].text.size() < 6 &&
                id->values[0].text.find_first_not_of("0123456789") == std::string::npos &&
                !id->values[0].text.empty() && ids.size() < 16) {
                ids.insert(std::stoi(id->values[0].text));
            }
        }
    }
    return ids;
}

// Walks the page as PostScript: its strings must close and its gsave and save each be put back
// in order by grestore and restore.
bool balanced(std::string_view page) {
    std::vector<std::string_view> open;
    for (std::size_t at = 0; at < page.size();) {
        const char c = page[at];
        if (c == '(') {
            int depth = 1;
            for (++at; at < page.size() && depth > 0; ++at) {
                if (page[at] == '\\') {
                    ++at;
                } else if (page[at] == '(') {
                    ++depth;
                } else if (page[at] == ')') {
                    --depth;
                }
            }
            if (depth > 0) {
                return false;
            }
            continue;
        }
        if (c == '%') {
            at = page.find('\n', at);
            at = at == std::string_view::npos ? page.size() : at;
            continue;
        }
        const std::size_t end = page.find_first_of(" \n()[]{}/%", at);
        const std::string_view word =
            page.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        at = word.empty() ? at + 1 : at + word.size();
        if (word == "gsave" || word == "save") {
            open.push_back(word);
        } else if (word == "grestore" || word == "restore") {
            if (open.empty() || open.back() != (word == "grestore" ? "gsave" : "save")) {
                return false;
            }
            open.pop_back();
        }
    }
    return open.empty();
}

// The page made: one whole page. Outside the EPS graphics copied into the document, which are
// placed as their facets hold them, it is printable ASCII and balanced.
bool wholePage(const std::string& page) {
    if (!page.starts_with("%!PS-Adobe-3.0\n%%BoundingBox: 0 0 ") || !page.ends_with("%%EOF\n")) {
        return false;
    }
    std::string ours = page;
    const std::size_t begin = ours.find("\n%%BeginDocument:");
    const std::size_t end = ours.rfind("\n%%EndDocument\n");
    if (begin != std::string::npos && end != std::string::npos && end > begin) {
        ours.erase(begin, end - begin);
    }
    for (const char c : ours) {
        if (c != '\n' && (c < 0x20 || c > 0x7E)) {
            return false;
        }
    }
    return balanced(ours);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view mif(reinterpret_cast<const char*>(data), size);

    std::vector<frameMifStatement> all;
    std::string allError;
    const bool read = frameReadMifTree(
        mif, [](std::string_view) { return true; }, all, allError);
    std::vector<frameMifStatement> none;
    std::string noneError;
    if (frameReadMifTree(
            mif, [](std::string_view) { return false; }, none, noneError) != read ||
        noneError != allError || !none.empty() || depthOf(all, mif) > kMifTreeMaxDepth ||
        (!read && !allError.starts_with("line "))) {
        std::abort();
    }

    frameMifDrawings drawings;
    std::string error;
    if (drawings.fRead(std::string(mif), error) != read) {
        std::abort();
    }
    if (!read) {
        return 0;
    }
    for (const int id : frameIds(all)) {
        bool asked = false;
        const auto drawImport = [&asked](std::string_view, double width, double height,
                                         std::string& out) {
            if (!(width > 0 && width <= 1e6 && height > 0 && height <= 1e6)) {
                std::abort();
            }
            asked = true;
            out += "% graphic\n";
            return true;
        };
        std::string page;
        if (!drawings.fPage(id, 144, 72, drawImport, page)) {
            continue;
        }
        if (!wholePage(page)) {
            std::abort();
        }
        if (!asked) {
            std::string refused;
            const bool made = drawings.fPage(
                id, 144, 72, [](std::string_view, double, double, std::string&) { return false; },
                refused);
            if (!made || refused != page) {
                std::abort();
            }
        }
    }
    return 0;
}
