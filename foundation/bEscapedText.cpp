/*
 * Copies a text byte by byte, escaping as it goes; the quoted form reuses this with '"' and adds
 * the outer quotes.
 */
#include "bEscapedText.h"

#include <cstdio>

std::string bEscapedText(std::string_view text, char quote) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 are negative and would pass the test for control
        // bytes below.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // Without the test for '\0', a 0 byte would match the absent quote and miss its
                // \x00 form.
                if (quote != '\0' && c == quote) {
                    out += '\\';
                    out += c;
                } else if (byte < 0x20 || byte == 0x7F) {
                    char escape[5];
                    std::snprintf(escape, sizeof escape, "\\x%02x", byte);
                    out += escape;
                } else {
                    out += c;
                }
        }
    }
    return out;
}

std::string bQuotedText(std::string_view text) {
    return "\"" + bEscapedText(text, '"') + "\"";
}
