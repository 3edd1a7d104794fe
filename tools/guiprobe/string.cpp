// string: the text of one string resource as the user sees it, from the table in force (the
// built-in English table, or the language module that --lang chose and bound).
#include <cstdio>

#include "WMain.h"
#include "bEscapedText.h"
#include "commands.h"
#include "windowrun.h"

namespace guiprobe {

int fString(int argc, char** argv) {
    WindowOptions options;
    int id = 0;
    if (!fParseWindowOptions(argc, argv, options) || options.rest.size() != 1 ||
        !fParseInt(options.rest[0], id) || id < 0) {
        return kUsage;
    }
    // Through the main window's application object, as the program's windows and messages
    // fetch their texts, then decoded with the display codec that start-up chose.
    WindowRun run(options);
    const bString& text = run.aMain().fLoadString(static_cast<unsigned>(id));
    std::printf("string %s\n", bQuotedText(fShown(text)).c_str());
    return 0;
}

}  // namespace guiprobe
