/*
 * Reads MIF text into a tree of statements that can be edited and written back with the untouched
 * bytes as they were. Each parsed statement is a list of segments (a range of the source, text of
 * its own, or a child), and writing joins them in order. Edits change segments or set a
 * replacement text and leave the source string alone, so offsets held by other nodes stay valid.
 * fRead comes first; it discards the nodes of the read before, and with them the pointers and
 * views a caller still holds.
 */
#include "fdkMifTree.h"

#include <algorithm>
#include <cctype>

namespace {

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Lines count from 1. The whole text up to the offset is counted, which is affordable because only
// error messages ask for it.
std::size_t lineOf(const std::string& text, std::size_t offset) {
    return 1 + static_cast<std::size_t>(std::count(
                   text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// Whether only blanks stand between the line's start and `offset`.
bool atLineStart(const std::string& text, std::size_t offset) {
    while (offset > 0) {
        const char c = text[offset - 1];
        if (c == '\n') {
            return true;
        }
        if (c != ' ' && c != '\t') {
            return false;
        }
        --offset;
    }
    return true;
}

// The end of the string that starts at the opening quote `at`: the offset of its closing quote,
// or npos. A backslash takes the byte after it, so "\q" and "\>" never end one.
std::size_t stringEnd(std::string_view text, std::size_t at) {
    // A backslash as the last byte moves `i` past the end, so the string counts as unterminated.
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '\'') {
            return i;
        }
    }
    return std::string_view::npos;
}

// The offset of the line feed that ends the line running from `from`, or npos. A string may
// hold line feeds of its own: its statement's line goes on behind it; a comment runs to the
// line's end whatever it holds.
std::size_t lineEnd(std::string_view text, std::size_t from) {
    // Quotes have to be skipped as a whole, or a line feed inside a string would pass for the end
    // of the line and an insertion there would split the string.
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] == '#') {
            return text.find('\n', i);
        }
        if (text[i] == '`') {
            i = stringEnd(text, i);
            if (i == std::string_view::npos) {
                break;
            }
        } else if (text[i] == '\n') {
            return i;
        }
    }
    return std::string_view::npos;
}

// Facet data (an inset's lines beginning "=" and "&") runs to the line "=EndInset"; its bytes
// are never read as statements. The offset behind that line, or npos.
std::size_t facetEnd(const std::string& text, std::size_t at) {
    static constexpr std::string_view kEnd = "=EndInset";
    std::size_t line = at;
    while (line < text.size()) {
        std::size_t first = line;
        while (first < text.size() && (text[first] == ' ' || text[first] == '\t')) {
            ++first;
        }
        // Searched from the line's start, not from `first`; both give the same line feed, since
        // only blanks lie between them.
        const std::size_t next = text.find('\n', line);
        if (text.compare(first, kEnd.size(), kEnd) == 0) {
            return next == std::string::npos ? text.size() : next + 1;
        }
        if (next == std::string::npos) {
            break;
        }
        line = next + 1;
    }
    return std::string::npos;
}

}  // namespace

// The result is a list of its own, so a caller may remove children while walking it, as
// fdkMoveHiddenText does. A replaced statement has none: its old children are no longer written.
std::vector<fdkMifNode*> fdkMifNode::aChildren() const {
    std::vector<fdkMifNode*> children;
    if (replaced) {
        return children;
    }
    for (const fdkMifSegment& segment : segments) {
        if (segment.kind == fdkMifSegment::Child) {
            children.push_back(segment.child);
        }
    }
    return children;
}

fdkMifNode* fdkMifNode::fFind(std::string_view name) const {
    for (fdkMifNode* child : aChildren()) {
        if (child->token == name) {
            return child;
        }
    }
    return nullptr;
}

// Runs from behind the name to the first child or the closing bracket. For a replaced statement
// the end is searched in the new text, since the source offsets describe the old one.
std::string_view fdkMifNode::aArguments() const {
    if (replaced) {
        const std::size_t end = replacement.find_first_of("<>", replacementArguments);
        return std::string_view(replacement)
            .substr(replacementArguments,
                    (end == std::string::npos ? replacement.size() : end) - replacementArguments);
    }
    if (source == nullptr) {
        return {};
    }
    return std::string_view(*source).substr(argumentsBegin, argumentsEnd - argumentsBegin);
}

