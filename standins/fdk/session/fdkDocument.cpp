/*
 * Reads MIF documents and books into a tree of statements, and finds and changes variables,
 * conditions, cross-reference formats and paragraph text in it. fRead comes first: it fills the
 * tree and sets `mif8`, which each conversion between MIF and API text depends on. fElements lays
 * a paragraph out as items with start positions, and fPositionOf and fAddText work on that layout.
 * Changes are made by handing new MIF statements to the tree, so a layout taken before a change no
 * longer fits after it.
 */
#include "fdkDocument.h"

#include <cstdlib>

#include "fdkMifText.h"

namespace {

// The first statement's version: "<MIFFile 2019>" or "<Book 8.00>".
double versionOf(const fdkMifNode& first) {
    // The copy gives strtod the terminating zero it needs. Arguments that do not begin with a
    // number give 0, which counts as older than version 8.
    const std::string arguments(first.aArguments());
    return std::strtod(arguments.c_str(), nullptr);
}

bool startsWith(std::string_view text, std::string_view prefix) {
    // substr stops at the end of the text, so a text shorter than the prefix simply compares
    // unequal.
    return text.substr(0, prefix.size()) == prefix;
}

// The text after leading blanks and line breaks.
std::string_view skipBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// Statements that stand for one position in a paragraph each.
bool isOnePosition(std::string_view token) {
    static constexpr std::string_view kOne[] = {"Char",   "Variable", "Marker",
                                                "AFrame", "ATbl",     "FNote"};
    for (std::string_view one : kOne) {
        if (token == one) {
            return true;
        }
    }
    return false;
}

}  // namespace

fdkReadResult fdkDocument::fRead(std::string bytes, std::string& message) {
    std::string_view text(bytes);
    std::size_t preamble = 0;
    bool wrappedBook = false;
    // A first line of this kind stands before the MIF proper and is cut off; without a line feed
    // nothing can follow it.
    if (startsWith(text, "<MakerFile") || startsWith(text, "<BookFile")) {
        wrappedBook = startsWith(text, "<BookFile");
        const std::size_t eol = text.find('\n');
        if (eol == std::string_view::npos) {
            return fdkReadResult::NotMif;
        }
        preamble = eol + 1;
    }
    const std::string_view mif = skipBlanks(text.substr(preamble));
    // The wrapper must fit what follows: "<MIFFile" may stand alone or behind "<MakerFile", "<Book
    // " alone or behind "<BookFile". Other pairs are not MIF here. The blank in "<Book " keeps out
    // longer tokens that begin the same way.
    const bool isDocument = startsWith(mif, "<MIFFile") && !wrappedBook;
    const bool isBook = startsWith(mif, "<Book ") && (preamble == 0 || wrappedBook);
    if (!isDocument && !isBook) {
        return fdkReadResult::NotMif;
    }
    if (!tree.fRead(bytes.substr(preamble), message)) {
        return fdkReadResult::Malformed;
    }
    const std::vector<fdkMifNode*> top = tree.aRoot().aChildren();
    if (top.empty()) {
        return fdkReadResult::NotMif;
    }
    book = isBook;
    // "<MIFFile 2019>" gives 2019 and sets this, "<MIFFile 7.00>" gives 7 and does not.
    mif8 = versionOf(*top.front()) >= 8.0;
    return fdkReadResult::Read;
}

std::vector<fdkMifNode*> fdkDocument::fVariables() {
    std::vector<fdkMifNode*> found;
    for (fdkMifNode* node : tree.fAll("Variable")) {
        // Only variables standing in a line of text count; the parent tells them from the same
        // token elsewhere.
        if (node->aParent() != nullptr && node->aParent()->aToken() == "ParaLine") {
            found.push_back(node);
        }
    }
    return found;
}

