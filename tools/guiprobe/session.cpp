// The session command: the main window's file commands run in order, their dialogs answered
// from the script as a user would answer them, then the project windows and the stored recent
// list. Documents are scanned and generated through the engine, MIF read directly.
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "DProjectLauncher.h"
#include "DProjectWizard.h"
#include "DProjectWizardPage1.h"
#include "DProjectWizardPage2.h"
#include "DProjectWizardPage4.h"
#include "FileTreeCtrl.h"
#include "WMain.h"
#include "WMainOptions.h"
#include "WProject.h"
#include "app/bApp.h"
#include "bEscapedText.h"
#include "commands.h"
#include "files/bSlistbFile.h"
#include "framepEnableEngine.h"
#include "project/vdtFileSet.h"
#include "tokens/vdtpEnableModelClasses.h"
#include "windowrun.h"
#include "zEditLine.h"
#include "zMessage.h"
#include "zModal.h"
#include "zRadioController.h"

namespace guiprobe {

namespace {

constexpr int kNew = 568;
constexpr int kOpen = 569;
constexpr int kClose = 570;
constexpr int kSave = 571;
constexpr int kSaveAs = 572;

// What New's dialogs are answered with.
struct NewProject {
    // Browsed to in the launcher; empty takes the row the launcher chose itself.
    std::string templateFile;
    std::string name;
    std::string location;
    bool generate = false;
};

// The script's answers, taken as the dialogs come.
struct Answers {
    // The open dialogs' paths in order; empty cancels.
    std::deque<std::string> opens;
    // The answer to a Yes/No/Cancel box; 0 leaves it to the window options.
    int yesNoCancel = 0;
    NewProject created;
};

// A path the open dialog did not list, typed into its name field with OK pressed: the file may
// have gone since the dialog listed the folder, which the dialog cannot check.
int typeIntoOpenDialog(zModalRun& run, const std::string& path) {
    auto* dialog = static_cast<QFileDialog*>(run.toolkitWindow);
    auto* field =
        dialog != nullptr ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
    if (field == nullptr) {
        return zModalRun::closeRequest;
    }
    field->setText(QString::fromLocal8Bit(path.c_str()));
    static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    return 0;
}

int answerOpen(zModalRun& run, Answers& answers) {
    if (answers.opens.empty()) {
        return zModalRun::closeRequest;
    }
    const std::string path = answers.opens.front();
    answers.opens.pop_front();
    if (path.empty()) {
        return zModalRun::closeRequest;
    }
    if (bFile(bPathType::eNative, bString(path.c_str()), bString()).aNotFound()) {
        return typeIntoOpenDialog(run, path);
    }
    run.path = path;
    return zModalRun::confirm;
}

// The wizard worked through: name and location, the document of a queued answer (none
// without one), Next over the mappings, convert now or later, Finish.
int answerWizard(DProjectWizard& wizard, Answers& answers) {
    const NewProject& created = answers.created;
    wizard.aPage1()->aNameEdit()->setFileText(bString(created.name));
    wizard.aPage1()->aLocationEdit()->setFileText(bString(created.location));
    wizard.next();
    if (!answers.opens.empty()) {
        wizard.aPage2()->clickedBrowse(nullptr);
    }
    wizard.next();
    wizard.next();
    if (!created.generate) {
        wizard.aPage4()->aRadio().check(DProjectWizardPage4::convertLaterRadio);
    }
    wizard.next();
    return wizard.aFinished() ? zFormDialog::accepted : zModalRun::closeRequest;
}

int answerDialog(zModalRun& run, Answers& answers) {
    if (auto* launcher = dynamic_cast<DProjectLauncher*>(run.window)) {
        if (!answers.created.templateFile.empty()) {
            answers.opens.push_front(answers.created.templateFile);
            launcher->clickedBrowse(nullptr);
        }
        launcher->endOk();
        return zFormDialog::accepted;
    }
    if (auto* wizard = dynamic_cast<DProjectWizard*>(run.window)) {
        return answerWizard(*wizard, answers);
    }
    return zModalRun::closeRequest;
}

// Puts the script's answers in front of the window run's own, for the length of the session.
class SessionAnswers {
  public:
    explicit SessionAnswers(Answers& answers) : base_(zApp::modalHandler()) {
        zApp::setModalHandler([this, &answers](zModalRun& run) { return fAnswer(run, answers); });
    }
    ~SessionAnswers() { zApp::setModalHandler(base_); }
    SessionAnswers(const SessionAnswers&) = delete;
    SessionAnswers& operator=(const SessionAnswers&) = delete;

  private:
    int fAnswer(zModalRun& run, Answers& answers) {
        switch (run.kind) {
            case zModalRun::Kind::message:
                if ((run.style & 0xFu) == zMessage::yesNoCancel && answers.yesNoCancel != 0) {
                    std::printf("message %s\n", bQuotedText(run.text).c_str());
                    return answers.yesNoCancel;
                }
                return base_(run);
            case zModalRun::Kind::fileOpen:
                return answerOpen(run, answers);
            case zModalRun::Kind::dialog:
                return answerDialog(run, answers);
            default:
                return base_(run);
        }
    }

