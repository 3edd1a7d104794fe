// File names into the display encoding. A message keeps one byte string in the display
// encoding (fGenMessage fills it, the log file stores it), so a path put into one is converted
// where it is put in, character by character, with a mark for what cannot be shown.
#include <algorithm>
#include <string>

#include "frameApp.h"
#include "frameLocaleEncoding.h"

namespace {

// What stands for a character the display cannot show, or a byte that begins none.
constexpr char kUnshown = '?';

}  // namespace

bool frameApp::fConvertLocaleToDisplay(const bString& text, bString& out) const {
    const FTextEncodingT from = frameLocaleEncoding();
    if (from == displayEncoding_) {
        out = text;
        return true;
    }
    // Two zero bytes after the text: a decoder that looks at the byte after a lead byte stops
    // there instead of reading past the end.
    std::string source(text.view());
    const std::size_t size = source.size();
    source.append(2, '\0');
    const auto* bytes = reinterpret_cast<const unsigned char*>(source.data());

    std::string shown;
    shown.reserve(size);
    std::size_t at = 0;
    while (at < size) {
        if (bytes[at] == 0) {
            // The decoders read a zero byte as the end; inside a text it is a character of its
            // own in every encoding.
            shown.push_back('\0');
            ++at;
            continue;
        }
        unsigned short unit = FMUInvalidUnit;
        const int used = FMUCvToUni(from, bytes + at, &unit);
        if (used <= 0) {
            shown.push_back(kUnshown);
            ++at;
            continue;
        }
        at += std::min<std::size_t>(static_cast<std::size_t>(used), size - at);
        unsigned char encoded[4] = {};
        const int length =
            unit == FMUInvalidUnit ? 0 : FMUCvFromUni(displayEncoding_, unit, encoded);
        if (length <= 0) {
            shown.push_back(kUnshown);
        } else {
            shown.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(length));
        }
    }
    out = bString(shown.data(), shown.size());
    return true;
}
