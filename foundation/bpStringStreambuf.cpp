/*
 * Joins both directions of the base buffer to one string, so written text can be read back:
 * underflow syncs pending writes into the string before producer takes from it.
 */
#include "bpStringStreambuf.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "bString.h"

bpStringStreambuf::bpStringStreambuf(bString& target) : bpGStreambuf(1024), target_(target) {}

bpStringStreambuf::~bpStringStreambuf() {
    sync();
}

int bpStringStreambuf::consumer(const char* bytes, int n) {
    if (n <= 0) {
        return 0;
    }
    target_.append(std::string_view(bytes, static_cast<std::size_t>(n)));
    return n;
}

int bpStringStreambuf::producer(char* buffer, int n) {
    if (n <= 0) {
        return 0;
    }
    const std::size_t count = std::min(target_.length(), static_cast<std::size_t>(n));
    std::memcpy(buffer, target_.data(), count);
    // Removed only once copied; an empty string gives 0, which ends the read.
    target_.remove(0, count);
    return static_cast<int>(count);
}
