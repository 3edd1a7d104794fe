// Texts between MIF and the API. API texts are FrameRoman, the encoding the main program sends
// under a Western language preference. MIF string values before version 8 are FrameRoman with
// escapes; from version 8 on their literal bytes are UTF-8 and a "\xNN " escape still names a
// FrameRoman byte.
#pragma once

#include <string>
#include <string_view>

// The API text of a MIF string value (the bytes between its quotes): escapes decoded and, in a
// MIF 8 file, literal UTF-8 turned into FrameRoman, "?" for a character FrameRoman lacks.
std::string fdkApiTextOfMif(std::string_view raw, bool mif8);

// The MIF string value (without its quotes) of an API text: "\", ">", "'" and "`" escaped, bytes
// below 0x20 as "\xNN ", bytes above 0x7F as "\xNN " before MIF 8 and as the UTF-8 of their
// FrameRoman character from MIF 8 on.
std::string fdkMifOfApiText(std::string_view text, bool mif8);
