/*
 * Walks a MIF text once, byte by byte, and builds trees only for the top-level statements the
 * caller's predicate accepts. fRead picks a handler by the byte at `at`, and each handler moves
 * `at` past what it took. The stack `open` ties them together: "<" pushes, ">" pops, and words,
 * strings and facet lines go to the statement on top. A statement that is not kept is pushed as
 * null, and so is everything nested in it, so nesting and strings are still checked there while
 * nothing is stored.
 */
#include "read/frameMifTree.h"

const frameMifStatement* frameMifStatement::fChild(std::string_view childName) const {
    for (const frameMifStatement& child : children) {
        if (child.name == childName) {
            return &child;
        }
    }
    return nullptr;
}

namespace {

bool nameByte(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

class Reader {
  public:
    Reader(std::string_view text, const std::function<bool(std::string_view)>& wanted,
           std::vector<frameMifStatement>& out)
        : text(text), wanted(wanted), out(out) {}

    bool fRead(std::string& error) {
        while (at < text.size()) {
            const char c = text[at];
            // Tested before the other cases, because "=" and "&" mark facet data only as the first
            // byte of a line; further along a line they fall through to fWord and become part of a
            // value.
            if (atLineStart() && (c == '=' || c == '&')) {
                const std::size_t start = at;
                skipLine();
                // Facet data outside any statement belongs to nothing kept.
                if (frameMifStatement* statement = current()) {
                    // The view can only grow as one piece, so it keeps its first offset and is cut
                    // again up to the end of this line. With facet lines at 10 to 15 and 16 to 20,
                    // the second pass gives first = 10 and a view of 10 bytes. Whatever stands
                    // between two facet lines is inside the view too.
                    const std::size_t first =
                        statement->facets.empty() ? start : statement->facets.data() - text.data();
                    statement->facets = text.substr(first, at - first);
                }
            } else if (c == '\n') {
                ++line;
                ++at;
            } else if (blank(c)) {
                ++at;
            } else if (c == '#') {
                skipLine();
            } else if (c == '<') {
                if (!fOpen(error)) {
                    return false;
                }
            } else if (c == '>') {
                if (open.empty()) {
                    return fail("a \">\" closes no statement", error);
                }
                fClose();
                ++at;
            } else if (c == '`') {
                if (!fString(error)) {
                    return false;
                }
            } else {
                // The byte here is none of those that end a word, so fWord takes at least one and
                // the loop always moves on.
                fWord();
            }
        }
        if (!open.empty()) {
            return fail("a statement is left open at the end", error);
        }
        return true;
    }

  private:
    bool atLineStart() const { return at == 0 || text[at - 1] == '\n'; }

    void skipLine() {
        while (at < text.size() && text[at] != '\n') {
            ++at;
        }
    }

    bool fail(const char* what, std::string& error) const {
        error = "line " + std::to_string(line) + ": " + what;
        return false;
    }

    // The statement open innermost, when it is kept.
    frameMifStatement* current() const { return open.empty() ? nullptr : open.back(); }

    // The name must follow the "<" directly. With a blank between them the name is empty and the
    // word after the blank becomes the first value.
    bool fOpen(std::string& error) {
        ++at;
        const std::size_t start = at;
        while (at < text.size() && nameByte(text[at])) {
            ++at;
        }
        const std::string_view name = text.substr(start, at - start);
        // Checked before the push, so 64 statements may be open and the 65th fails. Statements
        // that are not kept count as well.
        if (open.size() >= kMifTreeMaxDepth) {
            return fail("statements nest too deep", error);
        }
        frameMifStatement* statement = nullptr;
        if (open.empty()) {
            if (wanted(name)) {
                // `out` grows only while no statement is open, so no pointer in `open` can refer
                // to an element that this moves.
                out.emplace_back();
                statement = &out.back();
            }
        } else if (frameMifStatement* parent = current()) {
            parent->children.emplace_back();
            statement = &parent->children.back();
        }
        if (statement != nullptr) {
            statement->name = name;
        }
        open.push_back(statement);
        return true;
    }

    // Pops without a check: the caller has made sure that a statement is open.
    void fClose() { open.pop_back(); }

    void fWord() {
        const std::size_t start = at;
        while (at < text.size() && !blank(text[at]) && text[at] != '<' && text[at] != '>' &&
               text[at] != '`' && text[at] != '#') {
            ++at;
        }
        if (frameMifStatement* statement = current()) {
            statement->values.push_back({std::string(text.substr(start, at - start)), false});
        }
    }

    bool fString(std::string& error) {
        const int startLine = line;
        const std::size_t start = ++at;
        while (at < text.size() && text[at] != '\'') {
            // Steps over the backslash so that the byte after it cannot end the string: `a\'b'
            // gives the body a\'b, with the backslash kept. An escaped line feed still reaches the
            // line count below.
            if (text[at] == '\\' && at + 1 < text.size()) {
                ++at;
            }
            if (text[at] == '\n') {
                ++line;
            }
            ++at;
        }
        if (at >= text.size()) {
            // The scan has run to the end of the text by now, so the line goes back to where the
            // string opened for the message to name it.
            line = startLine;
            return fail("a string is left open at the end", error);
        }
        if (frameMifStatement* statement = current()) {
            statement->values.push_back({std::string(text.substr(start, at - start)), true});
        }
        ++at;
        return true;
    }

    std::string_view text;
    // Held by reference, like `out`, so a Reader must not outlive the call that made it.
    const std::function<bool(std::string_view)>& wanted;
    std::vector<frameMifStatement>& out;
    std::size_t at = 0;
    int line = 1;
    // The open statements, innermost last; null for one that is not kept. A statement gains a
    // child only while it is innermost, so no open statement's place ever moves.
    std::vector<frameMifStatement*> open;
};

}  // namespace

bool frameReadMifTree(std::string_view text, const std::function<bool(std::string_view)>& wanted,
                      std::vector<frameMifStatement>& out, std::string& error) {
    Reader reader(text, wanted, out);
    return reader.fRead(error);
}