std::vector<fdkMifNode*> fdkDocument::fConditions() {
    std::vector<fdkMifNode*> found;
    for (fdkMifNode* node : tree.fAll("Condition")) {
        if (node->aParent() != nullptr && node->aParent()->aToken() == "ConditionCatalog") {
            found.push_back(node);
        }
    }
    return found;
}

std::vector<fdkMifNode*> fdkDocument::fXRefFormats() {
    std::vector<fdkMifNode*> found;
    for (fdkMifNode* node : tree.fAll("XRefFormat")) {
        if (node->aParent() != nullptr && node->aParent()->aToken() == "XRefFormats") {
            found.push_back(node);
        }
    }
    return found;
}

// False when the child is missing or holds no string; `text` is empty then, never left from
// before.
bool fdkDocument::fChildText(const fdkMifNode& node, std::string_view child,
                             std::string& text) const {
    text.clear();
    const fdkMifNode* found = node.fFind(child);
    std::string_view raw;
    if (found == nullptr || !found->fRawString(raw)) {
        return false;
    }
    text = fdkApiTextOfMif(raw, mif8);
    return true;
}

// A keyword value is written as it is, other values are converted and quoted: child "VariableName"
// with the value "Page" becomes <VariableName `Page'>. An existing child is replaced, a new one
// goes behind the last child. A node without children offers no place to insert behind, hence the
// false.
bool fdkDocument::fSetChild(fdkMifNode& node, std::string_view child, std::string_view value,
                            bool keyword) {
    const std::string statement =
        "<" + std::string(child) + " " +
        (keyword ? std::string(value) : "`" + fdkMifOfApiText(value, mif8) + "'") + ">";
    fdkMifNode* found = node.fFind(child);
    if (found != nullptr) {
        tree.fReplace(*found, statement);
        return true;
    }
    const std::vector<fdkMifNode*> children = node.aChildren();
    if (children.empty()) {
        return false;
    }
    tree.fInsertAfter(*children.back(), statement);
    return true;
}

fdkMifNode* fdkDocument::fParagraphOf(const fdkMifNode& node) const {
    // Text items stand in a line of a paragraph, and only there.
    const fdkMifNode* line = node.aParent();
    if (line == nullptr || line->aToken() != "ParaLine") {
        return nullptr;
    }
    fdkMifNode* paragraph = line->aParent();
    return paragraph != nullptr && paragraph->aToken() == "Para" ? paragraph : nullptr;
}

// Positions run on across the lines of the paragraph. A String counts the characters of its API
// text, not of its MIF spelling. "ab", a variable and "c" give the starts 0, 2 and 3 with the
// lengths 2, 1 and 1. Other statements, and a String that cannot be read, take no position and are
// left out.
std::vector<fdkDocument::Element> fdkDocument::fElements(const fdkMifNode& paragraph) {
    std::vector<Element> elements;
    int position = 0;
    for (fdkMifNode* line : paragraph.aChildren()) {
        if (line->aToken() != "ParaLine") {
            continue;
        }
        for (fdkMifNode* item : line->aChildren()) {
            int length = 0;
            std::string_view raw;
            if (item->aToken() == "String" && item->fRawString(raw)) {
                length = static_cast<int>(fdkApiTextOfMif(raw, mif8).size());
            } else if (isOnePosition(item->aToken())) {
                length = 1;
            } else {
                continue;
            }
            elements.push_back(Element{item, position, length});
            position += length;
        }
    }
    return elements;
}

// Compares addresses, not contents; -1 when the node takes no position in this paragraph.
int fdkDocument::fPositionOf(const fdkMifNode& paragraph, const fdkMifNode& node) {
    for (const Element& element : fElements(paragraph)) {
        if (element.node == &node) {
            return element.start;
        }
    }
    return -1;
}

