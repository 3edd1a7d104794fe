#include "frameConvertWork.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>

frameConvertWork::~frameConvertWork() {
    std::free(units_);
    std::free(bytes_);
}

template <class Element>
bool frameConvertWork::fReserve(Element*& area, int& capacity, std::size_t count) {
    const auto held = static_cast<std::size_t>(capacity);
    if (count <= held) {
        return true;
    }
    // Half again, so that texts growing a little at a time do not grow the area every time.
    const std::size_t wanted = std::max(count, held + held / 2);
    if (wanted > static_cast<std::size_t>(INT_MAX) / sizeof(Element)) {
        return false;
    }
    auto* grown = static_cast<Element*>(std::realloc(area, wanted * sizeof(Element)));
    if (grown == nullptr) {
        return false;
    }
    area = grown;
    capacity = static_cast<int>(wanted);
    return true;
}

template <class Element>
Element* frameConvertWork::fAdopt(Element* given, Element*& area, int& capacity, int reported) {
    // A null result leaves the area as it was: sized beforehand, it is never reallocated by the
    // routine, so nothing of it can have been released.
    if (given != nullptr) {
        area = given;
        capacity = reported;
    }
    return given;
}

unsigned short* frameConvertWork::fDecode(FTextEncodingT from, bool combine, const char* bytes) {
    const std::size_t length = std::strlen(bytes);
    // No decoding gives more units than the text has bytes: with room for those and the
    // terminator the routines work in the area as it is.
    if (length == 0 || !fReserve(units_, unitCapacity_, length + 1)) {
        return nullptr;
    }
    const auto* text = reinterpret_cast<const unsigned char*>(bytes);
    int capacity = unitCapacity_;
    unsigned short* units = combine
                                ? FMUCvCombStrToUni(FMUEncFrameRoman, from, text, units_, &capacity)
                                : FMUCvStrToUni(from, text, units_, &capacity);
    units = fAdopt(units, units_, unitCapacity_, capacity);
    return units != nullptr && units[0] != 0 ? units : nullptr;
}

bool frameConvertWork::fEncode(FTextEncodingT to, const unsigned short* units, bString& out) {
    out.resize(0);
    if (units == nullptr || units[0] == 0) {
        return false;
    }
    // Three bytes a unit at most (UTF-8) and the terminator. The two encodings that pass through
    // another may need more; the routine then grows the area itself.
    const auto count = static_cast<std::size_t>(FMUWideStrLen(units));
    if (!fReserve(bytes_, byteCapacity_, 3 * count + 1)) {
        return false;
    }
    int capacity = byteCapacity_;
    const unsigned char* bytes =
        fAdopt(FMUCvUniToStr(to, units, bytes_, &capacity), bytes_, byteCapacity_, capacity);
    if (bytes == nullptr) {
        return false;
    }
    out.append(std::string_view(reinterpret_cast<const char*>(bytes)));
    return true;
}

void frameConvertWork::fTrim() {
    if (static_cast<std::size_t>(unitCapacity_) > keptLimit) {
        std::free(units_);
        units_ = nullptr;
        unitCapacity_ = 0;
    }
    if (static_cast<std::size_t>(byteCapacity_) > keptLimit) {
        std::free(bytes_);
        bytes_ = nullptr;
        byteCapacity_ = 0;
    }
    if (mapped_.capacity() > keptLimit) {
        std::vector<unsigned short>().swap(mapped_);
    }
    if (plain_.capacity() > keptLimit) {
        std::string().swap(plain_);
    }
}

std::size_t frameConvertWorkLevels::aKeptBytes() const {
    std::size_t kept = 0;
    for (const auto& level : levels_) {
        kept += level->aKeptBytes();
    }
    return kept;
}

frameConvertWork& frameConvertWorkLevels::fEnter() {
    if (depth_ == levels_.size()) {
        levels_.push_back(std::make_unique<frameConvertWork>());
    }
    return *levels_[depth_++];
}

frameConvertWorkLevels::Scope::Scope(frameConvertWorkLevels& levels)
    : levels_(levels), work_(levels.fEnter()) {}

frameConvertWorkLevels::Scope::~Scope() {
    work_.fTrim();
    --levels_.depth_;
}
