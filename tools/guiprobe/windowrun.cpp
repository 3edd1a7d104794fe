/*
 * Builds the program's main window under a home folder of its own and answers its modal runs, so
 * that a command can drive it with nobody at the screen. fParseWindowOptions sorts the command
 * line into a WindowOptions, from which the WindowRun constructor stores the options and builds
 * the window and then the engine object. From then on modal runs arrive in fAnswer, which reads
 * the paths and the callback that the command must have set before it opens the dialog. The
 * destructor undoes the process-wide handler and home override.
 */
#include "windowrun.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "WMain.h"
#include "WMainOptions.h"
#include "app/bApp.h"
#include "bClassIds.h"
#include "bEscapedText.h"
#include "bInt.h"
#include "bpEnableRuntimeObjects.h"
#include "bzpEnableRuntimeObjects.h"
#include "commands.h"
#include "files/bSlistbFile.h"
#include "files/bcFileNames.h"
#include "frameApp.h"
#include "zMessage.h"
#include "zModal.h"
#include "zTextCodec.h"

namespace guiprobe {

namespace {

// The class the main program declares for option `name`; 0 for a name it does not declare.
RWClassID fOptionClass(const std::string& name) {
    // The table ends with an entry whose name is null, so the name is tested before it is
    // compared.
    for (const bpOption* option = WMainOptions; option->name != nullptr; ++option) {
        if (name == option->name) {
            return option->classId;
        }
    }
    return 0;
}

// A path argument as a file value, a relative one taken in the working folder. The value
// holds the absolute path, since a stored file value keeps the text it was built from.
bFile fPathArgument(const std::string& text) {
    bFile here;
    bcGetCurrentDir(here);
    const bFile given(here, bPathType::eNative, bString(text.c_str()), bString());
    return bFile(bPathType::eNative, given.aAbsPath(), bString());
}

// Writes the values into the main program's store, as an earlier run would have. A list
// option takes one entry per value: the first replaces what was stored, the others append.
void fStoreOptions(const std::vector<std::pair<std::string, std::string>>& stored) {
    // Without --option no application object is built and nothing is saved.
    if (stored.empty()) {
        return;
    }
    bApp earlier(WMainIdentity::family, WMainIdentity::product, WMainIdentity::version,
                 WMainIdentity::optionsName, WMainOptions);
    // Names of list options already met in this call. With values a and b for one name, a goes
    // into an empty list and is stored; for b the stored list is read back first, so both remain.
    std::vector<std::string> listed;
    for (const auto& [name, value] : stored) {
        const bString key(name.c_str());
        switch (fOptionClass(name)) {
            case bClassId::bInt:
                // atoi reports no errors, so this relies on fParseWindowOptions having passed the
                // text through fParseInt.
                earlier.fSetOption(key, bInt(std::atoi(value.c_str())));
                break;
            case bClassId::bFile:
                earlier.fSetOption(key, fPathArgument(value));
                break;
            case bClassId::bSlistbFile: {
                bSlistbFile files;
                if (std::find(listed.begin(), listed.end(), name) != listed.end()) {
                    earlier.fGetOption(key, files);
                } else {
                    listed.push_back(name);
                }
                files.fInsert(fPathArgument(value));
                earlier.fSetOption(key, files);
                break;
            }
            default:
                earlier.fSetOption(key, bString(value.c_str()));
                break;
        }
    }
    earlier.fSaveOptions();
}

}  // namespace

// Options may stand anywhere among the words. A word that matches no option goes to rest in its
// order, and so does an option with too few words after it, such as a final --home.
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
        } else if (std::strcmp(argv[at], "--option") == 0 && at + 2 < argc) {
            const std::string name = argv[at + 1];
            // Both checks are made here, before anything is written: a class of 0 means an
            // undeclared name, and a bInt value must parse as a number.
            const RWClassID kind = fOptionClass(name);
            int number = 0;
            if (kind == 0 || (kind == bClassId::bInt && !fParseInt(argv[at + 2], number))) {
                return false;
            }
            options.stored.emplace_back(name, argv[at + 2]);
            // With --option at index 2, the name is at 3 and the value at 4; this leaves the index
            // at 4 and the loop moves it to 5.
            at += 2;
        } else {
            options.rest.push_back(argv[at]);
        }
    }
    return true;
}

bool fPressButton(const zModalRun& run, const char* label) {
    auto* window = static_cast<QWidget*>(run.toolkitWindow);
    for (QPushButton* button :
         window != nullptr ? window->findChildren<QPushButton*>() : QList<QPushButton*>()) {
        // The whole text must match, and the first matching button is taken. Its click handlers
        // that are directly connected have run by the time true is returned.
        if (button->text() == QString::fromLatin1(label)) {
            button->click();
            return true;
        }
    }
    return false;
}

