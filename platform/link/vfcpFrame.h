// The frame both ends of the request layer speak: a payload's length in 8 decimal characters
// (right-aligned, blank-padded), then the payload.
#pragma once

#include <cstddef>

#include "bString.h"

namespace vfcpFrame {
inline constexpr std::size_t fieldSize = 8;
// The largest payload a receiver accepts; the link's requests and replies are short texts.
inline constexpr std::size_t maxReceived = 1024 * 1024;
// The largest payload the length field can express.
inline constexpr std::size_t maxSent = 99999999;

// The length field of a payload of `length` bytes.
bString fField(std::size_t length);
// Reads a length field: blanks followed by 1 to 8 digits, nothing else.
bool fParseField(const bString& field, std::size_t& length);
}  // namespace vfcpFrame
