/*
 * Turns a stored object graph into text in three stages: fRead restores the graph and hands its
 * root to the caller, fSelect walks from that root to one object, and fPrinted or fOneLine renders
 * the object. The root's unique_ptr is the owner; what fSelect returns and membersOf collects are
 * plain pointers into the graph, so the root has to outlive them. Dispatch is by dynamic_cast, in
 * an order that matters where one class derives from another. Both one-line and whole forms pass
 * text through fEscaped, which keeps tabs and line feeds in the data apart from the separators.
 */
#include "vdtfileObjects.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

#include "RWCollectableAssociation.h"
#include "RWHashDictionary.h"
#include "RWSlistCollectables.h"
#include "RWpstream.h"
#include "RWxmsg.h"
#include "bInt.h"
#include "bString.h"
#include "files/bFile.h"
#include "tokens/vdtFSToken.h"
#include "tokens/vdtpObject.h"

namespace vdtfile {

namespace {

std::string text(const bString& value) {
    return std::string(value.view());
}

std::vector<RWCollectable*> membersOf(const RWCollection& collection) {
    std::vector<RWCollectable*> members;
    collection.apply(
        [](RWCollectable* member, void* data) {
            static_cast<std::vector<RWCollectable*>*>(data)->push_back(member);
        },
        &members);
    return members;
}

// A decimal number of digits only, within the int range.
bool parseNumber(const std::string& digits, int& value) {
    // Nine digits reach at most 999999999, which a 32-bit int holds, so stoi cannot throw. Signs
    // and blanks are refused, leading zeros accepted: "007" gives 7.
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    value = std::stoi(digits);
    return true;
}

// The value stored under `key` in a dictionary; false when no entry has that key.
bool valueUnder(const RWHashDictionary& map, const RWCollectable& key, RWCollectable*& value) {
    value = nullptr;
    // Success depends on the key being found, not on the value: an entry holding nil returns true
    // with `value` null.
    return map.findKeyAndValue(&key, value) != nullptr;
}

// A null object fails every cast, so a path cannot continue past a nil value. vdtpObject is tested
// first because it is also an RWHashDictionary and would otherwise need the "=" form.
bool step(RWCollectable* object, const std::string& name, RWCollectable*& next) {
    if (auto* dictionary = dynamic_cast<vdtpObject*>(object)) {
        int number = 0;
        vdtFSToken::Tokens token{};
        if (name.size() > 1 && name[0] == '#' && parseNumber(name.substr(1), number)) {
            token = static_cast<vdtFSToken::Tokens>(number);
        } else if (!vdtFSToken::sfFromName(name.c_str(), token)) {
            return false;
        }
        return valueUnder(*dictionary, vdtFSToken(token), next);
    }
    if (auto* list = dynamic_cast<RWSlistCollectables*>(object)) {
        int position = 0;
        // With three entries "2" resolves and "3" does not; an empty list refuses every position.
        if (!parseNumber(name, position) || static_cast<std::size_t>(position) >= list->entries()) {
            return false;
        }
        next = list->at(static_cast<std::size_t>(position));
        return true;
    }
    if (auto* map = dynamic_cast<RWHashDictionary*>(object)) {
        return !name.empty() && name[0] == '=' && valueUnder(*map, bString(name.substr(1)), next);
    }
    return false;
}

std::string keyOf(const RWCollectable* key) {
    auto* token = dynamic_cast<const vdtFSToken*>(key);
    if (token == nullptr) {
        return fOneLine(key);
    }
    // A token without a name prints as "#12", say, a form that step accepts back.
    const char* name = vdtFSToken::sfName(token->aValue());
    return name != nullptr ? name : "#" + std::to_string(token->aValue());
}

}  // namespace

bool fRead(const std::string& file, std::unique_ptr<RWCollectable>& root, std::string& message) {
    std::ifstream opened;
    std::istream* input = &std::cin;
    if (file != "-") {
        opened.open(file, std::ios::binary);
        if (!opened) {
            message = "cannot open " + file;
            return false;
        }
        input = &opened;
    }
    RWpistream in(*input);
    RWCollectable* read = nullptr;
    try {
        RWCollectable::tryRecursiveRestore(in, read);
    } catch (const RWxmsg& error) {
        message = error.why();
        return false;
    }
    // Ownership is taken before the stream state is checked, so that a partly restored graph is
    // freed on failure.
    root.reset(read);
    if (in.fail()) {
        root.reset();
        message = "malformed stream";
        return false;
    }
    return true;
}

// For "a/0" the first pass looks up "a" and the second takes position 0 of the result. A key
// containing "/" cannot be reached, since the split comes first. On failure `selected` stays at
// the last object reached.
bool fSelect(RWCollectable* root, const std::string& path, RWCollectable*& selected,
             std::string& failedStep) {
    selected = root;
    if (path.empty()) {
        return true;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find('/', start);
        const std::string name = path.substr(start, end == std::string::npos ? end : end - start);
        RWCollectable* next = nullptr;
        if (!step(selected, name, next)) {
            failedStep = name;
            return false;
        }
        selected = next;
        if (end == std::string::npos) {
            return true;
        }
        start = end + 1;
    }
}

std::string fEscaped(const std::string& bytes) {
    std::string out;
    for (const char c : bytes) {
        // A plain char may be signed; without the cast byte 0xE9 would be negative and print as
        // more than two digits.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\') {
            out += "\\\\";
        } else if (byte >= 0x20 && byte <= 0x7e) {
            out += c;
        } else {
            // Room for the backslash, "x", two digits and the terminating null.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        }
    }
    return out;
}

std::string fOneLine(const RWCollectable* object) {
    if (object == nullptr) {
        return "@0";
    }
    if (auto* string = dynamic_cast<const bString*>(object)) {
        return fEscaped(text(*string));
    }
    if (auto* number = dynamic_cast<const bInt*>(object)) {
        return std::to_string(number->aValue());
    }
    if (auto* file = dynamic_cast<const bFile*>(object)) {
        return fEscaped(text(file->aPath()));
    }
    return "@" + std::to_string(object->isA());
}

std::string fPrinted(RWCollectable* object) {
    if (auto* file = dynamic_cast<const bFile*>(object)) {
        return fEscaped(text(file->aPath())) + "\t" + fEscaped(text(file->aAbsPath())) + "\n";
    }
    auto* collection = dynamic_cast<const RWCollection*>(object);
    if (collection == nullptr) {
        return fOneLine(object) + "\n";
    }
    std::string lines;
    const bool dictionary = dynamic_cast<const vdtpObject*>(object) != nullptr;
    const bool map = dynamic_cast<const RWHashDictionary*>(object) != nullptr;
    for (RWCollectable* member : membersOf(*collection)) {
        if (map) {
            // The unchecked cast relies on a dictionary's apply passing its associations, not bare
            // keys.
            auto* entry = static_cast<RWCollectableAssociation*>(member);
            lines += (dictionary ? keyOf(entry->key()) : fOneLine(entry->key())) + "\t" +
                     fOneLine(entry->value()) + "\n";
        } else {
            lines += fOneLine(member) + "\n";
        }
    }
    // An empty collection gives an empty string, without even a line feed.
    return lines;
}

}  // namespace vdtfile