// For a parsed statement the first segment ends at its first child, so a string inside a child is
// not taken for the statement's own. The view is raw, escapes kept, and `raw` stays untouched when
// false comes back.
bool fdkMifNode::fRawString(std::string_view& raw) const {
    // The arguments stop at the first bracket, which a string may hold escaped; look at the
    // whole head instead.
    const std::string_view head =
        replaced ? std::string_view(replacement)
        : source == nullptr
            ? std::string_view()
            : std::string_view(*source).substr(
                  argumentsBegin, segments.empty() ? 0 : segments.front().end - argumentsBegin);
    const std::size_t open = head.find('`');
    if (open == std::string_view::npos) {
        return false;
    }
    const std::size_t close = stringEnd(head, open);
    if (close == std::string_view::npos) {
        return false;
    }
    raw = head.substr(open + 1, close - open - 1);
    return true;
}

// The ranges are offsets into the source, so they say nothing about a replacement text, and a
// replaced statement reports no insets.
std::vector<std::string_view> fdkMifNode::aInsets() const {
    std::vector<std::string_view> found;
    if (replaced || source == nullptr) {
        return found;
    }
    for (const auto& [begin, end] : insets) {
        found.push_back(std::string_view(*source).substr(begin, end - begin));
    }
    return found;
}

fdkMifTree::fdkMifTree() {
    // Nodes keep the address of this member rather than a copy, so the string object must stay
    // where it is while they live.
    root.source = &source;
}

// Nodes are allocated one by one because segments, parent links and callers hold raw pointers to
// them, which must survive the growth of `nodes`. A removed node also stays here until the next
// fRead.
fdkMifNode& fdkMifTree::fNewNode(fdkMifNode* parent) {
    nodes.push_back(std::make_unique<fdkMifNode>());
    fdkMifNode& node = *nodes.back();
    node.parent = parent;
    node.source = &source;
    return node;
}

// Makes one pass with a stack of open statements, the root at the bottom. On failure the tree
// keeps what was read up to that point, so its content should not be used when false comes back.
bool fdkMifTree::fRead(std::string bytes, std::string& message) {
    source = std::move(bytes);
    nodes.clear();
    root.segments.clear();
    root.insets.clear();
    root.replaced = false;

    std::vector<fdkMifNode*> open{&root};
    // Runs parallel to `open`: for each open statement, the offset of the first byte not yet put
    // into one of its segments. For "<A <B 1>>" A gets the range 0 to 3, the child B, then 8 to 9,
    // and B gets 3 to 8.
    std::vector<std::size_t> cursor{0};
    auto fail = [&](std::size_t at, const std::string& reason) {
        message = std::to_string(lineOf(source, std::min(at, source.size()))) + ": " + reason;
        return false;
    };
    auto flush = [&](std::size_t upTo) {
        if (upTo > cursor.back()) {
            open.back()->segments.push_back(
                fdkMifSegment{fdkMifSegment::Source, cursor.back(), upTo, {}, nullptr});
        }
    };

    std::size_t i = 0;
    while (i < source.size()) {
        const char c = source[i];
        // Comments, strings and facets are passed over as a whole, because a bracket inside them
        // opens or closes nothing. Their bytes still reach the output, since the cursor does not
        // move and the next flush takes them in.
        if (c == '#') {
            const std::size_t eol = source.find('\n', i);
            i = eol == std::string::npos ? source.size() : eol;
        } else if (c == '`') {
            const std::size_t close = stringEnd(source, i);
            if (close == std::string::npos) {
                return fail(i, "unterminated string");
            }
            i = close + 1;
        } else if (c == '=' && atLineStart(source, i)) {
            const std::size_t end = facetEnd(source, i);
            if (end == std::string::npos) {
                return fail(i, "unterminated facet");
            }
            // Noted on the innermost open statement, as a range that includes the "=EndInset"
            // line.
            open.back()->insets.emplace_back(i, end);
            i = end;
        } else if (c == '<') {
            std::size_t name = i + 1;
            while (name < source.size() && isNameChar(source[name])) {
                ++name;
            }
            if (name == i + 1) {
                return fail(i, "statement without a name");
            }
            // `open` also counts the root, so exactly kMaxDepth statements may nest. This bounds
            // the recursion of fWriteInto as well.
            if (open.size() > static_cast<std::size_t>(kMaxDepth)) {
                return fail(i, "statements nested too deep");
            }
            flush(i);
            fdkMifNode& node = fNewNode(open.back());
            node.token = source.substr(i + 1, name - i - 1);
            node.begin = i;
            node.argumentsBegin = name;
            // npos marks arguments still running; the first child or the closing bracket,
            // whichever comes first, sets the end.
            node.argumentsEnd = std::string::npos;
            open.back()->segments.push_back(fdkMifSegment{fdkMifSegment::Child, 0, 0, {}, &node});
            if (open.back()->argumentsEnd == std::string::npos) {
                open.back()->argumentsEnd = i;
            }
            open.push_back(&node);
            // The child's text starts at its own "<", so a statement's segments hold both of its
            // brackets and can be written alone.
            cursor.push_back(i);
            i = name;
        } else if (c == '>') {
            if (open.size() == 1) {
                return fail(i, "\">\" without a statement to close");
            }
            flush(i + 1);
            fdkMifNode* node = open.back();
            if (node->argumentsEnd == std::string::npos) {
                node->argumentsEnd = i;
            }
            open.pop_back();
            cursor.pop_back();
            // The parent goes on behind the child, whose bytes are reached through the child
            // segment only. Without this step they would be written twice.
            cursor.back() = i + 1;
            ++i;
        } else {
            ++i;
        }
    }
    if (open.size() > 1) {
        return fail(source.size(), "file ends inside the statement <" + open.back()->token +
                                       " of line " +
                                       std::to_string(lineOf(source, open.back()->begin)));
    }
    flush(source.size());
    return true;
}

