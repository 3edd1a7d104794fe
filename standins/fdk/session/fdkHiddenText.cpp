#include "fdkHiddenText.h"

#include <charconv>
#include <set>
#include <string_view>
#include <vector>

#include "fdkMifTree.h"

namespace {

// The raw string of a statement's child, escapes kept; empty when it has none.
std::string rawChild(const fdkMifNode& node, std::string_view child) {
    const fdkMifNode* found = node.fFind(child);
    std::string_view raw;
    return found != nullptr && found->fRawString(raw) ? std::string(raw) : std::string();
}

bool showsAll(fdkMifTree& tree) {
    for (const fdkMifNode* setting : tree.fAll("DShowAllConditions")) {
        if (setting->aArguments().find("Yes") != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

// The tags of the catalog's hidden conditions, as raw strings.
std::set<std::string> hiddenTags(fdkMifTree& tree) {
    std::set<std::string> hidden;
    for (const fdkMifNode* condition : tree.fAll("Condition")) {
        const fdkMifNode* state = condition->fFind("CState");
        if (condition->aParent() != nullptr &&
            condition->aParent()->aToken() == "ConditionCatalog" && state != nullptr &&
            state->aArguments().find("CHidden") != std::string_view::npos) {
            hidden.insert(rawChild(*condition, "CTag"));
        }
    }
    return hidden;
}

// Whether every tag of the Conditional statement is hidden (and it names one at least).
bool allHidden(const fdkMifNode& conditional, const std::set<std::string>& hidden) {
    bool any = false;
    for (const fdkMifNode* tag : conditional.aChildren()) {
        std::string_view raw;
        if (tag->aToken() != "InCondition") {
            continue;
        }
        if (!tag->fRawString(raw) || hidden.count(std::string(raw)) == 0) {
            return false;
        }
        any = true;
    }
    return any;
}

// The flow or table cell a line belongs to: the Conditional state ends with it.
const fdkMifNode* holderOf(const fdkMifNode& line) {
    const fdkMifNode* at = line.aParent();
    while (at != nullptr && at->aToken() != "TextFlow" && at->aToken() != "Cell") {
        at = at->aParent();
    }
    return at;
}

// One above the largest ID the file uses, for the hidden page's text rectangle.
long freeId(fdkMifTree& tree) {
    long largest = 0;
    for (const fdkMifNode* id : tree.fAll("ID")) {
        std::string_view text = id->aArguments();
        while (!text.empty() && text.front() == ' ') {
            text.remove_prefix(1);
        }
        long value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        largest = std::max(largest, value);
    }
    return largest + 1;
}

// The last statement directly in the file with that name, else the file's last statement.
fdkMifNode* lastOf(fdkMifTree& tree, std::string_view name) {
    fdkMifNode* last = nullptr;
    fdkMifNode* any = nullptr;
    for (fdkMifNode* node : tree.aRoot().aChildren()) {
        any = node;
        if (node->aToken() == name) {
            last = node;
        }
    }
    return last != nullptr ? last : any;
}

}  // namespace

std::string fdkMoveHiddenText(const std::string& mif) {
    fdkMifTree tree;
    std::string message;
    if (!tree.fRead(mif, message) || showsAll(tree)) {
        return mif;
    }
    const std::set<std::string> hidden = hiddenTags(tree);
    if (hidden.empty()) {
        return mif;
    }
    std::string moved;
    const fdkMifNode* holder = nullptr;
    const fdkMifNode* conditional = nullptr;
    bool hiding = false;
    bool marked = false;
    for (fdkMifNode* line : tree.fAll("ParaLine")) {
        if (holderOf(*line) != holder) {
            holder = holderOf(*line);
            hiding = false;
        }
        for (fdkMifNode* item : line->aChildren()) {
            if (item->aToken() == "Conditional") {
                conditional = item;
                hiding = allHidden(*item, hidden);
                marked = false;
            } else if (item->aToken() == "Unconditional") {
                hiding = false;
            } else if (hiding && item->aToken() != "TextRectID") {
                if (!marked) {
                    moved += "   " + tree.fWrite(*conditional) + "\n";
                    marked = true;
                }
                moved += "   " + tree.fWrite(*item) + "\n";
                tree.fRemove(*item);
            }
        }
    }
    if (moved.empty()) {
        return mif;
    }
    const std::string id = std::to_string(freeId(tree));
    fdkMifNode* page = lastOf(tree, "Page");
    fdkMifNode* flow = lastOf(tree, "TextFlow");
    if (page == nullptr || flow == nullptr) {
        return mif;
    }
    // The flow goes in first: inserting the page may make it the file's last statement.
    tree.fInsertAfter(*flow, "<TextFlow <TFTag `HIDDEN'>\n <Para\n  <ParaLine <TextRectID " + id +
                                 ">\n" + moved + "  >\n >\n>");
    tree.fInsertAfter(*page, "<Page <PageType HiddenPage> <TextRect <ID " + id + ">>>");
    return tree.fWrite();
}
