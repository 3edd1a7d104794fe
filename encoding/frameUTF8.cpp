/*
 * Measures one character from its lead byte and checks that its other bytes are present and in
 * range. The check of a whole text repeats this from the front, dropping each measured character,
 * and fails at the first 0; an empty text passes.
 */
#include "frameUTF8.h"

std::size_t frameUTF8CharLength(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    // The second byte's range is what excludes overlong forms, surrogates and code points past
    // U+10FFFF.
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // 0xE0 0x80 would begin an overlong form, so the second byte starts at 0xA0. After 0xED it
        // stops at 0x9F, since 0xED 0xA0 0x80 would be the surrogate U+D800.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    if (length == 0 || text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t at = 2; at < length; ++at) {
        if (byte(at) < 0x80 || byte(at) > 0xBF) {
            return 0;
        }
    }
    return length;
}

bool frameIsWellFormedUTF8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = frameUTF8CharLength(text);
        if (length == 0) {
            return false;
        }
        text.remove_prefix(length);
    }
    return true;
}
