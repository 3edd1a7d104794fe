/*
 * Picks one encoding for a whole file name, then walks the name in it character by character so
 * that a cut never falls inside one. The UTF-8 length routine or the conversion table gives the
 * width of each step.
 */
#include "frameFileNameText.h"

#include <algorithm>
#include <string>

#include "frameLocaleEncoding.h"
#include "frameUTF8.h"

FTextEncodingT frameFileNameEncoding(std::string_view name) {
    return frameIsWellFormedUTF8(name) ? FMUEncUTF8 : frameLocaleEncoding();
}

std::size_t frameFileNameCutLength(std::string_view name, std::size_t limit) {
    if (name.size() <= limit) {
        return name.size();
    }
    const FTextEncodingT encoding = frameFileNameEncoding(name);
    // Two zero bytes after the name: a decoder that looks past a lead byte stops there.
    std::string bytes(name);
    bytes.append(2, '\0');
    const auto* text = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t end = 0;
    while (end < name.size()) {
        std::size_t length = 1;
        if (encoding == FMUEncUTF8) {
            // When the name is not well-formed but the locale is UTF-8, a bad byte measures 0;
            // raising that to 1 keeps the loop moving.
            length = std::max<std::size_t>(frameUTF8CharLength(name.substr(end)), 1);
        } else if (text[end] != 0) {
            unsigned short unit = 0;
            const int used = FMUCvToUni(encoding, text + end, &unit);
            length = used <= 0 || unit == FMUInvalidUnit ? 1 : static_cast<std::size_t>(used);
        }
        if (end + length > limit) {
            break;
        }
        end += length;
    }
    return end;
}
