// Builds the Ghostscript argument vector from arbitrary device options and file names: the
// sandbox must hold and the names must stay plain files whatever the template and the document
// names hold. Input: options, a NUL, the output name, a NUL, the PostScript name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "image/frameImageVector.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view parts[3];
    for (std::string_view& part : parts) {
        const std::size_t end = input.find('\0');
        part = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    }
    frameImageInputs in;
    in.fontFolder = "/opt/V/lib/gs/fonts";
    in.cjkFontFolder = "/opt/V/lib/gs/cjk/Font";
    in.deviceOptions = bString(parts[0]);
    in.outputName = bString(parts[1]);
    in.psName = bString(parts[2]);
    in.xResolution = 72;
    in.yResolution = 72;
    in.width = 2;
    in.height = 1;
    frameImageVector vector;
    bString message;
    if (!vector.fBuild(in, message)) {
        std::abort();
    }
    const auto& words = vector.aWords();
    if (words.size() < 12 || words[5].view() != "-dSAFER" || words.back().view() != "quit") {
        std::abort();
    }
    for (std::size_t i = 6; i + 6 < words.size(); ++i) {
        if (frameImageVector::sfLiftsSandbox(words[i])) {
            std::abort();
        }
    }
    return 0;
}
