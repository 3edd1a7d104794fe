// Feeds arbitrary bytes, as MIF text in any encoding row, to the conversions that read it: the
// plain and the mixed decodings, the conversion between two rows and the transfer forms. They
// must drop what they cannot decode, never read past the text or crash. The kept work areas of
// the text conversions, used from input to input, must give what the routines give afresh.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "FMUEncoding.h"
#include "TransferForms.h"
#include "frameConvertWork.h"

namespace {

FTextEncodingT rowOf(std::uint8_t byte) {
    return static_cast<FTextEncodingT>(byte % FMUEncNone);
}

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

// The text decoded and encoded again in the kept areas, against the routines' own results.
void checkKeptAreas(FTextEncodingT from, FTextEncodingT to, const std::string& text) {
    static frameConvertWorkLevels levels;
    frameConvertWorkLevels::Scope scope(levels);
    const bool combine = FMUCombinationClass(from) == FMUCombDoubleByte;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.c_str());
    const std::unique_ptr<unsigned short, FreeDeleter> fresh(
        combine ? FMUCvCombStrToUni(FMUEncFrameRoman, from, bytes, nullptr, nullptr)
                : FMUCvStrToUni(from, bytes, nullptr, nullptr));
    const unsigned short* units = scope.aWork().fDecode(from, combine, text.c_str());
    const bool freshEmpty = !fresh || fresh.get()[0] == 0;
    if (freshEmpty != (units == nullptr) ||
        (units != nullptr && !FMUWideStrEqual(units, fresh.get()))) {
        std::abort();
    }
    if (units == nullptr) {
        return;
    }
    const std::unique_ptr<unsigned char, FreeDeleter> encoded(
        FMUCvUniToStr(to, units, nullptr, nullptr));
    bString out("left over");
    const bool done = scope.aWork().fEncode(to, units, out);
    if (done != static_cast<bool>(encoded) ||
        (encoded && out.view() != reinterpret_cast<const char*>(encoded.get()))) {
        std::abort();
    }
}

}  // namespace

// The first two bytes choose the rows; the rest, up to its first zero byte, is the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const FTextEncodingT from = rowOf(data[0]);
    const FTextEncodingT to = rowOf(data[1]);
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.c_str());
    const auto length = static_cast<unsigned>(std::char_traits<char>::length(text.c_str()));

    std::free(FMUCvStrToUni(from, bytes, nullptr, nullptr));
    std::free(FMUCvCombStrToUni(from, to, bytes, nullptr, nullptr));
    std::free(FMUCvCombStrToUni(FMUEncFrameRoman, from, bytes, nullptr, nullptr));
    std::free(FMUCvStr(from, to, bytes, nullptr, nullptr));
    std::free(CNSEUC2Big5(bytes, length));
    std::free(Big52CNSEUC(bytes, length, nullptr));
    std::free(HzToGb8(bytes));
    std::free(Gb8ToHz(bytes));
    checkKeptAreas(from, to, text);
    return 0;
}
