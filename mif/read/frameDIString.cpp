#include "read/frameDIString.h"

#include <string>

#include "bcHexDigit.h"
#include "frameLocaleEncoding.h"
#include "frameMifEscapes.h"
#include "paths/bPathComponent.h"
#include "paths/bPathType.h"
#include "paths/bcPathAlgorithms.h"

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

// In MIF 8 and later a "\xNN " escape means a FrameRoman character, so the bytes of a UTF-8
// name that the path notation escaped one by one go back as the bytes themselves. Every other
// escape pair is kept whole, so the backslash of an escaped backslash starts no escape.
bString sfLiteralHighBytes(const bString& path) {
    std::string_view text = path.view();
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] != '\\' || at + 1 >= text.size()) {
            out.push_back(text[at++]);
            continue;
        }
        if (text[at + 1] == 'x' && at + 4 < text.size() && text[at + 4] == ' ') {
            const int high = bcHexDigitValue(text[at + 2]);
            if (bcIsHexDigit(text[at + 2]) && bcIsHexDigit(text[at + 3]) && high >= 8) {
                out.push_back(static_cast<char>(high * 16 + bcHexDigitValue(text[at + 3])));
                at += 5;
                continue;
            }
        }
        out.append(text.substr(at, 2));
        at += 2;
    }
    return bString(out);
}

}  // namespace

bFile& frameConvertDIString(const bString& text, bFile& out, const bFile& base, bool mif8) {
    out = bFile(base, bPathType::eMIFNative, bString(fileSystemPath(text, mif8)), bString());
    return out;
}

bString frameConvertMifFileName(const bString& text, bool mif8) {
    return bString(fileSystemPath(text, mif8));
}

bString frameMifStringPath(int notation, const bString& path, bool mif8) {
    bString text;
    bcPathTrans(notation, path, bPathType::eMIFStringNative, text, false);
    return mif8 ? sfLiteralHighBytes(text) : text;
}
