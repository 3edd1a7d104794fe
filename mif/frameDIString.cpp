#include "frameDIString.h"

#include <string>

#include "frameLocaleEncoding.h"
#include "frameMifEscapes.h"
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
        text.view(), true,
        [codeset](unsigned char frameRoman, std::string& into) {
            if (!frameAppendFrameRomanChar(frameRoman, codeset, into)) {
                static const char digits[] = "0123456789abcdef";
                into += "\\x";
                into.push_back(digits[frameRoman >> 4]);
                into.push_back(digits[frameRoman & 0x0F]);
                into.push_back(' ');
            }
        },
        out);
    return out;
}

}  // namespace

bFile& frameConvertDIString(const bString& text, bFile& out, const bFile& base, bool mif8) {
    out = bFile(base, bPathType::eMIFNative, bString(fileSystemPath(text, mif8)), bString());
    return out;
}
