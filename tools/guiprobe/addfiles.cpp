// The add and arrange commands: a project window opened, the file tree's Add Files or
// Rearrange Files command run from the main window, its dialog worked as a user would, what it
// shows printed, and the project's documents after an accepted dialog.
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "DFileAdd.h"
#include "DFileArrange.h"
#include "WMain.h"
#include "WProject.h"
#include "bEscapedText.h"
#include "commands.h"
#include "framepEnableEngine.h"
#include "project/vdtFileSet.h"
#include "tokens/vdtpEnableModelClasses.h"
#include "windowrun.h"
#include "zEditLine.h"
#include "zListBox.h"
#include "zModal.h"
#include "zRadioController.h"

namespace guiprobe {

namespace {

constexpr int kAddFiles = 583;
constexpr int kRearrangeFiles = 585;

void printList(const zListBox& list) {
    std::string line = "list";
    for (int row = 0; row < list.count(); ++row) {
        line += (row == 0 ? " " : "|") + bQuotedText(fShownFile(list.fileTextAt(row)));
    }
    std::printf("%s\nselected %d\n", line.c_str(), list.selection());
}

void printAdd(const DFileAdd& dialog) {
    std::printf("radio %d\n", dialog.aRadio().checked());
    printList(*dialog.aDocumentList());
    for (const zEditLine* edit : {dialog.aSupportEdit(), dialog.aDocumentEdit()}) {
        std::printf("edit %d %s\n", edit->id(), bQuotedText(fShownFile(edit->fileText())).c_str());
    }
}

void printArrange(const DFileArrange& dialog) {
    printList(*dialog.aDocumentList());
    std::printf("changed %d\n", dialog.aChanged() ? 1 : 0);
}

void printRows(const vdtFileSet& project) {
    for (int row = 1; row < project.Files().aRows(); ++row) {
        const bString& path = project.Files().Data().fAt(row).FileInfo().aAbsPath();
        std::printf("row %d ", row);
        std::fwrite(path.data(), 1, path.length(), stdout);
        std::putchar('\n');
    }
}

// A user's choice of list row `row`; false when there is no such row.
bool chooseRow(zListBox& list, const char* text) {
    int row = 0;
    if (!fParseInt(text, row) || row < 0 || row >= list.count()) {
        return false;
    }
    list.selection(row);
    list.notify(zNotifyEvt::selChange);
    return true;
}

// The actions of one dialog: each word with the number of arguments it takes.
struct ActionWord {
    const char* word;
    std::size_t arguments;
};
const ActionWord kAddWords[] = {{"support", 1}, {"document", 1}, {"row", 1},
                                {"before", 0},  {"after", 0},    {"ok", 0}};
const ActionWord kArrangeWords[] = {{"row", 1}, {"up", 0}, {"down", 0}, {"delete", 0}, {"ok", 0}};

// Works a dialog of type Dialog through the actions, printing what it shows at ok or, without
// one, after the last action (the dialog is then closed). After ok, `accepted` prints what the
// accepted dialog hands its command.
template <class Dialog>
class Actions {
  public:
    using Act = bool (*)(WindowRun& run, Dialog& dialog, const std::string& word,
                         const char* argument);
    using Print = void (*)(const Dialog& dialog);

    struct Script {
        const ActionWord* known;
        std::size_t count;
        Act act;
        Print print;
        Print accepted;
    };

    Actions(WindowRun& run, std::vector<char*> words, const Script& script)
        : run_(run), words_(std::move(words)), script_(script) {}

    int fRun(zModalRun& modal) {
        auto* dialog = dynamic_cast<Dialog*>(modal.window);
        if (dialog == nullptr) {
            return zModalRun::closeRequest;
        }
        for (std::size_t at = 0; at < words_.size(); ++at) {
            const std::string word = words_[at];
            const ActionWord* found = fFind(word);
            if (found == nullptr || at + found->arguments >= words_.size()) {
                failed_ = true;
                return zModalRun::closeRequest;
            }
            if (word == "ok") {
                script_.print(*dialog);
                fPressButton(modal, "OK");
                accepted_ = dialog->completed();
                if (accepted_ && script_.accepted != nullptr) {
                    script_.accepted(*dialog);
                }
                return 0;
            }
            const char* argument = found->arguments == 1 ? words_[++at] : nullptr;
            if (!script_.act(run_, *dialog, word, argument)) {
                failed_ = true;
                return zModalRun::closeRequest;
            }
        }
        script_.print(*dialog);
        return zModalRun::closeRequest;
    }
    bool aFailed() const { return failed_; }
    bool aAccepted() const { return accepted_; }

