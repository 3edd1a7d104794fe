#include "frameCharacterConversion.h"

#include <algorithm>

bool frameConvertCharacters(std::string_view text, FTextEncodingT from, FTextEncodingT to,
                            bool strict, char unshown, std::string& out) {
    // Two zero bytes after the text: a decoder that looks at the byte after a lead byte stops
    // there instead of reading past the end.
    std::string source(text);
    const std::size_t size = source.size();
    source.append(2, '\0');
    const auto* bytes = reinterpret_cast<const unsigned char*>(source.data());

    std::string converted;
    converted.reserve(size);
    std::size_t at = 0;
    while (at < size) {
        if (bytes[at] == 0) {
            // The decoders read a zero byte as the end.
            converted.push_back('\0');
            ++at;
            continue;
        }
        unsigned short unit = FMUInvalidUnit;
        const int used = FMUCvToUni(from, bytes + at, &unit);
        unsigned char encoded[4] = {};
        const int length =
            used <= 0 || unit == FMUInvalidUnit ? 0 : FMUCvFromUni(to, unit, encoded);
        if (length <= 0) {
            if (strict) {
                out.clear();
                return false;
            }
            converted.push_back(unshown);
        } else {
            converted.append(reinterpret_cast<const char*>(encoded),
                             static_cast<std::size_t>(length));
        }
        at += used <= 0 ? 1 : std::min<std::size_t>(static_cast<std::size_t>(used), size - at);
    }
    out = std::move(converted);
    return true;
}
