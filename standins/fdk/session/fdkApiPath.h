// Paths through the API. The FrameMaker the stand-in stands for takes and gives the paths of its
// API in FrameRoman, while the file system names files in the encoding of the process locale:
// every path a call hands over is converted before a file is touched, and every path the session
// reports is converted back.
#pragma once

#include <string>
#include <string_view>

// The file name an API path names; false when one of its characters has no code in the
// locale's encoding (no file can have that name).
bool fdkPathFromApi(std::string_view api, std::string& path);
// A file name as the API gives it; false when a byte begins no character of the locale's
// encoding or a character has no FrameRoman code.
bool fdkPathToApi(std::string_view path, std::string& api);
