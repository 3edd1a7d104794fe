/*
 * Makes a file from a path in MIF notation: the text's names are first brought to the file
 * system's encoding, then read as a MIF path against the base file.
 */
#include "frameDIString.h"

#include <string>

#include "frameLocaleEncoding.h"
#include "frameMifEscapes.h"
#include "paths/bPathComponent.h"
#include "paths/bPathType.h"

namespace {

// The path text in MIF notation, its names in the file system's encoding.
std::string fileSystemPath(const bString& text, bool mif8) {
    if (mif8) {
        return frameRemoveMIF8Escapes(text.view());
    }
    const FTextEncodingT codeset = frameLocaleEncoding();
    std::string out;
    frameDecodeMifEscapes(
        text.view(), frameMifEscapeRules{FMUEncFrameRoman, '\t', true},
        [codeset](unsigned char frameRoman, std::string& into) {
            // A character that cannot be appended in the locale's encoding stays in the path as a
            // hex escape, which the space ends.
            if (!frameAppendFrameRomanChar(frameRoman, codeset, into)) {
                bString hex;
                bPathComponent::fTranslateToHex(frameRoman, hex);
                into += "\\x";
                into.append(hex.view());
                into.push_back(' ');
            }
        },
        out);
    return out;
}

}  // namespace

bFile& frameConvertDIString(const bString& text, bFile& out, const bFile& base, bool mif8) {
    // The new file is built before the assignment, so `out` may be `base` itself.
    out = bFile(base, bPathType::eMIFNative, bString(fileSystemPath(text, mif8)), bString());
    return out;
}