    zModalHandler base_;
};

// `head`, a blank and the bytes of `path`, then a line feed.
void printPath(const std::string& head, const bString& path) {
    std::printf("%s ", head.c_str());
    std::fwrite(path.data(), 1, path.length(), stdout);
    std::putchar('\n');
}

void printSession(WMain& main) {
    for (zMDIChildFrame* child : main.mdiChildren()) {
        const auto* window = dynamic_cast<const WProject*>(child);
        if (window == nullptr) {
            continue;
        }
        std::printf("window %s\n", bQuotedText(fShownFile(window->fileText())).c_str());
        const vdtFileSet& project = window->aProject();
        for (int row = 1; row < project.Files().aRows(); ++row) {
            printPath("row " + std::to_string(row),
                      project.Files().Data().fAt(row).FileInfo().aAbsPath());
        }
    }
    // As the store holds the list, read by a run of its own.
    const bApp stored(WMainIdentity::family, WMainIdentity::product, WMainIdentity::version,
                      WMainIdentity::optionsName, WMainOptions);
    bSlistbFile recent;
    stored.fGetOption("recentlyset", recent);
    for (std::size_t i = 0; i < recent.entries(); ++i) {
        printPath("recent", recent.fFileAt(i).aAbsPath());
    }
}

// The words of the actions and the number of arguments each takes at least.
struct ActionWord {
    const char* word;
    std::size_t arguments;
};
const ActionWord kActionWords[] = {
    {"open", 1},   {"locate", 1}, {"new", 3}, {"modify", 0}, {"save", 0},
    {"saveas", 1}, {"close", 1},  {"add", 1}, {"print", 0},
};

int closeAnswer(const std::string& word) {
    static const struct {
        const char* word;
        int answer;
    } kAnswers[] = {{"yes", zMessage::yes}, {"no", zMessage::no}, {"cancel", zMessage::cancel}};
    for (const auto& entry : kAnswers) {
        if (word == entry.word) {
            return entry.answer;
        }
    }
    return 0;
}

// A path argument made absolute; "cancel" (for locate) stays the empty answer.
std::string pathArgument(const std::string& word) {
    return word == "cancel" ? std::string() : fAbsoluteArgument(word);
}

// Runs the action at `at`, moving past its arguments; false for one it cannot take.
bool runAction(WindowRun& run, Answers& answers, const std::vector<char*>& words, std::size_t& at) {
    const std::string word = words[at];
    const ActionWord* found = nullptr;
    for (const ActionWord& candidate : kActionWords) {
        if (word == candidate.word) {
            found = &candidate;
        }
    }
    if (found == nullptr || at + found->arguments >= words.size()) {
        return false;
    }
    const std::string argument = found->arguments > 0 ? words[at + 1] : std::string();
    at += found->arguments;
    WMain& main = run.aMain();
    if (word == "open") {
        // The project dialog first, then the missing documents' dialogs queued before.
        answers.opens.push_front(fAbsoluteArgument(argument));
        main.sendCommand(kOpen);
        answers.opens.clear();
    } else if (word == "locate") {
        answers.opens.push_back(pathArgument(argument));
    } else if (word == "new") {
        answers.created = {argument.empty() ? std::string() : fAbsoluteArgument(argument),
                           words[at - 1], fAbsoluteArgument(words[at]), false};
        if (at + 1 < words.size() && std::strcmp(words[at + 1], "generate") == 0) {
            answers.created.generate = true;
            ++at;
        }
        main.sendCommand(kNew);
        answers.opens.clear();
    } else if (word == "modify") {
        if (WProject* window = main.fActiveProject()) {
            window->aProject().fSetModified(true);
        }
    } else if (word == "save") {
        main.sendCommand(kSave);
    } else if (word == "saveas") {
        run.fAnswerSaveWith(fAbsoluteArgument(argument));
        main.sendCommand(kSaveAs);
    } else if (word == "close") {
        answers.yesNoCancel = closeAnswer(argument);
        if (answers.yesNoCancel == 0) {
            return false;
        }
        main.sendCommand(kClose);
        answers.yesNoCancel = 0;
    } else if (word == "add") {
        main.fDoHandleOpen(
            bFile(bPathType::eNative, bString(fAbsoluteArgument(argument)), bString()));
    } else {
        printSession(main);
    }
    return true;
}

}  // namespace

int fSession(int argc, char** argv) {
    WindowOptions options;
    if (!fParseWindowOptions(argc, argv, options)) {
        return kUsage;
    }
    // The engine is enabled as the program's start-up enables it, before its object is built:
    // opening scans the documents and New may generate.
    vdtpEnableModelClasses();
    framepEnableEngine();
    WindowRun run(options);
    Answers answers;
    const SessionAnswers scripted(answers);
    for (std::size_t at = 0; at < options.rest.size(); ++at) {
        if (!runAction(run, answers, options.rest, at)) {
            return kUsage;
        }
    }
    return 0;
}

}  // namespace guiprobe
