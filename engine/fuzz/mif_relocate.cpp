// Streams arbitrary bytes, as a MIF file given directly may hold, through the relocating copy's
// rewriter. The first byte chooses where the text is cut into pieces; whatever the cuts, the
// output must be the same, and against no usable base (nothing can be resolved) it must be the
// input itself, as it must be for a text the copy takes as it stands.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "mifmake/frameMifRelocator.h"

namespace {

std::string relocate(const bFile& base, std::string_view text, std::size_t piece) {
    frameMifRelocator relocator(base);
    std::string out;
    for (std::size_t at = 0; at < text.size(); at += piece) {
        relocator.fFeed(text.substr(at, piece), out);
    }
    relocator.fFinish(out);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t piece = 1 + data[0] % 17;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    static const bFile base(bPathType::eNative, bString("/nowhere/books/guide.mif"), bString());
    if (relocate(base, text, piece) != relocate(base, text, text.size() + 1)) {
        std::abort();
    }
    if (relocate(bFile(), text, piece) != text) {
        std::abort();
    }
    // A text the copy would take as it stands must be one the rewriter leaves unchanged.
    if (!frameMifRelocator::sfMayRewrite(text) && relocate(base, text, piece) != text) {
        std::abort();
    }
    return 0;
}
