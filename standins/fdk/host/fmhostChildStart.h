// Starting an API client as FrameMaker starts one: the program with its path as the whole
// argument vector, standard input from /dev/null, the environment inherited plus FMHOST_CHANNEL,
// the number of its end of a new socket pair, which is the only descriptor it inherits beyond
// 0 to 2.
#pragma once

#include <sys/types.h>

#include <string>

// Starts the program; its process id and the session's end of the channel (close-on-exec).
// False with the reason when it cannot.
bool fmhostStartChild(const std::string& program, pid_t& pid, int& channel, std::string& message);
