// Feeds arbitrary bytes to printing, as a document the session prints: its pages, frames,
// placements and facets, and the facets' images through gd. Whatever the file holds, the print
// ends in "%%EOF" and a line feed; facet data and images never crash their readers.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fdkFacet.h"
#include "fdkPostScript.h"
#include "fdkRaster.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    fdkDocument document;
    std::string message;
    if (document.fRead(bytes, message) == fdkReadResult::Read) {
        std::string tail;
        const bool written = fdkWritePostScript(document, fdkPaper{}, [&](std::string_view text) {
            tail = std::string(text.substr(text.size() > 6 ? text.size() - 6 : 0));
            return true;
        });
        if (!written || tail.size() < 6 || tail.substr(tail.size() - 6) != "%%EOF\n") {
            std::fprintf(stderr, "mif_print fuzz: the print does not end in %%%%EOF\n");
            std::abort();
        }
    }
    // The bytes as facet data lines, and as each kind of image.
    const std::string decoded = fdkFacetBytes(bytes);
    fdkRgbImage image;
    for (const char* name : {"GIF", "PNG", "JPEG", "BMP"}) {
        fdkDecodeRaster(name, bytes, image);
        fdkDecodeRaster(name, decoded, image);
    }
    return 0;
}
