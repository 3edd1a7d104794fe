// guiprobe: shows from the shell what the GUI computes. It runs on the offscreen platform unless
// QT_QPA_PLATFORM names another, under the caller's locale.
//
//   guiprobe geometry W H X Y WIDTH HEIGHT   prints X Y WIDTH HEIGHT as the stored main-window
//                                            geometry is corrected for a W by H screen
//   guiprobe place RX RY RW RH DW DH         prints X Y, the progress dialog's place over a
//                                            main window with that exterior rectangle
//   guiprobe savestart START                 prints "folder F" and "name N", where the save
//                                            dialog started from START opens and the name it
//                                            proposes (N empty for none)
//   guiprobe openstart START                 prints "folder F", the folder the open dialog
//                                            started in START lists
//   guiprobe logsave [--indent N] [--gap N] [--show LEVELS] LEVEL TEXT [LEVEL TEXT]...
//                                            writes the bytes the log pane saves after each
//                                            TEXT is inserted at its LEVEL (with the indent and
//                                            gap, 0 by default) and, with --show, shown through
//                                            one level ("2"), a range ("1-2") or a list ("0,2");
//                                            in TEXT, \n, \r, \t and \\ stand for LF, CR,
//                                            TAB and a backslash
//   guiprobe menus [WINDOW OPTIONS] [--project PROJECT [--select PATH]]
//                                            prints the main window's menu bar with no project
//                                            window (or with one open on PROJECT, the tree
//                                            item PATH selected): `menu "LABEL"` per drop-down,
//                                            then `ID E "TEXT"` per entry (E 1 enabled, 0
//                                            greyed) or `-` for a separator; then `toolbar` and
//                                            `ID E` per button
//   guiprobe tree [WINDOW OPTIONS] [--save] PROJECT [ACTION]...
//                                            loads PROJECT (`load failed` and exit 1 when it
//                                            cannot), opens a project window on it, builds the
//                                            tree without scanning and runs each ACTION:
//                                            select PATH, expand PATH, collapse PATH, rebuild,
//                                            rescan (rebuild with the scan step), print, and
//                                            generate PATH, view PATH, delete PATH (the tree's
//                                            commands on PATH selected; a program they would
//                                            start prints `start` and its arguments, one a
//                                            line, and is not run). With --save a modified
//                                            project is saved back to PROJECT at the end. PATH
//                                            is the item texts from the top level joined by
//                                            "/". A print at the end is implied. print writes
//                                            one line per item in tree order: two blanks per
//                                            depth, `*` for the selected item, then `TYPE
//                                            NORMAL/SELECTED STATE TEXT`, STATE `+` expanded,
//                                            `-` collapsed, `.` without children
//   guiprobe options [WINDOW OPTIONS] PROJECT [ACTION]...
//                                            loads PROJECT, opens a project window on it and
//                                            runs each ACTION on its option pane: images TEXT
//                                            and support TEXT (typed into the field, then the
//                                            focus leaves it), browse-output DIR and
//                                            browse-temp DIR (the folder chooser answered OK
//                                            with DIR, relative in the working folder),
//                                            toggle ID (the check box clicked; a greyed one
//                                            takes no click), lineending ENTRY (the entry
//                                            chosen; one the combo lacks chooses none) and
//                                            encoding INDEX (the row chosen); then prints one
//                                            line per control in the order made: `group
//                                            LABEL`, `edit LABEL = TEXT`, `check ID LABEL =
//                                            0|1` (` disabled` when greyed), `combo ID =
//                                            INDEX: ENTRY|...` (INDEX -1 for none), `button
//                                            ID LABEL` and `text TEXT`, labels without their
//                                            "&"; then `modified 0|1`
//   guiprobe properties [WINDOW OPTIONS] [--save] PROJECT PATH [ACTION]...
//                                            opens a project window on PROJECT, selects the
//                                            tree item PATH and runs the Properties command
//                                            (its scans included: a failure prints `message
//                                            "TEXT"` and no dialog opens); prints `tabs
//                                            LABEL|...`, runs each ACTION on the dialog (page
//                                            NAME, tab ID, select FIRST LAST, choose ENTRY,
//                                            global, ok, cancel) and prints the page shown:
//                                            on Mappings `category N`, `row "NAME" "TEXT"` per
//                                            row, `combo ENTRY|...` and `global 0|1
//                                            [disabled]`; on General `general "NAME" "TYPE"
//                                            "SIZE" "TIME"`; after ok or cancel `changed 0|1`
//                                            and `modified 0|1`. --save writes the project
//                                            back after ok
//   guiprobe logwindow [WINDOW OPTIONS] [--before LEVEL TEXT]... [--after LEVEL TEXT]...
//                      [--save FILE]             logs the --before texts, opens the generation
//                                            log window, logs the --after texts, with --save
//                                            runs its Save As answered FILE, and prints each
//                                            shown line as LEVEL, a tab and the text
//   guiprobe launcher [WINDOW OPTIONS] [ACTION]...
//                                            builds the project launcher, runs each ACTION
//                                            (template INDEX: combo row chosen; recent ROW:
//                                            list row chosen; double ROW: list row double
//                                            clicked; browse FILE: Browse answered with FILE,
//                                            relative in the working folder) and prints
//                                            `radio 228|229`, `template INDEX "TEXT"` per combo
//                                            row, `description "TEXT"`, `recent ROW "TEXT"` per
//                                            list row (`*` before a selected row), `accepted
//                                            0|1`, `browse-for-file 0|1`, `chosen PATH`, then
//                                            `templatedef TEXT` and `recentlyset PATH` per entry
//                                            as the options hold them
//   guiprobe wizard [WINDOW OPTIONS] TEMPLATE [ACTION]...
//                                            loads TEMPLATE as New does (`load failed` and
//                                            exit 1 when it cannot), builds the new-project
//                                            wizard over it and runs each ACTION: name TEXT and
//                                            location DIR (typed into page 1), document FILE or
//                                            document cancel (page 2's Browse answered),
//                                            elements (page 2's check box clicked), tab
//                                            Paragraph|Character, map FIRST LAST ENTRY (page
//                                            3's rows selected, combo entry chosen), next and
//                                            back (each printing `page ID`), later (page 4's
//                                            second radio button), finish, cancel. Then prints
//                                            `finished 0` or `finished 1 convert 0|1`, `row N
//                                            PATH` per document row, `file PATH` (the project
//                                            file) and, on page 553, `map "NAME" "MAPPING"` per
//                                            table row. The project is not saved; documents are
//                                            added and scanned through the engine, MIF read
//                                            directly
//   guiprobe session [WINDOW OPTIONS] [ACTION]...
//                                            runs the main window's file commands in order,
//                                            answering their dialogs from the script: open
//                                            FILE (Open, its dialog answered with FILE, also
//                                            one that does not exist), locate FILE and locate
//                                            cancel (answers queued for the missing-document
//                                            dialogs of the next open or new), new TEMPLATE
//                                            NAME LOCATION [generate] (New: the launcher's
//                                            Browse answered with TEMPLATE, or its own row
//                                            when TEMPLATE is empty; the wizard given NAME and
//                                            LOCATION, page 2's Browse answered with a
//                                            queued locate answer (no documents without
//                                            one), convert now only with generate), modify (the
//                                            active project marked modified), save, saveas FILE,
//                                            close yes|no|cancel (Close, its question answered so),
//                                            add FILE (handed over as the Add Files dialog
//                                            hands a support file) and print: `window
//                                            "CAPTION"` per project window in opening order,
//                                            `row N PATH` per document under it, then `recent
//                                            PATH` per entry of the stored recent list
//   guiprobe preferences [WINDOW OPTIONS] [ACTION]...
//                                            runs the Preferences command and works its dialog
//                                            through each ACTION: check ID (a radio button or
//                                            check box clicked; a greyed one takes no click),
//                                            edit ID TEXT (typed into edit 197 or 201), browse
//                                            ID DIR (the Browse button beside edit ID, the
//                                            folder chooser answered with DIR, relative in the
//                                            working folder; a missing folder cancels), ok,
//                                            cancel; prints `viewer ID` and `click ID` (the
//                                            checked radio of each group, 0 for none), `check
//                                            198 0|1`, `check 199 0|1`, `edit 197 "TEXT"`,
//                                            `edit 201 "TEXT"`, then after ok or cancel the six
//                                            options as `NAME VALUE`, each VALUE as `optstore
//                                            get` prints it (the values are in memory: the
//                                            program writes its store at exit)
//   guiprobe add [WINDOW OPTIONS] PROJECT PATH [ACTION]...
//                                            opens a project window on PROJECT with the tree
//                                            item PATH selected (none when PATH is empty), runs
//                                            Add Files and works its dialog through each ACTION:
//                                            support FILE|cancel and document FILE|cancel (the
//                                            Browse button, the open dialog answered), row N
//                                            (the list row chosen), before, after (the place
//                                            chosen), ok; prints `radio 235|238`, `list
//                                            "NAME"|...`, `selected N`, `edit 236 "TEXT"`,
//                                            `edit 239 "TEXT"`, and after ok `insert N` (or
//                                            `insert unused` with 235 checked) and, once the
//                                            command has added the files, `row N PATH` per
//                                            document row of the project
//   guiprobe arrange [WINDOW OPTIONS] PROJECT [ACTION]...
//                                            runs Rearrange Files on a project window on
//                                            PROJECT and works its dialog through each ACTION:
//                                            row N (the list row chosen), up, down, delete, ok;
//                                            prints `list "NAME"|...`, `selected N`, `changed
//                                            0|1`, and after ok `row N PATH` per document row
//                                            of the project (rearranged only when changed)
//
//   guiprobe caption [WINDOW OPTIONS] ID     prints the caption of dialog ID of the table in
//                                            force as the window's title shows it, in UTF-8;
//                                            `null` and exit 1 for a dialog the table lacks
//   guiprobe module                          prints `module PATH`, the language module in
//                                            force, or `module none`
//   guiprobe codecs                          prints `display NAME` and `files NAME`, the
//                                            kit's display and file-name encodings as the C
//                                            library names them
//
// Before the command: --home DIR (the option store's home; by default a temporary folder,
// removed at the end), --install DIR (the installation root in place of $ZUVEZIZUDEZ) and
// --lang TEXT (stored as the interface language, then the language module chosen and bound
// and the display encoding set as the program's start-up does). The window commands keep
// their store in the same home.
//
// WINDOW OPTIONS: --home DIR (the option store's home; by default a temporary folder, removed
// at the end), --install DIR (the installation root in place of $ZUVEZIZUDEZ), --answer yes|no
// (how Yes/No boxes are answered; yes by default), --option NAME VALUE (stores VALUE as the
// main program's option NAME before the window reads it: a number, a text, or a path taken in
// the working folder; each VALUE of a list of files is one entry). Message boxes print
// `message "TEXT"`. Quoted texts are written as the tools write texts on one line
// (bEscapedText.h), texts as shown, in UTF-8.
//
// START is taken in the working folder when relative; F is absolute. Paths are printed as their
// bytes.
//
// Exit status 0 on success, 1 when the output cannot be written, 2 with a usage line for a bad
// command.
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "commands.h"

