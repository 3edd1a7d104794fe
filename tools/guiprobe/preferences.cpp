// The preferences command: the Preferences command of the main window run, its dialog worked
// as a user would, what it shows printed, and the options it leaves.
#include <cstdio>
#include <string>
#include <vector>

#include "DPreferences.h"
#include "WMain.h"
#include "bEscapedText.h"
#include "bInt.h"
#include "commands.h"
#include "files/bFile.h"
#include "windowrun.h"
#include "zButton.h"
#include "zEditLine.h"
#include "zModal.h"
#include "zRadioController.h"

namespace guiprobe {

namespace {

// Sends the Preferences command to the main window and works the dialog it raises from the words
// left after the window options. The dialog answer is installed before the command is sent,
// because the script runs inside that answer while the dialog is open. Actions walks the words,
// changes the controls and keeps two flags, which fPreferences reads once the command has
// returned. A failed action becomes the usage code, and the stored options are printed only when
// the script reached ok or cancel.
constexpr int kPreferences = 574;

// The Browse button beside each folder edit.
struct Browse {
    int edit;
    int (DPreferences::*clicked)(zNotifyEvt*);
};
// Pairs a folder edit's id with the handler its Browse button runs. fAct searches it by edit id,
// so a folder edit without a row here cannot be browsed.
const Browse kBrowse[] = {
    {DPreferences::projectDirEdit, &DPreferences::clickedBrowseProjectDir},
    {DPreferences::templateDirEdit, &DPreferences::clickedBrowseTemplateDir},
};

void printDialog(const DPreferences& dialog) {
    std::printf("viewer %d\nclick %d\n", dialog.aViewRadio().checked(),
                dialog.aClickRadio().checked());
    for (int id : {DPreferences::launcherCheck, DPreferences::removeTempsCheck}) {
        // A control that is absent or is not a check box prints as 0, the same as an unticked box.
        const auto* box = dynamic_cast<const zCheckBox*>(dialog.aControl(id));
        std::printf("check %d %d\n", id, box != nullptr ? box->check() : 0);
    }
    for (int id : {DPreferences::projectDirEdit, DPreferences::templateDirEdit}) {
        std::printf("edit %d %s\n", id,
                    bQuotedText(fShownFile(dialog.aControl(id)->fileText())).c_str());
    }
}

// "NAME VALUE" as optstore get gives the value: an integer in decimal, a folder as its
// absolute path.
void printOptions(WMain& main) {
    for (const char* name : {"defaultviewer", "ondoubleclick", "autolauncher", "removetemps"}) {
        bInt value;
        main.fGetOption(name, value);
        std::printf("%s %d\n", name, value.aValue());
    }
    for (const char* name : {"projectdir", "templatedir"}) {
        bFile folder;
        main.fGetOption(name, folder);
        std::printf("%s ", name);
        // Written by length, so the path's bytes go out as they are and need no terminator.
        std::fwrite(folder.aAbsPath().data(), 1, folder.aAbsPath().length(), stdout);
        std::putchar('\n');
    }
}

// A click on a radio button or check box; a greyed one takes none.
bool clickControl(DPreferences& dialog, int id) {
    zControl* control = dialog.aControl(id);
    if (control == nullptr) {
        return false;
    }
    // Greyed counts as handled: the script goes on with nothing changed, while an unknown id fails
    // it.
    if (!control->isEnabled()) {
        return true;
    }
    // A radio button is only turned on, while a check box flips: 0 becomes ticked, any other state
    // becomes unticked.
    if (auto* radio = dynamic_cast<zRadioButton*>(control)) {
        radio->check(true);
    } else if (auto* box = dynamic_cast<zCheckBox*>(control)) {
        box->check(box->check() == 0);
    } else {
        return false;
    }
    // Sent after the state is set, so that a handler reading the control finds the new value.
    control->notify(zNotifyEvt::clicked);
    return true;
}

// Works the dialog through the actions; stops at ok or cancel, which end it.
class Actions {
  public:
    // Keeps a reference to the run and the bare word pointers, so both the run and the words' text
    // must outlive this object.
    Actions(WindowRun& run, std::vector<char*> words) : run_(run), words_(std::move(words)) {}

    // Returns 0 once it has pressed OK or Cancel itself; a foreign dialog, a failed action or the
    // end of the words asks for the dialog to be closed instead. Words after ok or cancel are not
    // read.
    int fRun(zModalRun& modal) {
        auto* dialog = dynamic_cast<DPreferences*>(modal.window);
        if (dialog == nullptr) {
            return zModalRun::closeRequest;
        }
        for (std::size_t at = 0; at < words_.size(); ++at) {
            const std::string action = words_[at];
            if (action == "ok" || action == "cancel") {
                // Printed before the press, while the dialog still shows what the actions left.
                printDialog(*dialog);
                ended_ = true;
                fPressButton(modal, action == "ok" ? "OK" : "Cancel");
                return 0;
            }
            if (!fAct(*dialog, action, at)) {
                failed_ = true;
                return zModalRun::closeRequest;
            }
        }
        // The words ran out without ok or cancel: the dialog is printed, but ended_ stays false
        // and no options follow.
        printDialog(*dialog);
        return zModalRun::closeRequest;
    }
    bool aFailed() const { return failed_; }
    bool aEnded() const { return ended_; }

  private:
    bool fAct(DPreferences& dialog, const std::string& action, std::size_t& at) {
        // The number of words the action takes; 0 marks an unknown action and is refused below.
        const std::size_t arguments = action == "check"                        ? 1
                                      : action == "edit" || action == "browse" ? 2
                                                                               : 0;
        int id = 0;
        if (arguments == 0 || at + arguments >= words_.size() || !fParseInt(words_[at + 1], id)) {
            return false;
        }
        const char* value = arguments == 2 ? words_[at + 2] : nullptr;
        // Leaves `at` on the last argument, and the loop in fRun steps past it: "edit 12 dir ok"
        // moves it from 0 to 2, then to 3 for ok.
        at += arguments;
        if (action == "check") {
            return clickControl(dialog, id);
        }
        if (action == "edit") {
            zControl* edit = dialog.aControl(id);
            if (dynamic_cast<zEditLine*>(edit) == nullptr) {
                return false;
            }
            // Typed in the user's locale: its bytes are file text.
            edit->setFileText(bString(value));
            return true;
        }
        for (const Browse& browse : kBrowse) {
            if (browse.edit == id) {
                // The answer must be in place before the handler asks for a folder. It is replaced
                // afterwards, so a later browse does not get this path.
                run_.fAnswerFolderWith(fAbsoluteArgument(value));
                (dialog.*browse.clicked)(nullptr);
                run_.fAnswerFolderWith(std::string());
                return true;
            }
        }
        return false;
    }

    WindowRun& run_;
    std::vector<char*> words_;
    bool failed_ = false;
    bool ended_ = false;
};

}  // namespace

int fPreferences(int argc, char** argv) {
    WindowOptions options;
    if (!fParseWindowOptions(argc, argv, options)) {
        return kUsage;
    }
    WindowRun run(options);
    Actions actions(run, options.rest);
    // The lambda holds a reference to `actions`, which therefore has to live until the command
    // returns.
    run.fAnswerDialogsWith([&actions](zModalRun& modal) { return actions.fRun(modal); });
    run.aMain().sendCommand(kPreferences);
    if (actions.aFailed()) {
        return kUsage;
    }
    if (actions.aEnded()) {
        printOptions(run.aMain());
    }
    return 0;
}

}  // namespace guiprobe
