// Small wrappers that turn the malloc'ed results of the conversion routines into values.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "FMUEncoding.h"

using Units = std::vector<unsigned short>;

// Copies units up to the first zero, so a null result and an empty one look the same to a test.
// The input also ends at its first NUL, as no length is passed with it.
inline Units decodeString(FTextEncodingT enc, const std::string& bytes) {
    unsigned short* units =
        FMUCvStrToUni(enc, reinterpret_cast<const unsigned char*>(bytes.c_str()), nullptr, nullptr);
    Units result;
    for (unsigned short* unit = units; unit != nullptr && *unit != 0; ++unit) {
        result.push_back(*unit);
    }
    std::free(units);
    return result;
}

inline std::string encodeUnits(FTextEncodingT enc, Units units) {
    // The encoder is given no length, so a zero unit marks the end; the vector is a copy, and the
    // caller's stays unchanged.
    units.push_back(0);
    unsigned char* bytes = FMUCvUniToStr(enc, units.data(), nullptr, nullptr);
    std::string result = bytes != nullptr ? reinterpret_cast<char*>(bytes) : "";
    std::free(bytes);
    return result;
}

// Takes ownership of a malloc'ed result: the pointer is freed here and must not be used
// afterwards.
inline std::string takeString(unsigned char* bytes) {
    std::string result = bytes != nullptr ? reinterpret_cast<char*>(bytes) : "";
    std::free(bytes);
    return result;
}
