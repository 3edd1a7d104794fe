// Finds the graphic in the bytes of an imported EPS file and makes its page: a graphic found
// lies inside the bytes, has a box with area, and stands whole on its page.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "image/frameEpsPage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    frameEpsGraphic graphic;
    if (!frameFindEpsGraphic(bytes, graphic)) {
        return 0;
    }
    const char* const first = graphic.postscript.data();
    if (first < bytes.data() || first + graphic.postscript.size() > bytes.data() + bytes.size() ||
        !(graphic.right > graphic.left) || !(graphic.top > graphic.bottom)) {
        std::abort();
    }
    const std::string page = frameEpsPage(graphic, 72, 36);
    if (page.find(graphic.postscript) == std::string::npos || !page.ends_with("%%EOF\n")) {
        std::abort();
    }
    return 0;
}
