// Direct scans for the name splits of UNIX path texts. Each answers exactly what its fixed
// expression of bPathPatterns answers (position, and a match running to the end of the text
// where the expression ends in "$"), without running an expression automaton for every file
// value made: these splits run once per path component and twice per file value.
#pragma once

#include <cstddef>
#include <string_view>

// The length of the run of bytes other than "/" that begins at `at`, 0 when there is none: the
// match of "^[^/]+" searched from `at`.
std::size_t bcNameRunLength(std::string_view text, std::size_t at);

// Where the last name of `text` begins, RW_NPOS when the text is empty or ends in "/": the match
// of "[^/]+$", which runs to the end.
std::size_t bcLastNameStart(std::string_view text);

// Where the bytes after the last "." at or after `start` begin, RW_NPOS when nothing follows
// it: the match of "[^.]+$" searched from `start`, which runs to the end.
std::size_t bcAfterLastDot(std::string_view text, std::size_t start);

// The last "." of the text when no "/" follows it, else RW_NPOS: the match of "\.[^/.]*$",
// which runs to the end.
std::size_t bcLastDotOfName(std::string_view text);

// Where the first run of ASCII letters and digits begins, its length through `length`; RW_NPOS
// and 0 when there is none: the match of "[a-zA-Z0-9]+".
std::size_t bcFirstAlphaNumericRun(std::string_view text, std::size_t* length);
