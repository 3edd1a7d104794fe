// HZ (the 7-bit transfer form of GB 2312) to and from 8-bit GB 2312.
#include <cstring>

#include "TransferBuffer.h"
#include "TransferForms.h"

namespace {

// Both bytes of an 8-bit GB 2312 pair lie in this range; the HZ form of each is the same value
// less the high bit, 0x21 to 0x7E.
bool isGbByte(unsigned byte) {
    return byte >= 0xA1 && byte <= 0xFE;
}

}  // namespace

extern "C" unsigned char* HzToGb8(const unsigned char* text) {
    if (text == nullptr || text[0] == 0) {
        return nullptr;
    }
    // No step of the loop writes more bytes than it reads, so a buffer of the input's length plus
    // the terminator never has to grow.
    TransferBuffer out(std::strlen(reinterpret_cast<const char*>(text)) + 1);
    bool gb = false;
    bool ok = out.fValid();
    while (ok && *text != 0) {
        unsigned char byte = text[0];
        if (byte == '~') {
            unsigned char next = text[1];
            if (next == '{' || next == '}') {
                gb = next == '{';
                text += 2;
            } else if (next == '~') {
                ok = out.fAppend('~');
                text += 2;
            } else {
                // A stray escape is dropped and leaves GB mode, so the text after it is read as
                // ASCII.
                gb = false;
                text += 1;
            }
        } else if (byte == '\n' || byte == '\r') {
            ok = out.fAppend(byte);
            gb = false;
            text += 1;
        } else if (gb) {
            // A half pair at the end is dropped; what was converted before it is still returned.
            if (text[1] == 0) {
                break;
            }
            // Setting the high bits gives the 8-bit pair: "~{VP~}" holds 0x56 0x50 and becomes
            // 0xD6 0xD0.
            unsigned char pair[2] = {static_cast<unsigned char>(byte | 0x80),
                                     static_cast<unsigned char>(text[1] | 0x80)};
            ok = out.fAppend(pair, 2);
            text += 2;
        } else {
            ok = out.fAppend(byte);
            text += 1;
        }
    }
    return ok ? out.fRelease() : nullptr;
}

extern "C" unsigned char* Gb8ToHz(const unsigned char* text) {
    if (text == nullptr || text[0] == 0) {
        return nullptr;
    }
    static const unsigned char kOpen[2] = {'~', '{'};
    static const unsigned char kClose[2] = {'~', '}'};
    // The worst case is a lone pair between ASCII bytes: two bytes in, six out with its opening
    // and closing escapes. An ASCII byte gives at most two, for a tilde, so three times the length
    // is enough.
    TransferBuffer out(3 * std::strlen(reinterpret_cast<const char*>(text)) + 1);
    bool gb = false;
    bool ok = out.fValid();
    while (ok && *text != 0) {
        unsigned char byte = text[0];
        unsigned char next = text[1];
        if (isGbByte(byte)) {
            if (next == 0) {
                break;
            }
            if (isGbByte(next)) {
                if (!gb) {
                    ok = out.fAppend(kOpen, 2);
                    gb = true;
                }
                unsigned char pair[2] = {static_cast<unsigned char>(byte & 0x7F),
                                         static_cast<unsigned char>(next & 0x7F)};
                // ok is tested first so that a failed opening escape is not hidden by this
                // append's result.
                ok = ok && out.fAppend(pair, 2);
            } else {
                ok = out.fAppend(text, 2);
            }
            text += 2;
            continue;
        }
        // GB mode is closed before the ASCII byte, line ends included, so 0xD6 0xD0 0x41 becomes
        // "~{VP~}A".
        if (gb) {
            ok = out.fAppend(kClose, 2);
            gb = false;
        }
        ok = ok && (byte == '~' ? out.fAppend(reinterpret_cast<const unsigned char*>("~~"), 2)
                                : out.fAppend(byte));
        text += 1;
    }
    if (ok && gb) {
        ok = out.fAppend(kClose, 2);
    }
    return ok ? out.fRelease() : nullptr;
}
