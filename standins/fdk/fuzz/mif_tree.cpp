// Feeds arbitrary bytes to the stand-in's document reader, as a file it opens. A file that
// reads must write back byte for byte, and the calls the client makes on a document (walking
// variables, conditions and formats, reading their texts, turning variables into text,
// setting conditions and definitions) must hold on whatever the file holds, and the document
// saved with its conditions hidden (their text moved onto a hidden page) must read again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fdkDocument.h"
#include "fdkHiddenText.h"
#include "fdkMifText.h"

namespace {

void sfCheck(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "mif_tree fuzz: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    fdkDocument document;
    std::string message;
    if (document.fRead(bytes, message) != fdkReadResult::Read) {
        return 0;
    }
    const std::string written = document.aTree().fWrite();
    sfCheck(bytes.size() >= written.size() &&
                bytes.compare(bytes.size() - written.size(), written.size(), written) == 0,
            "an untouched tree does not write back what it read");

    std::string text;
    for (fdkMifNode* condition : document.fConditions()) {
        document.fChildText(*condition, "CTag", text);
        document.fSetChild(*condition, "CState", "CHidden", true);
    }
    for (fdkMifNode* format : document.fXRefFormats()) {
        document.fChildText(*format, "XRefDef", text);
        // API texts are C strings: a NUL never reaches a definition.
        std::erase(text, '\0');
        const std::string definition = text + "\x8E\x11>`'";
        if (document.fSetChild(*format, "XRefDef", definition, false)) {
            sfCheck(document.fChildText(*format, "XRefDef", text) && text == definition,
                    "a definition set does not read back");
        }
    }
    for (fdkMifNode* variable : document.fVariables()) {
        fdkMifNode* paragraph = document.fParagraphOf(*variable);
        const std::string value = document.fVariableText(*variable);
        if (paragraph != nullptr) {
            const int position = document.fPositionOf(*paragraph, *variable);
            sfCheck(position >= 0, "a variable has no position in its paragraph");
            document.fAddText(*paragraph, position + 1, value);
        }
        document.aTree().fRemove(*variable);
    }
    // The edited text reads again, also as it is saved.
    fdkDocument again;
    sfCheck(again.fRead(document.aTree().fWrite(), message) == fdkReadResult::Read,
            "an edited document does not read back");
    fdkDocument saved;
    sfCheck(
        saved.fRead(fdkMoveHiddenText(document.aTree().fWrite()), message) == fdkReadResult::Read,
        "a document saved with hidden text does not read back");
    fdkApiTextOfMif(bytes.substr(0, 256), true);
    fdkMifOfApiText(bytes.substr(0, 256), true);
    return 0;
}
