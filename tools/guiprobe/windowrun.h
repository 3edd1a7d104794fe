// What the commands that build the program's main window share: their options, the run that
// builds the main window and answers its modal runs, and the texts as a user reads them.
//
// The main window is built as the application object (not shown), then the engine's
// application object, whose display encoding the kit takes. The option store lives under a
// home folder of the command's own (--home DIR; by default a new temporary folder, removed at
// the end), and --option NAME VALUE stores a value of one of the main program's options there
// before the window reads it; the installation root is $ZUVEZIZUDEZ unless --install DIR names
// one. Message boxes are answered OK or Yes (--answer no: No) and printed as
// `message "TEXT"`, the text as shown.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bString.h"
#include "zApp.h"

class WMain;
class frameApp;
struct zModalRun;

namespace guiprobe {

// The options every main-window command takes, before its own.
struct WindowOptions {
    std::string home;
    std::string install;
    bool answerNo = false;
    // Option name and value, in the order given.
    std::vector<std::pair<std::string, std::string>> stored;
    // The command's own arguments.
    std::vector<char*> rest;
};

// False for an option it cannot take: a bad answer, or --option naming no option of the main
// program or giving a value its class cannot hold.
bool fParseWindowOptions(int argc, char** argv, WindowOptions& options);

// Display text as UTF-8, as a user reads it.
std::string fShown(const bString& display);
// File text (the locale's codeset) as UTF-8, as a user reads it.
std::string fShownFile(const bString& file);

// Presses the push button labelled `label` (as shown, without a mnemonic) of the dialog of a
// modal run, as a user does; false when it has none.
bool fPressButton(const zModalRun& run, const char* label);

// The main window and the engine object, with the modal runs answered.
class WindowRun {
  public:
    explicit WindowRun(const WindowOptions& options);
    ~WindowRun();
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    WMain& aMain() { return *main_; }
    // The path the next save dialog is answered with; empty cancels it.
    void fAnswerSaveWith(const std::string& path) { savePath_ = path; }
    // The path the next open dialog is answered with; empty cancels it.
    void fAnswerOpenWith(const std::string& path) { openPath_ = path; }
    // The folder the next folder chooser is answered with; empty cancels it.
    void fAnswerFolderWith(const std::string& path) { folderPath_ = path; }
    // What answers the program's own dialogs; without it they are closed.
    void fAnswerDialogsWith(std::function<int(zModalRun&)> answer) {
        dialogAnswer_ = std::move(answer);
    }

  private:
    int fAnswer(zModalRun& run);
    // Types the path into the dialog's name field and presses OK, as a user does.
    int fAnswerSave(zModalRun& run);

    bool answerNo_;
    std::string home_;
    bool removeHome_ = false;
    std::string savePath_;
    std::string openPath_;
    std::string folderPath_;
    std::function<int(zModalRun&)> dialogAnswer_;
    // The kit before the windows, which it outlives.
    zApp kit_{1, kitArguments_};
    static inline char programName_[] = "guiprobe";
    static inline char* kitArguments_[] = {programName_, nullptr};
    std::unique_ptr<WMain> main_;
    std::unique_ptr<frameApp> engine_;
};

}  // namespace guiprobe