std::string fdkDocument::fVariableText(const fdkMifNode& variable) {
    std::string name;
    if (!fChildText(variable, "VariableName", name)) {
        return {};
    }
    std::string definition;
    // The first format of that name counts; without one the definition stays empty, and so does
    // the result.
    for (fdkMifNode* format : tree.fAll("VariableFormat")) {
        std::string formatName;
        if (fChildText(*format, "VariableName", formatName) && formatName == name) {
            fChildText(*format, "VariableDef", definition);
            break;
        }
    }
    // Building blocks and character format tags stand between angle brackets.
    static constexpr std::string_view kPageNumbers[] = {"<$curpagenum>", "<$lastpagenum>",
                                                        "<$pagenum>"};
    std::string text;
    std::size_t i = 0;
    // Text outside angle brackets is copied, a page number block becomes "1" and any other block
    // vanishes: "<Bold>Page <$curpagenum>" gives "Page 1". A "<" that is never closed is kept as
    // text, with all that follows it.
    while (i < definition.size()) {
        if (definition[i] != '<') {
            text += definition[i++];
            continue;
        }
        const std::size_t close = definition.find('>', i);
        if (close == std::string::npos) {
            text += definition.substr(i);
            break;
        }
        const std::string_view block = std::string_view(definition).substr(i, close - i + 1);
        for (std::string_view page : kPageNumbers) {
            if (block == page) {
                text += '1';
            }
        }
        i = close + 1;
    }
    return text;
}

std::string fdkDocument::fStringStatement(std::string_view apiText) const {
    return "<String `" + fdkMifOfApiText(apiText, mif8) + "'>";
}

// Tries three places in turn: behind the item that ends at `position`, inside a String that spans
// it, then the first line of the paragraph. Returns the position behind the added text; `position`
// itself means that nothing was added.
int fdkDocument::fAddText(fdkMifNode& paragraph, int position, std::string_view text) {
    if (text.empty()) {
        return position;
    }
    const int behind = position + static_cast<int>(text.size());
    const std::vector<Element> elements = fElements(paragraph);
    // Behind the element that ends there, so that text added at a variable's end follows it.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        // Empty items end where they start and would match too; without them at most one item ends
        // at a given position.
        if (it->length > 0 && it->start + it->length == position) {
            tree.fInsertAfter(*it->node, fStringStatement(text));
            return behind;
        }
    }
    for (const Element& element : elements) {
        // Strictly inside, so both halves of the split have at least one character. Adding "X" at
        // 2 to "abcd" leaves three Strings: "ab", "X" and "cd".
        if (element.node->aToken() == "String" && position > element.start &&
            position < element.start + element.length) {
            std::string_view raw;
            element.node->fRawString(raw);
            // A copy of its own, since both halves are still needed when the statement has been
            // replaced.
            const std::string whole = fdkApiTextOfMif(raw, mif8);
            const auto cut = static_cast<std::size_t>(position - element.start);
            tree.fReplace(*element.node, fStringStatement(whole.substr(0, cut)));
            fdkMifNode& added = tree.fInsertAfter(*element.node, fStringStatement(text));
            tree.fInsertAfter(added, fStringStatement(whole.substr(cut)));
            return behind;
        }
    }
    // At the very start, or in an empty paragraph: the first line takes it.
    for (fdkMifNode* line : paragraph.aChildren()) {
        if (line->aToken() == "ParaLine") {
            const std::vector<fdkMifNode*> items = line->aChildren();
            if (!items.empty() && position == 0 && !elements.empty()) {
                // Before the first element: behind whatever precedes it on the line.
                for (std::size_t k = 0; k < items.size(); ++k) {
                    if (items[k] == elements.front().node) {
                        if (k > 0) {
                            tree.fInsertAfter(*items[k - 1], fStringStatement(text));
                            return behind;
                        }
                        break;
                    }
                }
            }
            // A paragraph without text or other items that take a position: the new String goes
            // behind whatever its first line holds.
            if (!items.empty() && elements.empty()) {
                tree.fInsertAfter(*items.back(), fStringStatement(text));
                return behind;
            }
            break;
        }
    }
    return position;
}
