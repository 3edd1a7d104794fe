// The commands that build the program's main window: its menus and toolbar as the enabling
// leaves them, and the generation log window (windowrun.h builds the main window).
#include <cstdio>
#include <string>
#include <vector>

#include "DConvertLog.h"
#include "WMain.h"
#include "app/bAppInfo.h"
#include "bEscapedText.h"
#include "bzLogPane.h"
#include "commands.h"
#include "tbMainMainTools.h"
#include "windowrun.h"
#include "zMenu.h"

namespace guiprobe {

// Checks its arguments, builds the main window, optionally opens a project in it, then prints the
// menu bar followed by the toolbar. Returns kUsage for a bad command line and 1 when the project
// or the selection cannot be opened.
int fMenus(int argc, char** argv) {
    WindowOptions options;
    if (!fParseWindowOptions(argc, argv, options)) {
        return kUsage;
    }
    const char* project = nullptr;
    const char* select = nullptr;
    const std::vector<char*>& rest = options.rest;
    for (std::size_t at = 0; at < rest.size(); ++at) {
        const std::string word = rest[at];
        // Each option is taken once: a repeated one, or one without a value, falls through to the
        // usage error.
        if (word == "--project" && at + 1 < rest.size() && project == nullptr) {
            project = rest[++at];
        } else if (word == "--select" && at + 1 < rest.size() && select == nullptr) {
            select = rest[++at];
        } else {
            return kUsage;
        }
    }
    // A tree item can be selected only in an open project; the check sits after the loop so that
    // the two options may come in either order.
    if (select != nullptr && project == nullptr) {
        return kUsage;
    }
    WindowRun run(options);
    WMain& main = run.aMain();
    if (project != nullptr && !fOpenProjectForMenus(main, project, select)) {
        return 1;
    }
    // Called after the project is open and before anything is read, so the output shows the state
    // this call leaves behind.
    main.command(nullptr);
    for (const zMenuBarDropDown& dropDown : zMenuBarContents(&main)) {
        std::printf("menu %s\n", bQuotedText(fShown(dropDown.label)).c_str());
        for (const zMenuBarEntry& entry : dropDown.entries) {
            if (entry.separator) {
                std::puts("-");
            } else {
                std::printf("%d %d %s\n", entry.command, entry.enabled ? 1 : 0,
                            bQuotedText(fShown(entry.label)).c_str());
            }
        }
    }
    std::puts("toolbar");
    // The button table gives the order and the command numbers, while the enabled state is asked
    // of the window's own toolbar.
    for (const tbMainMainTools::Button& button : tbMainMainTools::smButtons) {
        std::printf("%d %d\n", button.command,
                    main.aToolbar()->isButtonEnabled(button.command) ? 1 : 0);
    }
    return 0;
}

// Logs one group of lines before the log window opens and another after it, so the output covers
// both what the window picks up on opening and what reaches it while open. The order within each
// group is kept; how --before and --after are mixed on the command line makes no difference.
int fLogWindow(int argc, char** argv) {
    WindowOptions options;
    if (!fParseWindowOptions(argc, argv, options)) {
        return kUsage;
    }
    struct Line {
        int level;
        const char* text;
    };
    std::vector<Line> before;
    std::vector<Line> after;
    const char* save = nullptr;
    const std::vector<char*>& rest = options.rest;
    for (std::size_t at = 0; at < rest.size(); ++at) {
        const std::string word = rest[at];
        if ((word == "--before" || word == "--after") && at + 2 < rest.size()) {
            // The level is a placeholder until fParseInt fills it. The text is only a pointer into
            // the argument strings, which outlive both lists.
            Line line{0, rest[at + 2]};
            if (!fParseInt(rest[at + 1], line.level)) {
                return kUsage;
            }
            (word == "--before" ? before : after).push_back(line);
            // Skips the level and the text; with the loop's own increment, three words are used up
            // per option.
            at += 2;
        } else if (word == "--save" && at + 1 < rest.size() && save == nullptr) {
            save = rest[++at];
        } else {
            return kUsage;
        }
    }

    WindowRun run(options);
    WMain& main = run.aMain();
    for (const Line& line : before) {
        bAppInfo().fLogMsg(bString(line.text), bInt(line.level));
    }
    // Opens the log window, and must stay between the two logging loops, which are told apart only
    // by this point.
    main.sendCommand(580);
    for (const Line& line : after) {
        bAppInfo().fLogMsg(bString(line.text), bInt(line.level));
    }
    DConvertLog* window = main.aLogWindow();
    if (window == nullptr) {
        return 1;
    }
    if (save != nullptr) {
        // The answer is set before the command is sent, because the Save As command asks for its
        // file name while it runs.
        run.fAnswerSaveWith(save);
        window->sendCommand(572);
    }
    // Reads the items the pane shows, not everything logged, so a line the pane filters out is not
    // printed.
    const bzSlistbzLogItem& shown = window->aLogPane()->aShownItems();
    for (std::size_t i = 0; i < shown.entries(); ++i) {
        const auto* item = static_cast<const bzLogItem*>(shown.at(i));
        std::printf("%d\t", item->aLevel().aValue());
        // Written by length and unescaped, so a text holding a line feed spreads over several
        // output lines.
        std::fwrite(item->aText().data(), 1, item->aText().length(), stdout);
        std::putchar('\n');
    }
    return 0;
}

}  // namespace guiprobe
