// User variables. FrameMaker turns every variable into text before it saves a document as MIF
// for the system, so a Variable is met only in MIF given directly. Its text comes from the
// document's own VariableFormats, read before the text that uses them: a definition of plain
// text (character formats apart) is handed to the pass as the String it stands for; one that
// needs FrameMaker to fill it in (page numbers, dates, running heads, chapter titles), or a name
// the catalog does not define, is reported as a variable left unexpanded.
#include <cctype>
#include <cstddef>
#include <string_view>

#include "passes/framePass.h"
#include "read/frameMif.h"

namespace {

// The length of the MIF string escape at `at` (a backslash): "\xNN " with its hex digits and
// the blank that ends them, or a backslash and one character.
std::size_t escapeLength(std::string_view text, std::size_t at) {
    if (at + 1 < text.size() && text[at + 1] == 'x') {
        std::size_t end = at + 2;
        while (end < text.size() && std::isxdigit(static_cast<unsigned char>(text[end])) != 0) {
            ++end;
        }
        return (end < text.size() && text[end] == ' ' ? end + 1 : end) - at;
    }
    return at + 1 < text.size() ? 2 : 1;
}

// Where the building block that opens with the '<' at `open` ends: the position of its closing
// "\>"; npos when the definition does not close it.
std::size_t blockEnd(std::string_view text, std::size_t open) {
    for (std::size_t at = open + 1; at < text.size();) {
        if (text[at] != '\\') {
            ++at;
        } else if (text.substr(at, 2) == "\\>") {
            return at;
        } else {
            at += escapeLength(text, at);
        }
    }
    return std::string_view::npos;
}

}  // namespace

bool frameMif::sfVariableText(const bString& definition, bString& text) {
    const std::string_view source = definition.view();
    std::string out;
    for (std::size_t at = 0; at < source.size();) {
        if (source[at] == '\\') {
            const std::size_t length = escapeLength(source, at);
            out.append(source.substr(at, length));
            at += length;
            continue;
        }
        const std::size_t end = source[at] == '<' ? blockEnd(source, at) : std::string_view::npos;
        if (end == std::string_view::npos) {
            out.push_back(source[at]);
            ++at;
            continue;
        }
        // "<$name\>" is a value only FrameMaker knows; any other block names a character
        // format, which the text in it does not need.
        if (source.substr(at + 1, 1) == "$") {
            return false;
        }
        at = end + 2;
    }
    text = bString(out);
    return true;
}

frameMif::MIFToken frameMif::fVariableFormats() {
    return fList(stVariableFormat, &frameMif::fVariableFormat);
}

frameMif::MIFToken frameMif::fVariableFormat() {
    bString name;
    bString definition;
    MIFToken token = getNext();
    for (;;) {
        if (token == stVariableName) {
            token = Get_MIFSTRINGINBINARY(name);
        } else if (token == stVariableDef) {
            // As a String's text: the pass decodes it where the variable stands.
            token = Get_MIFSTRING(definition);
        } else {
            break;
        }
    }
    // The first definition of a name stands.
    mVariableDefinitions.fInsert(name, definition);
    return fCloseStatement(token);
}

frameMif::MIFToken frameMif::fVariable() {
    bString name;
    MIFToken token = getNext();
    while (token == stVariableName) {
        token = Get_MIFSTRINGINBINARY(name);
    }
    token = fCloseStatement(token);
    mPass->ParaLine_SetElementScope();
    bString text;
    if (mVariableDefinitions.fLookup(name) && sfVariableText(mVariableDefinitions.aValue(), text)) {
        mPass->ParaLine_String(text);
    } else {
        mPass->Variable_Unexpanded(name);
    }
    return token;
}
