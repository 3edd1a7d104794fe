// string and caption: the texts of string resources (one line each), and the caption of one dialog
// record, as the user sees them, from the table in force (the built-in English table, or the
// language module that --lang chose and bound). run.sh waits for the project launcher by its
// caption in the user's language.
#include <cstdio>
#include <vector>

#include "WMain.h"
#include "bEscapedText.h"
#include "commands.h"
#include "windowrun.h"
#include "zDialogRecord.h"

namespace guiprobe {

namespace {

// The window options, then one resource id.
bool parseId(int argc, char** argv, WindowOptions& options, int& id) {
    return fParseWindowOptions(argc, argv, options) && options.rest.size() == 1 &&
           fParseInt(options.rest[0], id) && id >= 0;
}

}  // namespace

int fString(int argc, char** argv) {
    WindowOptions options;
    if (!fParseWindowOptions(argc, argv, options) || options.rest.empty()) {
        return kUsage;
    }
    std::vector<int> ids;
    for (const char* word : options.rest) {
        int id = 0;
        if (!fParseInt(word, id) || id < 0) {
            return kUsage;
        }
        ids.push_back(id);
    }
    // Through the main window's application object, as the program's windows and messages
    // fetch their texts, then decoded with the display codec that start-up chose.
    WindowRun run(options);
    for (const int id : ids) {
        const bString& text = run.aMain().fLoadString(static_cast<unsigned>(id));
        std::printf("string %s\n", bQuotedText(fShown(text)).c_str());
    }
    return 0;
}

int fCaption(int argc, char** argv) {
    WindowOptions options;
    int id = 0;
    if (!parseId(argc, argv, options, id)) {
        return kUsage;
    }
    // The window run sets up the display codec the program's windows decode their titles with.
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
