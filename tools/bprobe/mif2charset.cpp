// bprobe mif2charset [--mif8] CHARSET TEXT: writes the bytes of the MIF string value TEXT
// (escapes and all) converted to the output charset CHARSET, without a font or a character
// map. The value is read as FrameRoman whatever the language, or with --mif8 as the text of a
// MIF file of version 8 or later (UTF-8, escapes FrameRoman). Exit code 1 when the conversion
// gives nothing.
#include <cstdio>

#include "bString.h"
#include "bTypedContainers.h"
#include "command.h"
#include "frameApp.h"

namespace {

int runMif2Charset(int argc, char** argv) {
    const bool mif8 = bprobe::fTakeOption("--mif8", argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bprobe mif2charset [--mif8] CHARSET TEXT\n");
        return 2;
    }
    frameApp app(vdtApp::eMainProgram);
    const bHashbIntbString noMap;
    bString out;
    const bool converted =
        mif8 ? app.fConvertMIF8ToCharset(bString(argv[1]), bString(), bString(argv[0]), noMap, true,
                                         nullptr, out)
             : app.fConvertMIFToCharset(bString(argv[1]), bString(), false, bString(),
                                        bString("FrameRoman"), bString(argv[0]), noMap, true,
                                        nullptr, out);
    std::fwrite(out.data(), 1, out.length(), stdout);
    return converted ? 0 : 1;
}

}  // namespace

BPROBE_COMMAND("mif2charset",
               "[--mif8] CHARSET TEXT  (a MIF string value, read as FrameRoman or as MIF 8 text)",
               runMif2Charset);