namespace guiprobe {

bool fParseInt(const char* text, int& out) {
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

}  // namespace guiprobe

namespace {

struct Command {
    const char* name;
    const char* usage;
    int (*run)(int argc, char** argv);
    // Takes the window options, so a home given before the command reaches it.
    bool windowOptions = false;
};

const Command kCommands[] = {
    {"geometry", "W H X Y WIDTH HEIGHT", guiprobe::fGeometry},
    {"place", "RX RY RW RH DW DH", guiprobe::fPlace},
    {"savestart", "START", guiprobe::fSaveStart},
    {"openstart", "START", guiprobe::fOpenStart},
    {"logsave", "[--indent N] [--gap N] [--show LEVELS] LEVEL TEXT [LEVEL TEXT]...",
     guiprobe::fLogSave},
    {"menus",
     "[--home DIR] [--install DIR] [--answer yes|no] [--option NAME VALUE]... "
     "[--project PROJECT [--select PATH]]",
     guiprobe::fMenus, true},
    {"tree",
     "[--home DIR] [--install DIR] [--answer yes|no] [--option NAME VALUE]... [--save] PROJECT "
     "[select PATH | expand PATH | collapse PATH | generate PATH | view PATH | delete PATH | "
     "rebuild | rescan | print]...",
     guiprobe::fTree, true},
    {"options",
     "[--home DIR] [--install DIR] [--answer yes|no] [--option NAME VALUE]... PROJECT "
     "[images TEXT | support TEXT | browse-output DIR | browse-temp DIR | toggle ID | "
     "lineending ENTRY | encoding INDEX]...",
     guiprobe::fOptions, true},
    {"properties",
     "[--home DIR] [--install DIR] [--answer yes|no] [--option NAME VALUE]... [--save] "
     "PROJECT PATH [page NAME | tab ID | select FIRST LAST | choose ENTRY | global | ok | "
     "cancel]...",
     guiprobe::fProperties, true},
    {"logwindow",
     "[--home DIR] [--install DIR] [--answer yes|no] [--option NAME VALUE]... "
     "[--before LEVEL TEXT]... "
     "[--after LEVEL TEXT]... [--save FILE]",
     guiprobe::fLogWindow, true},
    {"launcher",
     "[--home DIR] [--install DIR] [--answer yes|no] [--option NAME VALUE]... "
     "[template INDEX | recent ROW | double ROW | browse FILE]...",
     guiprobe::fLauncher, true},
    {"wizard",
     "[--home DIR] [--install DIR] [--answer yes|no] [--option NAME VALUE]... TEMPLATE "
     "[name TEXT | location DIR | document FILE|cancel | elements | tab Paragraph|Character | "
     "map FIRST LAST ENTRY | next | back | later | finish | cancel]...",
     guiprobe::fWizard, true},
    {"string", "[--home DIR] [--install DIR] ID...", guiprobe::fString, true},
    {"caption", "[--home DIR] [--install DIR] ID", guiprobe::fCaption, true},
    {"module", "", guiprobe::fModule},
    {"codecs", "", guiprobe::fCodecs},
    {"session",
     "[--home DIR] [--install DIR] [--answer yes|no] [--option NAME VALUE]... "
     "[open FILE | locate FILE|cancel | new TEMPLATE NAME LOCATION [generate] | modify | save | "
     "saveas FILE | close yes|no|cancel | add FILE | print]...",
     guiprobe::fSession, true},
    {"preferences",
     "[--home DIR] [--install DIR] [--answer yes|no] [--option NAME VALUE]... "
     "[check ID | edit ID TEXT | browse ID DIR | ok | cancel]...",
     guiprobe::fPreferences, true},
    {"add",
     "[--home DIR] [--install DIR] [--answer yes|no] [--option NAME VALUE]... PROJECT PATH "
     "[support FILE|cancel | document FILE|cancel | row N | before | after | ok]...",
     guiprobe::fAdd, true},
    {"arrange",
     "[--home DIR] [--install DIR] [--answer yes|no] [--option NAME VALUE]... PROJECT "
     "[row N | up | down | delete | ok]...",
     guiprobe::fArrange, true},
};

int usage() {
    for (const Command& command : kCommands) {
        std::fprintf(stderr, "usage: guiprobe [--home DIR] [--install DIR] [--lang TEXT] %s %s\n",
                     command.name, command.usage);
    }
    return guiprobe::kUsage;
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    guiprobe::ProbeSetup setup;
    const int first = 1 + setup.fParse(argc - 1, argv + 1);
    if (first >= argc) {
        return usage();
    }
    for (const Command& command : kCommands) {
        if (std::strcmp(argv[first], command.name) != 0) {
            continue;
        }
        if (!setup.fApply()) {
            return 1;
        }
        std::vector<char*> arguments;
        std::string homeOption = "--home";
        std::string home = setup.aHome();
        if (command.windowOptions && !home.empty()) {
            arguments.push_back(homeOption.data());
            arguments.push_back(home.data());
        }
        arguments.insert(arguments.end(), argv + first + 1, argv + argc);
        arguments.push_back(nullptr);
        const int status = command.run(static_cast<int>(arguments.size()) - 1, arguments.data());
        if (status == guiprobe::kUsage) {
            std::fprintf(stderr, "usage: guiprobe %s %s\n", command.name, command.usage);
            return status;
        }
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            return 1;
        }
        return status;
    }
    return usage();
}
