// The commands that build the program's main window: its menus and toolbar as the enabling
// leaves them, and the generation log window.
//
// The main window is built as the application object (not shown), then the engine's
// application object, whose display encoding the kit takes. The option store lives under a
// home folder of the command's own (--home DIR; by default a new temporary folder, removed at
// the end); the installation root is $ZUVEZIZUDEZ unless --install DIR names one. Message boxes
// are answered OK or Yes (--answer no: No) and printed as `message "TEXT"`, the text as shown.
#include <QFileDialog>
#include <QLineEdit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DConvertLog.h"
#include "WMain.h"
#include "app/bAppInfo.h"
#include "bEscapedText.h"
#include "bpEnableRuntimeObjects.h"
#include "bzLogPane.h"
#include "bzpEnableRuntimeObjects.h"
#include "commands.h"
#include "frameApp.h"
#include "tbMainMainTools.h"
#include "zApp.h"
#include "zMenu.h"
#include "zMessage.h"
#include "zModal.h"
#include "zTextCodec.h"

namespace guiprobe {

namespace {

// The options every main-window command takes, before its own.
struct WindowOptions {
    std::string home;
    std::string install;
    bool answerNo = false;
    // The command's own arguments.
    std::vector<char*> rest;
};

bool fParseWindowOptions(int argc, char** argv, WindowOptions& options) {
    for (int at = 0; at < argc; ++at) {
        const bool valued = at + 1 < argc;
        if (std::strcmp(argv[at], "--home") == 0 && valued) {
            options.home = argv[++at];
        } else if (std::strcmp(argv[at], "--install") == 0 && valued) {
            options.install = argv[++at];
        } else if (std::strcmp(argv[at], "--answer") == 0 && valued) {
            const std::string answer = argv[++at];
            if (answer != "yes" && answer != "no") {
                return false;
            }
            options.answerNo = answer == "no";
        } else {
            options.rest.push_back(argv[at]);
        }
    }
    return true;
}

// Display text as UTF-8, as a user reads it.
std::string fShown(const bString& display) {
    const std::u16string units = zTextCodec::display().decode(display.view());
    return QString::fromStdU16String(units).toStdString();
}

// The main window and the engine object, with the modal runs answered.
class WindowRun {
  public:
    explicit WindowRun(const WindowOptions& options) : answerNo_(options.answerNo) {
        if (options.home.empty()) {
            home_ = (std::filesystem::temp_directory_path() / "guiprobe.XXXXXX").string();
            if (mkdtemp(home_.data()) == nullptr) {
                home_.clear();
            }
            removeHome_ = !home_.empty();
        } else {
            home_ = options.home;
        }
        if (!options.install.empty()) {
            setenv("ZUVEZIZUDEZ", options.install.c_str(), 1);
        }
        bpEnableRuntimeObjects();
        bzpEnableRuntimeObjects();
        bApp::sfSetHomeOverride(bString(home_.c_str()));
        zApp::setModalHandler([this](zModalRun& run) { return fAnswer(run); });
        main_ = std::make_unique<WMain>();
        engine_ = std::make_unique<frameApp>(vdtApp::eMainProgram);
        zApp::setDisplayEncoding(engine_->aDisplayEncoding());
    }
    ~WindowRun() {
        engine_.reset();
        main_.reset();
        zApp::setModalHandler(nullptr);
        bApp::sfSetHomeOverride(bString());
        if (removeHome_) {
            std::error_code ignored;
            std::filesystem::remove_all(home_, ignored);
        }
    }
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    WMain& aMain() { return *main_; }
    // The path the next save dialog is answered with; empty cancels it.
    void fAnswerSaveWith(const std::string& path) { savePath_ = path; }

  private:
    int fAnswer(zModalRun& run) {
        switch (run.kind) {
            case zModalRun::Kind::message: {
                std::printf("message %s\n", bQuotedText(run.text).c_str());
                const unsigned buttons = run.style & 0xFu;
                if (buttons == zMessage::yesNo || buttons == zMessage::yesNoCancel) {
                    return answerNo_ ? zMessage::no : zMessage::yes;
                }
                return zMessage::ok;
            }
            case zModalRun::Kind::fileSave:
                return fAnswerSave(run);
            default:
                return zModalRun::closeRequest;
        }
    }

    // Types the path into the dialog's name field and presses OK, as a user does: the dialog
    // takes a name in a folder that does not exist yet, and saving there then fails.
    int fAnswerSave(zModalRun& run) {
        auto* dialog = static_cast<QFileDialog*>(run.toolkitWindow);
        auto* field = dialog != nullptr
                          ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                          : nullptr;
        if (savePath_.empty() || field == nullptr) {
            return zModalRun::closeRequest;
        }
        field->setText(QString::fromLocal8Bit(savePath_.c_str()));
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        return 0;
    }

    bool answerNo_;
    std::string home_;
    bool removeHome_ = false;
    std::string savePath_;
    // The kit before the windows, which it outlives.
    zApp kit_{1, kitArguments_};
    static inline char programName_[] = "guiprobe";
    static inline char* kitArguments_[] = {programName_, nullptr};
    std::unique_ptr<WMain> main_;
    std::unique_ptr<frameApp> engine_;
};

}  // namespace

int fMenus(int argc, char** argv) {
    WindowOptions options;
    if (!fParseWindowOptions(argc, argv, options) || !options.rest.empty()) {
        return kUsage;
    }
    WindowRun run(options);
    WMain& main = run.aMain();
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
    for (const tbMainMainTools::Button& button : tbMainMainTools::smButtons) {
        std::printf("%d %d\n", button.command,
                    main.aToolbar()->isButtonEnabled(button.command) ? 1 : 0);
    }
    return 0;
}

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
            Line line{0, rest[at + 2]};
            if (!fParseInt(rest[at + 1], line.level)) {
                return kUsage;
            }
            (word == "--before" ? before : after).push_back(line);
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
    main.sendCommand(580);
    for (const Line& line : after) {
        bAppInfo().fLogMsg(bString(line.text), bInt(line.level));
    }
    DConvertLog* window = main.aLogWindow();
    if (window == nullptr) {
        return 1;
    }
    if (save != nullptr) {
        run.fAnswerSaveWith(save);
        window->sendCommand(572);
    }
    const bzSlistbzLogItem& shown = window->aLogPane()->aShownItems();
    for (std::size_t i = 0; i < shown.entries(); ++i) {
        const auto* item = static_cast<const bzLogItem*>(shown.at(i));
        std::printf("%d\t", item->aLevel().aValue());
        std::fwrite(item->aText().data(), 1, item->aText().length(), stdout);
        std::putchar('\n');
    }
    return 0;
}

}  // namespace guiprobe
