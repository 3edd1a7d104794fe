/*
 * Compares the paths first and asks the disk only when they differ.
 */
#include "WSameFile.h"

#include <filesystem>
#include <string>

bool WSameFile(const bFile& a, const bFile& b) {
    if (a == b) {
        return true;
    }
    // Taking the error here keeps a failed look-up from throwing.
    std::error_code error;
    return !a.aAbsPath().isNull() && !b.aAbsPath().isNull() &&
           std::filesystem::equivalent(std::string(a.aAbsPath().view()),
                                       std::string(b.aAbsPath().view()), error);
}
