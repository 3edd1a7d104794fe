/*
 * Splits a MIF text at its longest body-page flow and writes it out again with that flow's
 * paragraphs multiplied. Reading first collects the text rectangles of body pages, then scans all
 * lines once, choosing the flow and finding the highest Unique number. The lines fall into three
 * runs: head, body and tail. Only the body is rewritten for each copy, while head and tail go out
 * as they were read. Sizing and writing both need a successful read first, and both number their
 * copies from the same starting Unique.
 */
#include "frameRepeatedDocument.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string_view>

namespace {

// The result points into the caller's characters, so it must not outlive them.
std::string_view trimmed(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The number of a one-line statement "<NAME n>"; empty when the line is not one.
std::string numberOf(std::string_view line, std::string_view name) {
    const std::string_view statement = trimmed(line);
    // At least one character must stand between the name and the closing bracket, which also keeps
    // the length computed below from wrapping round.
    if (!startsWith(statement, name) || statement.size() <= name.size() + 1 ||
        statement.back() != '>') {
        return {};
    }
    // For "<Unique 123>" the name takes 8 of the 12 characters, so 12 - 8 - 1 = 3 are taken:
    // "123".
    std::string_view number =
        trimmed(statement.substr(name.size(), statement.size() - name.size() - 1));
    for (char c : number) {
        if (c < '0' || c > '9') {
            return {};
        }
    }
    return std::string(number);
}

// The anchors a copy leaves out: each would anchor its item a second time.
bool isAnchor(std::string_view line) {
    for (const char* name : {"<AFrame ", "<ATbl ", "<FNote "}) {
        if (!numberOf(line, name).empty()) {
            return true;
        }
    }
    return false;
}

// The ids of the text rectangles of the body pages.
std::set<std::string> bodyTextRects(const std::vector<std::string>& lines) {
    std::set<std::string> ids;
    // Held back until the page ends, because the page's type may stand before or after its
    // rectangles.
    std::vector<std::string> pageRects;
    bool inPage = false;
    bool bodyPage = false;
    bool afterTextRect = false;
    for (const std::string& line : lines) {
        if (startsWith(line, "<Page ") || line == "<Page") {
            inPage = true;
            bodyPage = false;
            pageRects.clear();
        } else if (startsWith(line, "> # end of Page")) {
            if (bodyPage) {
                ids.insert(pageRects.begin(), pageRects.end());
            }
            inPage = false;
        } else if (inPage) {
            const std::string_view statement = trimmed(line);
            if (statement == "<PageType BodyPage>") {
                bodyPage = true;
            } else if (startsWith(statement, "<TextRect")) {
                afterTextRect = true;
            } else if (afterTextRect && !numberOf(line, "<ID ").empty()) {
                // Only the first ID after a rectangle opens is taken; clearing the flag keeps the
                // IDs of later objects out.
                pageRects.push_back(numberOf(line, "<ID "));
                afterTextRect = false;
            }
        }
    }
    return ids;
}

}  // namespace

bool frameRepeatedDocument::fRead(const std::string& mif, std::string& error) {
    std::vector<std::string> lines;
    std::istringstream in(mif);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    const std::set<std::string> rects = bodyTextRects(lines);
    std::uint64_t highest = 0;
    // The best flow so far: its first paragraph's line, its end line, its paragraphs.
    std::size_t bestFirst = 0;
    std::size_t bestEnd = 0;
    std::size_t bestParagraphs = 0;
    std::size_t flowFirst = 0;
    std::size_t flowParagraphs = 0;
    std::string flowRect;
    bool inFlow = false;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const std::string& line = lines[at];
        const std::string unique = numberOf(line, "<Unique ");
        if (!unique.empty()) {
            // Taken over the whole document, not just the chosen flow, so that new numbers also
            // clear those in head and tail.
            highest = std::max<std::uint64_t>(highest, std::strtoull(unique.c_str(), nullptr, 10));
        }
        if (startsWith(line, "<TextFlow")) {
            inFlow = true;
            flowFirst = 0;
            flowParagraphs = 0;
            flowRect.clear();
        } else if (inFlow && startsWith(line, "> # end of TextFlow")) {
            inFlow = false;
            // A flow without a body-page rectangle never competes, and on equal counts the earlier
            // flow stays.
            if (!flowRect.empty() && flowParagraphs > bestParagraphs) {
                bestFirst = flowFirst;
                bestEnd = at;
                bestParagraphs = flowParagraphs;
                textRect_ = flowRect;
            }
        } else if (inFlow && startsWith(line, " <Para") && trimmed(line) == "<Para") {
            if (flowParagraphs++ == 0) {
                flowFirst = at;
            }
        } else if (inFlow && flowRect.empty() && rects.count(numberOf(line, "<TextRectID ")) != 0) {
            flowRect = numberOf(line, "<TextRectID ");
        }
    }
    // Failing here leaves the members as they were, since the rectangle is stored only along with
    // a best flow.
    if (bestParagraphs == 0) {
        error = "no text flow of paragraphs on a body page";
        return false;
    }
    // The head keeps the flow's opening line and whatever precedes its first paragraph; the tail
    // starts with the flow's end line, so copies written between them stay inside the flow.
    head_.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(bestFirst));
    body_.assign(lines.begin() + static_cast<std::ptrdiff_t>(bestFirst),
                 lines.begin() + static_cast<std::ptrdiff_t>(bestEnd));
    tail_.assign(lines.begin() + static_cast<std::ptrdiff_t>(bestEnd), lines.end());
    paragraphs_ = bestParagraphs;
    firstUnique_ = highest + 1;
    return true;
}

