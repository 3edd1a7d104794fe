// imagemake: rasterises PostScript as the engine does, and shows what it hands to Ghostscript.
//
//   imagemake args PS OUTPUT XRES YRES WIDTH HEIGHT [OPTIONS]
//       one line per word of the argument vector: its position, a TAB, the word escaped
//   imagemake run PS OUTPUT XRES YRES WIDTH HEIGHT [OPTIONS]
//       makes the image and prints "result 1" or "result 0"
//   imagemake gifinfo FILE [X,Y]...
//       walks a file of concatenated GIF images: one line per image, then the index and colour
//       of each pixel X,Y of the first image, then the number of ";" bytes after the last
//       image's own trailer
//   imagemake pnginfo FILE [X,Y]...
//       reads a PNG file with gd: a line WIDTHxHEIGHT, then the colour of each pixel X,Y
//
// OPTIONS is one word holding the device options; WIDTH and HEIGHT are inches. The install root
// comes from ZUVEZIZUDEZ, as in the program. Exit status 1 for a file that cannot be read or
// walked, 2 with a usage message for anything else.
#include <gd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "GifWalk.h"
#include "ToolCommand.h"
#include "app/bApp.h"
#include "bFloat.h"
#include "bInt.h"
#include "files/bpFileInfo.h"
#include "image/frameGdImage.h"
#include "image/frameMakeImage.h"

namespace {

int usage() {
    std::fputs(
        "usage: imagemake args PS OUTPUT XRES YRES WIDTH HEIGHT [OPTIONS]\n"
        "       imagemake run PS OUTPUT XRES YRES WIDTH HEIGHT [OPTIONS]\n"
        "       imagemake gifinfo FILE [X,Y]...\n"
        "       imagemake pnginfo FILE [X,Y]...\n",
        stderr);
    return 2;
}

bool integer(const char* text, int& value) {
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || parsed < -2147483647L - 1 || parsed > 2147483647L) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

// The arguments of "args" and "run", prepared as frameMakeImage prepares them, the PostScript
// file taken relative to the working directory.
std::unique_ptr<frameImageCall> imageCall(int argc, char** argv) {
    int xResolution = 0;
    int yResolution = 0;
    double width = 0;
    double height = 0;
    if (argc < 6 || argc > 7 || !integer(argv[2], xResolution) || !integer(argv[3], yResolution) ||
        !bFloat::sfParse(argv[4], width) || !bFloat::sfParse(argv[5], height)) {
        return nullptr;
    }
    bFile here;
    bpFileInfo::fGetCurrentDir(here);
    const bFile postscript(here, bPathType::eNative, argv[0], bFile::postscript);
    return std::make_unique<frameImageCall>(postscript, argv[1], argc == 7 ? argv[6] : "",
                                            bInt(xResolution), bInt(yResolution), bFloat(width),
                                            bFloat(height));
}

int printVector(int argc, char** argv) {
    const std::unique_ptr<frameImageCall> call = imageCall(argc, argv);
    if (call == nullptr) {
        return usage();
    }
    if (!call->aReady()) {
        std::fprintf(stderr, "imagemake: %s\n", call->aMessage().data());
        return 1;
    }
    int position = 0;
    for (const bString& word : call->aVector().aWords()) {
        std::printf("%d\t%s\n", position++, tools::fEscaped(word.view()).c_str());
    }
    return 0;
}

int run(int argc, char** argv) {
    const std::unique_ptr<frameImageCall> call = imageCall(argc, argv);
    if (call == nullptr) {
        return usage();
    }
    std::printf("result %d\n", call->fRun() ? 1 : 0);
    return 0;
}

bool point(const char* text, int& x, int& y) {
    int used = 0;
    return std::sscanf(text, "%d,%d%n", &x, &y, &used) == 2 && text[used] == '\0';
}

// One line per pixel X,Y of the points: its colour (and its palette index with `indexed`).
int printPixels(gdImage* image, int count, char** points, const char* what, bool indexed) {
    for (int i = 0; i < count; ++i) {
        int x = 0;
        int y = 0;
        if (!point(points[i], x, y)) {
            return usage();
        }
        if (image == nullptr || !gdImageBoundsSafe(image, x, y)) {
            std::fprintf(stderr, "imagemake: no pixel %d,%d in %s\n", x, y, what);
            return 1;
        }
        const int colour = gdImageGetPixel(image, x, y);
        std::printf("pixel %d,%d", x, y);
        if (indexed) {
            std::printf(" index %d", colour);
        }
        std::printf(" rgb %d,%d,%d\n", gdImageRed(image, colour), gdImageGreen(image, colour),
                    gdImageBlue(image, colour));
    }
    return 0;
}

int gifInfo(int argc, char** argv) {
    if (argc < 1) {
        return usage();
    }
    std::ifstream in(argv[0], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    GifWalk walk;
    std::string error;
    if (!in || !walkGifs(bytes, walk, error)) {
        std::fprintf(stderr, "imagemake: %s: %s\n", argv[0], in ? error.c_str() : "cannot be read");
        return 1;
    }
    int number = 0;
    for (const GifImage& image : walk.images) {
        std::printf("image %d %dx%d version %s colours %d transparent %d interlaced %d\n", ++number,
                    image.width, image.height, image.version.c_str(), image.colours,
                    image.transparent, image.interlaced ? 1 : 0);
    }
    const GifImage& first = walk.images.front();
    frameGdImage decoded(gdImageCreateFromGifPtr(static_cast<int>(first.end - first.begin),
                                                 const_cast<char*>(bytes.data() + first.begin)));
    const int status = printPixels(decoded.get(), argc - 1, argv + 1, "the first image", true);
    if (status == 0) {
        std::printf("trailer %d\n", walk.trailer);
    }
    return status;
}

int pngInfo(int argc, char** argv) {
    if (argc < 1) {
        return usage();
    }
    std::ifstream in(argv[0], std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const frameGdImage decoded(
        in && !bytes.empty() ? gdImageCreateFromPngPtr(static_cast<int>(bytes.size()), bytes.data())
                             : nullptr);
    if (decoded == nullptr) {
        std::fprintf(stderr, "imagemake: %s: %s\n", argv[0],
                     in ? "not a PNG image" : "cannot be read");
        return 1;
    }
    std::printf("%dx%d\n", gdImageSX(decoded.get()), gdImageSY(decoded.get()));
    return printPixels(decoded.get(), argc - 1, argv + 1, "the image", false);
}

struct Command {
    std::string_view name;
    int (*handler)(int argc, char** argv);
};

const Command kCommands[] = {
    {"args", printVector},
    {"run", run},
    {"gifinfo", gifInfo},
    {"pnginfo", pngInfo},
};

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    // Built before any command: frameMakeImage finds the install root through it.
    bApp app("Brenvik", "imagemake", "7.0");
    if (argc >= 2) {
        for (const Command& command : kCommands) {
            if (command.name == argv[1]) {
                return command.handler(argc - 2, argv + 2);
            }
        }
    }
    return usage();
}
