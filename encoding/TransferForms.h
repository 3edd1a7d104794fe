// The transfer forms without tables of their own: CNS 11643 in EUC form (through Big5) and HZ
// (through 8-bit GB 2312). Free functions with C linkage; each returns a new zero-terminated
// string allocated with malloc that the caller releases with free, or null for an empty input.
#pragma once

extern "C" {

// CNS-EUC to Big5. Characters without a Big5 counterpart become the full-width space.
unsigned char* CNSEUC2Big5(const unsigned char* text, unsigned length);
// The CNS-EUC character of two or four bytes at the start of text (reading at most `length`
// bytes) in Big5: returns the bytes it takes, 0 when no such character starts there. `big5`
// (room for 3) receives the Big5 pair, zero-terminated, or stays empty when the character has no
// Big5 counterpart.
unsigned CNSEUCCharToBig5(const unsigned char* text, unsigned length, unsigned char* big5);
// Big5 to CNS-EUC; *capacity (may be null) receives the size of the buffer returned.
unsigned char* Big52CNSEUC(const unsigned char* text, unsigned length, int* capacity);
// HZ to 8-bit GB 2312; malformed escapes are dropped.
unsigned char* HzToGb8(const unsigned char* text);
// 8-bit GB 2312 to HZ.
unsigned char* Gb8ToHz(const unsigned char* text);

}  // extern "C"
