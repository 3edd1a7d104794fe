// MIF string values of version 8 and later: their literal bytes are UTF-8, while a "\xNN "
// escape still names a FrameRoman byte (FrameMaker's special characters below 0x20, FrameRoman
// characters above 0x7F). These decode such text, and older paths, without the application
// object: file names need them as much as the conversion does.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "FMUEncoding.h"

// Appends what one FrameRoman character stands for.
using frameFrameRomanWriter = std::function<void(unsigned char frameRoman, std::string& out)>;

// How a MIF string value is walked and what its escapes give.
struct frameMifEscapeRules {
    // Two-byte characters of this encoding are taken whole, so that the second byte of one is
    // never taken for a backslash. Single-byte encodings and UTF-8 (no byte of a UTF-8 sequence
    // is a backslash) walk byte by byte.
    FTextEncodingT walkEncoding = FMUEncFrameRoman;
    // What "\t" gives: FrameRoman text has a tab byte of its own (0x08).
    char tab = '\t';
    // Every literal byte above 0x7F is a FrameRoman character too.
    bool literalFrameRoman = false;
};

// Decodes the backslash escapes of a MIF string value: "\>" gives ">", "\Q" "`", "\q" "'",
// "\t" the rules' tab, and "\xNN " (the digits read as far as they are hexadecimal, the byte
// after them ending the escape) the FrameRoman byte NN, handed to `frameRoman` unless it is 0.
// Any other backslash and byte give that byte; a backslash at the end stays, and so does an "x"
// too near the end for a whole escape.
void frameDecodeMifEscapes(std::string_view text, const frameMifEscapeRules& rules,
                           const frameFrameRomanWriter& frameRoman, std::string& out);

// Appends the character that a FrameRoman byte stands for, encoded in `to`; false, with
// nothing appended, when the byte stands for none or `to` has no code that reads back as it.
bool frameAppendFrameRomanChar(unsigned char frameRoman, FTextEncodingT to, std::string& out);

// A MIF 8 string value with its escapes decoded into UTF-8 text: literal bytes as they are,
// each escaped FrameRoman byte as the UTF-8 of its character (nothing for one without).
std::string frameRemoveMIF8Escapes(std::string_view text);
// The same into `out`, replacing its text in the capacity it has.
void frameRemoveMIF8Escapes(std::string_view text, std::string& out);

// Where a piece of a MIF 8 string value may end that starts at `from`, where an escape or a
// literal byte starts: right after the first literal ASCII byte (no backslash, no NUL) at least
// `length` bytes on; the text's size when there is none. Pieces cut there decode, escapes and
// UTF-8 alike, to the same text as the whole value: no escape spans the cut, and a UTF-8
// sequence ends at the first byte that does not continue it, which an ASCII byte never does.
std::size_t frameMIF8PieceEnd(std::string_view text, std::size_t from, std::size_t length);
