// What vdtfile does with an object graph: reading one from a file, following a path of steps
// into it, and the printed forms of what a step selects.
#pragma once

#include <memory>
#include <string>

#include "RWCollectable.h"

namespace vdtfile {

// Reads one graph from the file, or from standard input for "-". False with the reader's
// message when the file cannot be read; a nil root reads as null.
bool fRead(const std::string& file, std::unique_ptr<RWCollectable>& root, std::string& message);

// Follows the steps of `path` (joined by "/"; empty selects the root): on a token dictionary a
// printed token name or "#" and a token number, on a list a position from 0, on any other map
// whose keys are strings "=" and the key's text. False with the step that does not resolve.
bool fSelect(RWCollectable* root, const std::string& path, RWCollectable*& selected,
             std::string& failedStep);

// Bytes 0x20 to 0x7E other than "\" as they are, "\" as "\\", any other as "\x" and two
// lower-case hexadecimal digits.
std::string fEscaped(const std::string& bytes);

// The one-line form: a string escaped, an integer or token in decimal, a file its path text,
// null "@0", any other object "@" and its class id.
std::string fOneLine(const RWCollectable* object);

// The whole printed form, each line ending with a line feed: a string, number or file on one
// line (a file as path text, TAB, absolute path); a token dictionary one line per entry (token
// name or "#" and number, TAB, value); any other map one line per entry (key, TAB, value);
// any other collection one line per element.
std::string fPrinted(RWCollectable* object);

}  // namespace vdtfile
