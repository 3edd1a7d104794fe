#pragma once

#include <string_view>

// Writes all of `bytes` to the descriptor, going on after interruptions and short writes;
// false with errno set when a write fails.
bool fdkWriteAll(int fd, std::string_view bytes);
