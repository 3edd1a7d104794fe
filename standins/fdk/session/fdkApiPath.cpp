/*
 * Converts paths between FrameRoman and the locale's encoding; both directions share one helper
 * that copies ASCII text unchanged and converts the rest.
 */
#include "fdkApiPath.h"

#include "frameCharacterConversion.h"
#include "frameLocaleEncoding.h"

namespace {

// Plain ASCII is the same text in both encodings.
bool isAscii(std::string_view text) {
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass as ASCII without
        // the cast.
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

bool convert(std::string_view text, FTextEncodingT from, FTextEncodingT to, std::string& out) {
    if (isAscii(text)) {
        out = text;
        return true;
    }
    return frameConvertCharacters(text, from, to, true, '?', out);
}

}  // namespace

bool fdkPathFromApi(std::string_view api, std::string& path) {
    return convert(api, FMUEncFrameRoman, frameLocaleEncoding(), path);
}

bool fdkPathToApi(std::string_view path, std::string& api) {
    return convert(path, frameLocaleEncoding(), FMUEncFrameRoman, api);
}
