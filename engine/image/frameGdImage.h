// frameGdImage: a gd image owned by one holder and destroyed with it.
#pragma once

#include <gd.h>

#include <memory>

struct frameGdImageDeleter {
    void operator()(gdImage* image) const { gdImageDestroy(image); }
};

using frameGdImage = std::unique_ptr<gdImage, frameGdImageDeleter>;
