// Modal runs under test. While a modal handler is set, every modal run of the kit (message
// boxes, dialogs and pop-up menus here; file dialogs, the folder chooser and the printer set-up
// where the kit offers them) calls it in place of waiting for the user: it sees what the user
// would see, may act on the window's controls, and ends the run with an answer. The program
// never sets one. A pop-up menu's answer is the command of the item chosen, 0 for none; a
// greyed item or a command the menu lacks counts as none.
//
// A file dialog or the folder chooser shows the handler its folder, pattern and proposed name;
// the handler confirms a path by putting it into `path` and answering `confirm`, as a user who
// types the path and presses OK. A relative path is taken in the dialog's folder. Any other
// answer cancels, and so does a path the dialog could not confirm: for the open dialog one that
// names no existing file, for the save dialog a folder or a name in a missing folder, for the
// folder chooser one that names no existing folder. The handler may instead work the dialog's
// own controls, which it reaches through `toolkitWindow`.
//
// The printer set-up shows the handler the printer's name in `name`; answering `confirm` with a
// `path` prints into that PDF file (a folder or a name in a missing folder cancels).
#pragma once

#include <climits>
#include <functional>
#include <string>

class zWindow;

struct zModalRun {
    enum class Kind { message, dialog, popupMenu, fileOpen, fileSave, folder, printSetup };
    // The answer that ends a run as the window's close button would.
    static constexpr int closeRequest = INT_MIN;
    // The answer that confirms `path` in a file dialog or the folder chooser.
    static constexpr int confirm = 1;

    Kind kind = Kind::message;
    // The dialog being run, or the window a pop-up menu was shown for; null for a message box.
    zWindow* window = nullptr;
    // What the user would read, decoded from display text, as UTF-8.
    std::string caption;
    std::string text;
    // A file dialog's or the folder chooser's folder, the pattern it lists and the proposed
    // name, as shown.
    std::string folder;
    std::string pattern;
    std::string name;
    // The path a file dialog or the folder chooser is answered with, as the user types it.
    std::string path;
    // The message box style.
    unsigned style = 0;
    // The toolkit's window, for test support that acts on it.
    void* toolkitWindow = nullptr;
};

// Called with the run; returns the answer.
using zModalHandler = std::function<int(zModalRun&)>;