// Advances `unique` past every number it uses, so passing the same variable to successive calls
// keeps the copies' numbers distinct.
std::string frameRepeatedDocument::fCopy(int number, int repeat, std::uint64_t& unique) const {
    std::string text = " <Para \n  <Unique " + std::to_string(unique++) +
                       ">\n  <PgfTag `Heading1'>\n  <ParaLine \n   <TextRectID " + textRect_ +
                       ">\n   <String `Copy " + std::to_string(number) +
                       "'>\n  > # end of ParaLine\n > # end of Para\n";
    for (const std::string& line : body_) {
        if (isAnchor(line)) {
            continue;
        }
        const std::string_view statement = trimmed(line);
        const std::size_t indent = line.find_first_not_of(' ');
        if (!numberOf(line, "<Unique ").empty()) {
            // One statement, "<String `ab'>", has 13 characters: 9 before the text and 2 after it,
            // leaving 13 - 11 = 2, "ab". With `repeat` 3 it becomes "ababab"; an empty string just
            // meets the minimum of 11.
            text += line.substr(0, indent) + "<Unique " + std::to_string(unique++) + ">\n";
        } else if (repeat > 1 && startsWith(statement, "<String `") && statement.size() >= 11 &&
                   statement.substr(statement.size() - 2) == "'>") {
            // The text between the quotes, escapes and all, stands whole in every repetition.
            const std::string_view inner = statement.substr(9, statement.size() - 11);
            text += line.substr(0, indent) + "<String `";
            for (int i = 0; i < repeat; ++i) {
                text += inner;
            }
            text += "'>\n";
        } else {
            text += line + "\n";
        }
    }
    return text;
}

// Measures with a repeat of 1, so a file written with more repeats comes out longer wherever
// strings hold text. With 1000 bytes of head and tail and copies of 400, a target of 1900 gives
// 1400, 1800, 2200: three copies.
int frameRepeatedDocument::fCopiesFor(std::uint64_t bytes) const {
    std::uint64_t size = 0;
    for (const std::vector<std::string>* part : {&head_, &tail_}) {
        for (const std::string& line : *part) {
            // The extra byte is the line feed that reading removed and writing puts back.
            size += line.size() + 1;
        }
    }
    // Copies grow with their numbers: each is measured as it will be written.
    std::uint64_t unique = firstUnique_;
    int copies = 0;
    do {
        size += fCopy(++copies, 1, unique).size();
    } while (size < bytes);
    return copies;
}

bool frameRepeatedDocument::fWrite(const std::string& path, int copies, int repeat) const {
    // Binary mode keeps each line feed a single byte, as the size calculation counts it.
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    for (const std::string& line : head_) {
        std::fputs(line.c_str(), out);
        std::fputc('\n', out);
    }
    std::uint64_t unique = firstUnique_;
    for (int number = 1; number <= std::max(copies, 1); ++number) {
        const std::string copy = fCopy(number, repeat, unique);
        std::fwrite(copy.data(), 1, copy.size(), out);
    }
    for (const std::string& line : tail_) {
        std::fputs(line.c_str(), out);
        std::fputc('\n', out);
    }
    // The stream's error flag stays set after any failed write, so one check covers them all, but
    // it must be read before the stream is closed.
    const bool written = std::ferror(out) == 0;
    // Closing comes first in the condition so that it happens even after a failed write; it also
    // reports errors from flushing the last buffered data.
    return std::fclose(out) == 0 && written;
}
