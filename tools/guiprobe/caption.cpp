// caption: the caption of one dialog record as the user reads it in the window's title, from
// the table in force (the built-in English table, or the language module that --lang chose and
// bound). run.sh waits for the project launcher by this title in the user's language.
#include <cstdio>

#include "commands.h"
#include "windowrun.h"
#include "zDialogRecord.h"

namespace guiprobe {

int fCaption(int argc, char** argv) {
    WindowOptions options;
    int id = 0;
    if (!fParseWindowOptions(argc, argv, options) || options.rest.size() != 1 ||
        !fParseInt(options.rest[0], id) || id < 0) {
        return kUsage;
    }
    // The display codec is the one start-up chose; the window run sets it up as string does.
    WindowRun run(options);
    ziDialogTemplate dialog;
    if (!ziReadDialog(zResId(id), dialog)) {
        std::puts("null");
        return 1;
    }
    std::printf("%s\n", fShown(dialog.title).c_str());
    return 0;
}

}  // namespace guiprobe
