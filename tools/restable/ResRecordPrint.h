// Printing resource records as text, one form per kind: what restable shows of the record in
// force. Texts are quoted and escaped so that every byte of a table's encoding can be read back
// from the output: \n, \r, \t, \\ and \", bytes 0x20-0x7E as themselves, any other byte as \x
// and two lower-case hex digits.
#pragma once

#include <string>

// The text in double quotes, escaped; "-" for a null text.
std::string resQuoted(const char* text);

// Prints `record`, the record in force of that kind and id, on standard output. False, printing
// nothing, for a kind that has no form.
bool resPrintRecord(int kind, int id, const char* record);
