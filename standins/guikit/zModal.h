// Modal runs under test. While a modal handler is set, every modal run of the kit (message
// boxes, dialogs and pop-up menus here; file dialogs, the folder chooser and the printer set-up
// where the kit offers them) calls it in place of waiting for the user: it sees what the user
// would see, may act on the window's controls, and ends the run with an answer. The program
// never sets one. A pop-up menu's answer is the command of the item chosen, 0 for none; a
// greyed item or a command the menu lacks counts as none.
#pragma once

#include <climits>
#include <functional>
#include <string>

class zWindow;

struct zModalRun {
    enum class Kind { message, dialog, popupMenu };
    // The answer that ends a run as the window's close button would.
    static constexpr int closeRequest = INT_MIN;

    Kind kind = Kind::message;
    // The dialog being run, or the window a pop-up menu was shown for; null for a message box.
    zWindow* window = nullptr;
    // What the user would read, decoded from display text, as UTF-8.
    std::string caption;
    std::string text;
    // The message box style.
    unsigned style = 0;
    // The toolkit's window, for test support that acts on it.
    void* toolkitWindow = nullptr;
};

// Called with the run; returns the answer.
using zModalHandler = std::function<int(zModalRun&)>;
