// bprobe mif2charset CHARSET TEXT: writes the bytes of the MIF string value TEXT (escapes and
// all) converted to the output charset CHARSET, reading the value as FrameRoman whatever the
// language, without a character map. Exit code 1 when the conversion gives nothing.
#include <cstdio>

#include "bString.h"
#include "bTypedContainers.h"
#include "command.h"
#include "frameApp.h"

namespace {

int runMif2Charset(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bprobe mif2charset CHARSET TEXT\n");
        return 2;
    }
    frameApp app(vdtApp::eMainProgram);
    const bHashbIntbString noMap;
    bString out;
    const bool converted = app.fConvertMIFToCharset(bString(argv[1]), bString(), false, bString(),
                                                    bString("FrameRoman"), bString(argv[0]), noMap,
                                                    true, nullptr, out);
    std::fwrite(out.data(), 1, out.length(), stdout);
    return converted ? 0 : 1;
}

}  // namespace

BPROBE_COMMAND("mif2charset", "CHARSET TEXT  (a MIF string value, read as FrameRoman)",
               runMif2Charset);
