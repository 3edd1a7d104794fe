// Text from one encoding into another, character by character through Unicode: the conversion
// of file names between the locale's encoding and the others a name is shown or sent in.
#pragma once

#include <string>
#include <string_view>

#include "FMUEncoding.h"

// Converts `text` from `from` into `to`. A byte that begins no character of `from`, and a
// character that `to` has no code for, each become `unshown`, or with `strict` fail the
// conversion (false, `out` empty). A zero byte is a character of its own in every encoding.
bool frameConvertCharacters(std::string_view text, FTextEncodingT from, FTextEncodingT to,
                            bool strict, char unshown, std::string& out);
