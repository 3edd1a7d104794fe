// frameGdImage: a gd image owned by one holder and destroyed with it, for the programs that link
// gd themselves to read images back (the engine reaches gd through frameLoadGd).
#pragma once

#include <gd.h>

#include <memory>

struct frameGdImageDeleter {
    void operator()(gdImage* image) const { gdImageDestroy(image); }
};

using frameGdImage = std::unique_ptr<gdImage, frameGdImageDeleter>;