std::string_view fdkMifTree::fSlice(const fdkMifSegment& segment) const {
    return std::string_view(source).substr(segment.begin, segment.end - segment.begin);
}

// A replacement wins over the segments, which stay in the node but are no longer written, edits to
// the old children included.
void fdkMifTree::fWriteInto(const fdkMifNode& node, std::string& out) const {
    if (node.replaced) {
        out += node.replacement;
        return;
    }
    for (const fdkMifSegment& segment : node.segments) {
        switch (segment.kind) {
            case fdkMifSegment::Source:
                out += fSlice(segment);
                break;
            case fdkMifSegment::Owned:
                out += segment.text;
                break;
            case fdkMifSegment::Child:
                fWriteInto(*segment.child, out);
                break;
        }
    }
}

std::string fdkMifTree::fWrite() const {
    std::string out;
    out.reserve(source.size());
    fWriteInto(root, out);
    return out;
}

std::string fdkMifTree::fWrite(const fdkMifNode& node) const {
    std::string out;
    fWriteInto(node, out);
    return out;
}

// Gives the statements in file order: for A holding B and D, with C inside B, the order is A, B,
// C, D. Inserted statements are found by their name, but statements nested in an inserted or
// replacement text are not, as that text is never parsed. Later edits do not change the returned
// list.
std::vector<fdkMifNode*> fdkMifTree::fAll(std::string_view name) {
    std::vector<fdkMifNode*> found;
    std::vector<fdkMifNode*> pending{&root};
    // Depth first, children in order: push them reversed.
    while (!pending.empty()) {
        fdkMifNode* node = pending.back();
        pending.pop_back();
        if (node->token == name) {
            found.push_back(node);
        }
        const std::vector<fdkMifNode*> children = node->aChildren();
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return found;
}

// Expects one whole statement starting with "<", or an empty text, which makes the node write
// nothing. The node's token stays as it was, so fFind and fAll go on finding it by the old name.
// Views taken from an earlier replacement end here.
void fdkMifTree::fReplace(fdkMifNode& node, std::string text) {
    node.replaced = true;
    node.replacement = std::move(text);
    // Skips the "<" and then the name: for "<Page 1>" the arguments begin at 5.
    std::size_t name = node.replacement.empty() ? 0 : 1;
    while (name < node.replacement.size() && isNameChar(node.replacement[name])) {
        ++name;
    }
    node.replacementArguments = name;
}

// The node must have a parent. The number of segments, one past the last index, means it is not
// among them.
std::size_t fdkMifTree::fSegmentOf(const fdkMifNode& node) const {
    const std::vector<fdkMifSegment>& segments = node.parent->segments;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (segments[i].kind == fdkMifSegment::Child && segments[i].child == &node) {
            return i;
        }
    }
    return segments.size();
}