// The bytes are decoded to UTF-16 and then written as UTF-8. The codec is the one in force at the
// call, so a WindowRun must exist first for the engine's display encoding to apply.
std::string fShown(const bString& display) {
    const std::u16string units = zTextCodec::display().decode(display.view());
    return QString::fromStdU16String(units).toStdString();
}

std::string fShownFile(const bString& file) {
    const std::u16string units = zTextCodec::file().decode(file.view());
    return QString::fromStdU16String(units).toStdString();
}

WindowRun::WindowRun(const WindowOptions& options) : answerNo_(options.answerNo) {
    if (options.home.empty()) {
        home_ = (std::filesystem::temp_directory_path() / "guiprobe.XXXXXX").string();
        // mkdtemp overwrites the X characters in place with the name it made, hence the writable
        // buffer. On failure the path is emptied, which also keeps removeHome_ false, so the
        // destructor deletes nothing.
        if (mkdtemp(home_.data()) == nullptr) {
            home_.clear();
        }
        removeHome_ = !home_.empty();
    } else {
        home_ = options.home;
    }
    if (!options.install.empty()) {
        // Set before any program object is built; the final 1 replaces a value inherited from the
        // environment.
        setenv("ZUVEZIZUDEZ", options.install.c_str(), 1);
    }
    bpEnableRuntimeObjects();
    bzpEnableRuntimeObjects();
    // The override has to precede fStoreOptions, since the option store lies under the home
    // folder, and both have to precede the window that reads it.
    bApp::sfSetHomeOverride(bString(home_.c_str()));
    fStoreOptions(options.stored);
    // The handler holds this object's address, so the destructor has to take it out again. It is
    // installed before the window is built, so a message raised during construction is answered
    // too.
    zApp::setModalHandler([this](zModalRun& run) { return fAnswer(run); });
    // The control classes dialog records name, as the program's start-up registers them.
    kit_.initIntPack();
    main_ = std::make_unique<WMain>();
    engine_ = std::make_unique<frameApp>(vdtApp::eMainProgram);
    // The encoding comes from the engine object, so this can only follow its construction.
    zApp::setDisplayEncoding(engine_->aDisplayEncoding());
}

// Tears down in the reverse of the building order. The handler stays until engine and window are
// gone, so a modal run raised while they close still gets an answer; the kit, a member declared
// earlier, goes last.
WindowRun::~WindowRun() {
    engine_.reset();
    main_.reset();
    zApp::setModalHandler(nullptr);
    bApp::sfSetHomeOverride(bString());
    if (removeHome_) {
        // The overload with an error code reports a failed removal there instead of throwing out
        // of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }
}

int WindowRun::fAnswer(zModalRun& run) {
    switch (run.kind) {
        case zModalRun::Kind::message: {
            std::printf("message %s\n", bQuotedText(run.text).c_str());
            // Only the low four bits tell which buttons the box has; the other style bits would
            // spoil the comparison.
            const unsigned buttons = run.style & 0xFu;
            if (buttons == zMessage::yesNo || buttons == zMessage::yesNoCancel) {
                return answerNo_ ? zMessage::no : zMessage::yes;
            }
            return zMessage::ok;
        }
        case zModalRun::Kind::fileSave:
            return fAnswerSave(run);
        case zModalRun::Kind::fileOpen:
            // The path is kept after use, so it answers later open dialogs as well until
            // fAnswerOpenWith changes it.
            if (openPath_.empty()) {
                return zModalRun::closeRequest;
            }
            run.path = openPath_;
            return zModalRun::confirm;
        case zModalRun::Kind::folder:
            if (folderPath_.empty()) {
                return zModalRun::closeRequest;
            }
            run.path = folderPath_;
            return zModalRun::confirm;
        case zModalRun::Kind::dialog:
            return dialogAnswer_ ? dialogAnswer_(run) : zModalRun::closeRequest;
        default:
            return zModalRun::closeRequest;
    }
}

// The dialog takes a name in a folder that does not exist yet, and saving there then fails.
int WindowRun::fAnswerSave(zModalRun& run) {
    auto* dialog = static_cast<QFileDialog*>(run.toolkitWindow);
    // The name field is found by the object name Qt gives it in its own file dialog. Where there
    // is no such field, the dialog is cancelled.
    auto* field =
        dialog != nullptr ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
    if (savePath_.empty() || field == nullptr) {
        return zModalRun::closeRequest;
    }
    field->setText(QString::fromLocal8Bit(savePath_.c_str()));
    // accept is protected in QFileDialog, so it is called by name through the meta-object; the
    // direct connection makes it finish before this function returns.
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    return 0;
}

}  // namespace guiprobe
