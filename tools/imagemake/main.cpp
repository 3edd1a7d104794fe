// imagemake: rasterises PostScript as the engine does, and shows what it hands to Ghostscript.
//
//   imagemake args PS OUTPUT XRES YRES WIDTH HEIGHT [OPTIONS]
//       one line per word of the argument vector: its position, a TAB, the word escaped
//   imagemake run PS OUTPUT XRES YRES WIDTH HEIGHT [OPTIONS]
//       makes the image and prints "result 1" or "result 0"
//
// OPTIONS is one word holding the device options; WIDTH and HEIGHT are inches. The install root
// comes from ZUVEZIZUDEZ, as in the program. Exit status 2 with a usage message for anything
// else.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/bApp.h"
#include "bFloat.h"
#include "bInt.h"
#include "files/bpFileInfo.h"
#include "image/frameMakeImage.h"

namespace {

int usage() {
    std::fputs(
        "usage: imagemake args PS OUTPUT XRES YRES WIDTH HEIGHT [OPTIONS]\n"
        "       imagemake run PS OUTPUT XRES YRES WIDTH HEIGHT [OPTIONS]\n",
        stderr);
    return 2;
}

// A backslash, line feed, carriage return and TAB as their escapes, every other control byte
// and DEL as "\x" and two lower-case hexadecimal digits.
std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    char hex[5];
                    std::snprintf(hex, sizeof hex, "\\x%02x", byte);
                    out += hex;
                } else {
                    out += c;
                }
        }
    }
    return out;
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

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    if (argc < 8 || argc > 9) {
        return usage();
    }
    const std::string_view command = argv[1];
    int xResolution = 0;
    int yResolution = 0;
    double width = 0;
    double height = 0;
    if ((command != "args" && command != "run") || !integer(argv[4], xResolution) ||
        !integer(argv[5], yResolution) || !bFloat::sfParse(argv[6], width) ||
        !bFloat::sfParse(argv[7], height)) {
        return usage();
    }

    bApp app("Brenvik", "imagemake", "7.0");
    bFile here;
    bpFileInfo::fGetCurrentDir(here);
    const bFile postscript(here, bPathType::eNative, argv[2], bFile::postscript);
    frameImageCall call(postscript, argv[3], argc == 9 ? argv[8] : "", bInt(xResolution),
                        bInt(yResolution), bFloat(width), bFloat(height));
    if (command == "run") {
        std::printf("result %d\n", call.fRun() ? 1 : 0);
        return 0;
    }
    if (!call.aReady()) {
        std::fprintf(stderr, "imagemake: %s\n", call.aMessage().data());
        return 1;
    }
    int position = 0;
    for (const bString& word : call.aVector().aWords()) {
        std::printf("%d\t%s\n", position++, escaped(word.view()).c_str());
    }
    return 0;
}
