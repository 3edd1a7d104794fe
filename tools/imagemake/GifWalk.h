// Walks a file of concatenated GIF images, as the system's GIF output writes one per page,
// reading only their block structure. Every offset is checked against the bytes present.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct GifImage {
    std::string version;  // "87a" or "89a"
    int width = 0;        // of the image descriptor
    int height = 0;
    int colours = 0;       // entries of the colour table the image uses (global, else local)
    int transparent = -1;  // from a graphic control extension, or -1
    bool interlaced = false;
    std::size_t begin = 0;  // the image's bytes, its own trailer included
    std::size_t end = 0;
};

struct GifWalk {
    std::vector<GifImage> images;
    // ";" bytes after the last image's own trailer.
    int trailer = 0;
};

// False, with a message, when the bytes are not GIF images followed only by ";" bytes.
bool walkGifs(std::string_view bytes, GifWalk& walk, std::string& error);
