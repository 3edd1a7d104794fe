// The launcher command: the project launcher as New shows it, after the user's actions, with
// what its caller would read.
#include <cstdio>
#include <string>
#include <vector>

#include "DProjectLauncher.h"
#include "WMain.h"
#include "bEscapedText.h"
#include "commands.h"
#include "files/bcFileNames.h"
#include "windowrun.h"
#include "zEditLine.h"
#include "zListBox.h"

namespace guiprobe {

// Defined outside the unnamed namespace because commands.h declares it and the Add Files command
// calls it too.
std::string fAbsoluteArgument(const std::string& text) {
    bFile here;
    bcGetCurrentDir(here);
    const bFile file(here, bPathType::eNative, bString(text.c_str()), bString());
    // The text is copied into a string before `file` goes out of scope, so the result does not
    // depend on that local.
    return std::string(file.aAbsPath().view());
}

namespace {

enum class ActionKind { chooseTemplate, chooseRecent, doubleClick, browse };

struct Action {
    ActionKind kind;
    // Read for every kind but browse, which uses `file` instead and leaves this at 0.
    int row = 0;
    std::string file;
};

struct LauncherActionWord {
    const char* word;
    ActionKind kind;
};

const LauncherActionWord kActionWords[] = {
    {"template", ActionKind::chooseTemplate},
    {"recent", ActionKind::chooseRecent},
    {"double", ActionKind::doubleClick},
    {"browse", ActionKind::browse},
};

// Reads the words in pairs, an action word and its argument: `recent 2 browse a.fm` gives two
// actions. An empty script is valid and gives none. On false, `actions` may already hold the pairs
// before the bad one, so the caller must drop it.
bool fParseActions(const std::vector<char*>& words, std::vector<Action>& actions) {
    for (std::size_t at = 0; at < words.size(); at += 2) {
        const LauncherActionWord* found = nullptr;
        for (const LauncherActionWord& candidate : kActionWords) {
            // The string makes this a comparison of text; two `const char*` would compare as
            // addresses.
            if (std::string(words[at]) == candidate.word) {
                found = &candidate;
            }
        }
        // An unknown word fails, and so does a last word without its argument: with three words,
        // `at` is 2 and `at + 1` is past the end.
        if (found == nullptr || at + 1 >= words.size()) {
            return false;
        }
        Action action{found->kind, 0, std::string()};
        if (action.kind == ActionKind::browse) {
            action.file = words[at + 1];
        } else if (!fParseInt(words[at + 1], action.row)) {
            return false;
        }
        actions.push_back(action);
    }
    return true;
}

// A user's choice of `row`: the kit selects it and notifies; false when there is no such row.
bool fChoose(zListControl* list, int row) {
    if (row < 0 || row >= list->count()) {
        return false;
    }
    list->selection(row);
    list->notify(zNotifyEvt::selChange);
    return true;
}

// False only when a chosen row does not exist; browse gives true whatever the dialog did with the
// file.
bool fRun(WindowRun& run, DProjectLauncher& launcher, const Action& action) {
    switch (action.kind) {
        case ActionKind::chooseTemplate:
            return fChoose(launcher.aTemplateCombo(), action.row);
        case ActionKind::chooseRecent:
            return fChoose(launcher.aRecentList(), action.row);
        case ActionKind::doubleClick:
            // The row is selected and its change notified before the double click, so the
            // double-click handler finds it as the current selection.
            if (!fChoose(launcher.aRecentList(), action.row)) {
                return false;
            }
            launcher.aRecentList()->notify(zNotifyEvt::doubleClick);
            return true;
        case ActionKind::browse:
            // The answer has to be in place before the click, whose handler is called directly on
            // the next line.
            run.fAnswerOpenWith(fAbsoluteArgument(action.file));
            launcher.clickedBrowse(nullptr);
            return true;
    }
    // Every kind returns inside the switch; this only gives the function a value on the path after
    // it.
    return false;
}

// "KEY " and the bytes of `value`, then a line feed.
void fPrintLauncherField(const char* key, const bString& value) {
    std::printf("%s ", key);
    // Written by length, so the bytes go out unconverted and a zero byte would not cut the value
    // short.
    std::fwrite(value.data(), 1, value.length(), stdout);
    std::putchar('\n');
}

// Rows from `firstFileRow` on are read and shown as file names, those before it as plain text; 0
// makes all of them file names. The selected row is marked with a leading `*`, as in `*recent 3
// "..."`.
void fPrintRows(const char* key, const zListControl& list, int firstFileRow) {
    for (int row = 0; row < list.count(); ++row) {
        const std::string shown =
            row >= firstFileRow ? fShownFile(list.fileTextAt(row)) : fShown(list.textAt(row));
        std::printf("%s%s %d %s\n", list.selection() == row ? "*" : "", key, row,
                    bQuotedText(shown).c_str());
    }
}

void fPrintLauncher(WMain& main, DProjectLauncher& launcher) {
    std::printf("radio %d\n", launcher.aCheckedRadio());
    fPrintRows("template", *launcher.aTemplateCombo(), 0);
    std::printf("description %s\n",
                bQuotedText(fShown(launcher.aDescriptionBox()->text())).c_str());
    // The recent projects are the list's last rows, below the rows of the string list.
    const zListBox& list = *launcher.aRecentList();
    // With 5 rows and 2 recent projects the first file row is 3, so rows 0 to 2 print as text and
    // rows 3 and 4 as file names.
    fPrintRows("recent", list,
               list.count() - static_cast<int>(launcher.aRecentProjects().entries()));
    std::printf("accepted %d\n", launcher.completed() ? 1 : 0);
    std::printf("browse-for-file %d\n", launcher.fBrowseForFile() ? 1 : 0);
    fPrintLauncherField("chosen", launcher.fTemplateOrFilename().aAbsPath());

    bString templateDef;
    main.fGetOption("templatedef", templateDef);
    fPrintLauncherField("templatedef", templateDef);
    bSlistbFile recent;
    main.fGetOption("recentlyset", recent);
    for (std::size_t i = 0; i < recent.entries(); ++i) {
        fPrintLauncherField("recentlyset", recent.fFileAt(i).aAbsPath());
    }
}

}  // namespace

// The whole script is parsed before the window run starts, so a bad word ends in the usage code
// with no action done. The launcher is declared after `run` and so is destroyed first, while the
// main window it was given still exists.
int fLauncher(int argc, char** argv) {
    WindowOptions options;
    std::vector<Action> actions;
    if (!fParseWindowOptions(argc, argv, options) || !fParseActions(options.rest, actions)) {
        return kUsage;
    }
    WindowRun run(options);
    WMain& main = run.aMain();
    DProjectLauncher launcher(&main, zResId(DProjectLauncher::dialogId));
    for (const Action& action : actions) {
        if (!fRun(run, launcher, action)) {
            // Only the row actions can fail, so `row` is the number the user typed. The remaining
            // actions are skipped and no launcher state is printed.
            std::fprintf(stderr, "guiprobe: the launcher has no row %d there\n", action.row);
            return 1;
        }
    }
    fPrintLauncher(main, launcher);
    return 0;
}

}  // namespace guiprobe