  private:
    const ActionWord* fFind(const std::string& word) const {
        for (std::size_t i = 0; i < script_.count; ++i) {
            if (word == script_.known[i].word) {
                return &script_.known[i];
            }
        }
        return nullptr;
    }

    WindowRun& run_;
    std::vector<char*> words_;
    Script script_;
    bool failed_ = false;
    bool accepted_ = false;
};

bool actOnAdd(WindowRun& run, DFileAdd& dialog, const std::string& word, const char* argument) {
    if (word == "support" || word == "document") {
        const bool cancel = std::strcmp(argument, "cancel") == 0;
        run.fAnswerOpenWith(cancel ? std::string() : fAbsoluteArgument(argument));
        if (word == "support") {
            dialog.clickedSupportBrowse(nullptr);
        } else {
            dialog.clickedDocumentBrowse(nullptr);
        }
        run.fAnswerOpenWith(std::string());
        return true;
    }
    if (word == "row") {
        return chooseRow(*dialog.aDocumentList(), argument);
    }
    dialog.aPlaceCombo()->selection(word == "before" ? DFileAdd::beforeRow : DFileAdd::afterRow);
    dialog.aPlaceCombo()->notify(zNotifyEvt::selChange);
    return true;
}

void printInsert(const DFileAdd& dialog) {
    if (dialog.fAddsDocuments()) {
        std::printf("insert %d\n", dialog.aInsertRow());
    } else {
        std::printf("insert unused\n");
    }
}

bool actOnArrange(WindowRun&, DFileArrange& dialog, const std::string& word, const char* argument) {
    static const struct {
        const char* word;
        int (DFileArrange::*clicked)(zNotifyEvt*);
    } kButtons[] = {{"up", &DFileArrange::clickedMoveUp},
                    {"down", &DFileArrange::clickedMoveDown},
                    {"delete", &DFileArrange::clickedDelete}};
    if (word == "row") {
        return chooseRow(*dialog.aDocumentList(), argument);
    }
    for (const auto& button : kButtons) {
        if (word == button.word) {
            (dialog.*button.clicked)(nullptr);
        }
    }
    return true;
}

// Opens the project window with the tree item `select` (none when empty) and runs the command
// with its dialog worked by `actions`; the documents of the project are printed after an
// accepted dialog.
template <class Dialog>
int runDialog(WindowRun& run, const char* project, const char* select, int command,
              Actions<Dialog>& actions) {
    WMain& main = run.aMain();
    if (!fOpenProjectForMenus(main, project, *select != '\0' ? select : nullptr)) {
        return 1;
    }
    WProject* window = main.fActiveProject();
    run.fAnswerDialogsWith([&actions](zModalRun& modal) { return actions.fRun(modal); });
    main.sendCommand(command);
    if (actions.aFailed()) {
        return kUsage;
    }
    if (actions.aAccepted() && window != nullptr) {
        printRows(window->aProject());
    }
    return 0;
}

// The window options, then the project and, with `withPath`, the tree item; false for a bad
// command line.
bool parse(int argc, char** argv, bool withPath, WindowOptions& options,
           std::vector<char*>& actions) {
    const std::size_t fixed = withPath ? 2 : 1;
    if (!fParseWindowOptions(argc, argv, options) || options.rest.size() < fixed) {
        return false;
    }
    actions.assign(options.rest.begin() + static_cast<std::ptrdiff_t>(fixed), options.rest.end());
    return true;
}

}  // namespace

int fAdd(int argc, char** argv) {
    WindowOptions options;
    std::vector<char*> words;
    if (!parse(argc, argv, true, options, words)) {
        return kUsage;
    }
    // The engine adds documents (MIF read directly) and scans them for the rebuilt tree.
    vdtpEnableModelClasses();
    framepEnableEngine();
    WindowRun run(options);
    Actions<DFileAdd> actions(run, words,
                              {kAddWords, std::size(kAddWords), actOnAdd, printAdd, printInsert});
    return runDialog(run, options.rest[0], options.rest[1], kAddFiles, actions);
}

int fArrange(int argc, char** argv) {
    WindowOptions options;
    std::vector<char*> words;
    if (!parse(argc, argv, false, options, words)) {
        return kUsage;
    }
    vdtpEnableModelClasses();
    framepEnableEngine();
    WindowRun run(options);
    Actions<DFileArrange> actions(
        run, words, {kArrangeWords, std::size(kArrangeWords), actOnArrange, printArrange, nullptr});
    return runDialog(run, options.rest[0], "", kRearrangeFiles, actions);
}

}  // namespace guiprobe