namespace {

// The blanks that stand before a statement on its line, when only blanks do.
std::string indentBefore(const std::vector<fdkMifSegment>& segments, std::size_t at,
                         const std::string& source) {
    if (at == 0 || segments[at - 1].kind != fdkMifSegment::Source) {
        return {};
    }
    const fdkMifSegment& before = segments[at - 1];
    // Walks back over the blanks and gives up when something other than a line feed stands before
    // them, as the statement then shares its line and has no indent to copy.
    std::size_t start = before.end;
    while (start > before.begin && (source[start - 1] == ' ' || source[start - 1] == '\t')) {
        --start;
    }
    if (start > before.begin && source[start - 1] != '\n') {
        return {};
    }
    return source.substr(start, before.end - start);
}

}  // namespace

// `after` must have a parent, so neither the root nor a removed statement will do, and the text
// must begin with "<" and a name. Inserting twice after the same statement puts the second one
// nearer to it; to keep the order, insert after the node returned by the call before.
fdkMifNode& fdkMifTree::fInsertAfter(fdkMifNode& after, std::string text) {
    fdkMifNode& node = fNewNode(after.parent);
    node.token = "";
    fReplace(node, std::move(text));
    // fReplace has just found where the name ends: "<Page <PageType ..." gives 5, so the four
    // bytes from 1 make the token "Page".
    node.token = node.replacement.substr(1, node.replacementArguments - 1);

    std::vector<fdkMifSegment>& segments = after.parent->segments;
    std::size_t at = fSegmentOf(after);
    // Before an inserted statement stands owned text, in which indentBefore does not look, so the
    // indent is handed on from node to node.
    const std::string indent = after.inserted ? after.indent : indentBefore(segments, at, source);
    node.inserted = true;
    node.indent = indent;
    const fdkMifSegment childSegment{fdkMifSegment::Child, 0, 0, {}, &node};
    // What follows on the same line (the comment naming the closed statement) stays with it.
    if (at + 1 < segments.size() && segments[at + 1].kind == fdkMifSegment::Source) {
        // A copy, because the insertion below may move the vector's elements.
        const fdkMifSegment rest = segments[at + 1];
        // The view is cut at the segment's end but still starts at 0, so the offsets remain those
        // of the source. A line feed behind the next child or the parent's closing bracket is out
        // of reach, which keeps the new statement inside the same parent.
        const std::size_t eol = lineEnd(std::string_view(source).substr(0, rest.end), rest.begin);
        if (eol != std::string::npos) {
            // Splits the text behind the line feed. In "<A 1># c\n<B>" the comment and its line
            // feed stay with A, and the result is "<A 1># c\n<New>\n<B>".
            segments[at + 1].end = eol + 1;
            fdkMifSegment tail = rest;
            tail.begin = eol + 1;
            std::vector<fdkMifSegment> added{
                fdkMifSegment{fdkMifSegment::Owned, 0, 0, indent, nullptr}, childSegment,
                fdkMifSegment{fdkMifSegment::Owned, 0, 0, "\n", nullptr}};
            if (tail.end > tail.begin) {
                added.push_back(tail);
            }
            segments.insert(segments.begin() + static_cast<std::ptrdiff_t>(at + 2), added.begin(),
                            added.end());
            return node;
        }
    }
    // An inserted statement after an inserted one: behind it, on a line of its own.
    std::vector<fdkMifSegment> added{
        fdkMifSegment{fdkMifSegment::Owned, 0, 0, "\n" + indent, nullptr}, childSegment};
    segments.insert(segments.begin() + static_cast<std::ptrdiff_t>(at + 1), added.begin(),
                    added.end());
    return node;
}

// The view of owned text is only good until that segment changes, so it has to be fetched again
// after a drop. A child gives an empty text; callers test for one first.
std::string_view fdkMifTree::fText(const fdkMifSegment& segment) const {
    switch (segment.kind) {
        case fdkMifSegment::Source:
            return fSlice(segment);
        case fdkMifSegment::Owned:
            return segment.text;
        case fdkMifSegment::Child:
            break;
    }
    return {};
}

// Cutting a source range only moves its offset, so the shared source stays whole. `count` must not
// exceed the segment's size.
void fdkMifTree::fDropFront(fdkMifSegment& segment, std::size_t count) {
    if (segment.kind == fdkMifSegment::Source) {
        segment.begin += count;
    } else if (segment.kind == fdkMifSegment::Owned) {
        segment.text.erase(0, count);
    }
}

void fdkMifTree::fDropBack(fdkMifSegment& segment, std::size_t count) {
    if (segment.kind == fdkMifSegment::Source) {
        segment.end -= count;
    } else if (segment.kind == fdkMifSegment::Owned) {
        segment.text.resize(segment.text.size() - count);
    }
}

// Several segments may have to be crossed, since an inserted statement's indent is a segment of
// its own. Zero is a valid answer, a statement at the very start of its line; npos means it does
// not begin one.
std::size_t fdkMifTree::fBlanksBefore(const std::vector<fdkMifSegment>& segments, std::size_t at,
                                      bool isRoot) const {
    // Walks back over the text before the statement: blanks, then a line break or the file's
    // start; a statement or any other byte means the statement does not begin its line.
    std::size_t blanks = 0;
    for (std::size_t k = at; k > 0; --k) {
        const fdkMifSegment& segment = segments[k - 1];
        if (segment.kind == fdkMifSegment::Child) {
            return std::string::npos;
        }
        const std::string_view text = fText(segment);
        const std::size_t last = text.find_last_not_of(" \t");
        if (last != std::string_view::npos) {
            // For "\n    " the size is 5 and the line feed stands at 0, which leaves 4 blanks.
            return text[last] == '\n' ? blanks + (text.size() - last - 1) : std::string::npos;
        }
        blanks += text.size();
    }
    return isRoot ? blanks : std::string::npos;
}

void fdkMifTree::fRemove(fdkMifNode& node) {
    // The root and a statement already removed have no parent, so removing twice does nothing.
    if (node.parent == nullptr) {
        return;
    }
    std::vector<fdkMifSegment>& segments = node.parent->segments;
    const std::size_t at = fSegmentOf(node);
    if (at == segments.size()) {
        return;
    }
    // Measured before anything is cut, as the number is needed again when the line itself goes.
    const std::size_t blanksBefore = fBlanksBefore(segments, at, node.parent == &root);
    const bool startsLine = blanksBefore != std::string::npos;
    fdkMifSegment* after = at + 1 < segments.size() && segments[at + 1].kind != fdkMifSegment::Child
                               ? &segments[at + 1]
                               : nullptr;
    // MIF reads a '=' that begins a line as the start of an inset's facet. Stray bytes behind
    // the statement on its line (no statement, string or comment) would begin the line once the
    // statement is gone; when they start with '=' they go with it, or they would swallow the
    // statements up to the next "=EndInset" into a facet.
    if (startsLine && after != nullptr) {
        const std::string_view text = fText(*after);
        const std::size_t first = text.find_first_not_of(" \t");
        if (first != std::string_view::npos && text[first] == '=') {
            // The line feed is among the stops, so behind "<A> =x" the text " =x" goes and the
            // line's end is left for the next step to find.
            const std::size_t stop = text.find_first_of("<>#`\n", first);
            fDropFront(*after, stop == std::string_view::npos ? text.size() : stop);
        }
    }
    // The line goes with the statement when nothing but blanks and a comment shares it.
    std::size_t lineRest = std::string::npos;
    if (startsLine && after != nullptr) {
        // Fetched again because the step above may have shortened this segment.
        const std::string_view text = fText(*after);
        std::size_t i = text.find_first_not_of(" \t");
        if (i != std::string_view::npos && text[i] == '#') {
            i = text.find('\n', i);
        }
        // With no line feed in this segment, another statement or the parent's closing bracket may
        // share the line, so the line stays and the statement alone is taken out.
        if (i != std::string_view::npos && text[i] == '\n') {
            lineRest = i + 1;
        }
    }
    if (lineRest != std::string::npos) {
        // For "  <A 1> # c\n  <B>" five bytes go behind A and two blanks before it, leaving "
        // <B>" with its own indent.
        fDropFront(*after, lineRest);
        std::size_t blanks = blanksBefore;
        // The blanks may be spread over several segments, so each gives up what it has until the
        // count is used up. The statement's own segment is erased only afterwards, because `at`
        // and `after` would no longer fit.
        for (std::size_t k = at; k > 0 && blanks > 0; --k) {
            fdkMifSegment& segment = segments[k - 1];
            const std::size_t size = fText(segment).size();
            const std::size_t drop = std::min(blanks, size);
            fDropBack(segment, drop);
            blanks -= drop;
        }
    }
    segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(at));
    // Marks the node as removed. It stays allocated, so pointers in lists made earlier remain
    // valid, but it can no longer serve as the place for fInsertAfter.
    node.parent = nullptr;
}
