#include "bzApp.h"

#include <algorithm>
#include <array>
#include <climits>
#include <new>
#include <string_view>

#include "VMHelp.h"
#include "VMHelpComm.h"
#include "app/bArgList.h"
#include "app/bProcess.h"
#include "app/bpcEnvironment.h"
#include "bClassIds.h"
#include "bInt.h"
#include "bzAboutDialog.h"
#include "bzAnimationPane.h"
#include "bzProgressIndicator.h"
#include "paths/bcPathAlgorithms.h"
#include "resourceIds.h"
#include "zApp.h"
#include "zButton.h"
#include "zPicture.h"
#include "zStatusLineEZ.h"

const bpOption bzFrameworkOptions[] = {
    {"x", "0", bClassId::bInt},
    {"y", "0", bClassId::bInt},
    {"w", "0", bClassId::bInt},
    {"h", "0", bClassId::bInt},
    {"savedir", "$ZUVEZIZUDEZ/projects", bClassId::bFile},
    {"opendir", "$ZUVEZIZUDEZ/projects", bClassId::bFile},
    {nullptr, nullptr, 0},
};

namespace {

// Strings of every table.
enum Message : unsigned {
    msgNoMemory = resid::kMsgNoMemory,
    msgNoBrowser = resid::kMsgNoBrowser,
    msgBrowserNotStarted = resid::kMsgBrowserNotStarted,
    msgFileNotFound = resid::kMsgFileNotLocated,
    msgAboutCaption = resid::kStrAboutCaption,
};

// The editor a user without $EDITOR gets.
constexpr const char* kDefaultEditor = "xterm -e vi";

// Status texts logged without a status line are information.
constexpr int kInformation = 0;

// The geometry rules, in pixels (never resource ids).
using Pixels = int;
constexpr Pixels kEdgeMargin = 30;
constexpr Pixels kDefaultEdge = 50;
constexpr Pixels kSmallest = 50;
constexpr Pixels kDefaultWidth = 600;
constexpr Pixels kTallDialogDrop = 60;
constexpr Pixels kSmallestEdge = 5;

// The watch cursor, made on the first outermost run and kept for the life of the process.
const zCursor& watchCursor() {
    static const zCursor watch(zCursor::watch);
    return watch;
}

// The browse record of fBrowseURL, apart from the help client's own; made on first use.
VMHelpBrowserInfo*& browseRecord() {
    static VMHelpBrowserInfo* record = nullptr;
    return record;
}

int storedInt(const bApp& app, const char* name) {
    bInt value;
    app.fGetOption(name, value);
    return value.aValue();
}

}  // namespace

bzApp::bzApp(const bString& family, const bString& product, const bString& version,
             const bString& optionsName, const bpOption* table, bool aboutTexts, bool splash,
             zWindow* root)
    : bzApp(family, product, version, optionsName,
            std::array<const bpOption*, 2>{table, nullptr}.data(), aboutTexts, splash, root) {}

bzApp::bzApp(const bString& family, const bString& product, const bString& version,
             const bString& optionsName, const bpOption* const* tables, bool aboutTexts,
             bool splash, zWindow* root)
    : bApp(family, product, version) {
    fAddValidOptions(bzFrameworkOptions);
    if (tables != nullptr) {
        fAddValidOptionArrays(tables);
    }
    if (root != nullptr && app != nullptr) {
        app->setRootWindow(root);
    }
    fConstructor(optionsName, aboutTexts, splash);
}

bzApp::~bzApp() = default;

void bzApp::fConstructor(const bString& optionsName, bool aboutTexts, bool splash) {
    fCalcOptionsName(optionsName);
    fLoadOptions();
    if (splash) {
        about_ = std::make_unique<bzAboutDialog>(aboutTexts);
        about_->show();
    }
    progress_ = std::make_unique<bzProgressIndicator>();
    fCheckStoredGeometry();
}

void bzApp::fCheckStoredGeometry() {
    int x = storedInt(*this, "x");
    int y = storedInt(*this, "y");
    int w = storedInt(*this, "w");
    int h = storedInt(*this, "h");
    const zDimension screen = app != nullptr ? app->screenSize() : zDimension{};
    sfCheckGeometry(screen, x, y, w, h);
    fSetOption("x", bInt(x));
    fSetOption("y", bInt(y));
    fSetOption("w", bInt(w));
    fSetOption("h", bInt(h));
}

void bzApp::sfCheckGeometry(zDimension screen, int& x, int& y, int& w, int& h) {
    if (x == 0 || x >= screen.width - kEdgeMargin) {
        x = kDefaultEdge;
    }
    if (y == 0 || y >= screen.height - kEdgeMargin) {
        y = kDefaultEdge;
    }
    if (w < kSmallest) {
        w = kDefaultWidth;
    }
    if (h <= kSmallest) {
        h = static_cast<int>(screen.height * 0.75);
    }
}

zPoint bzApp::sfProgressPlace(const zRect& main, zDimension dialog) {
    // In 64 bits: a stored rectangle far off the screen must not overflow.
    const long long mw = static_cast<long long>(main.right) - main.left;
    const long long mh = static_cast<long long>(main.bottom) - main.top;
    long long x = main.left + mw / 2 - dialog.width / 2;
    long long y = main.top + mh / 2 - dialog.height / 2;
    if (dialog.height > mh) {
        y += kTallDialogDrop;
    }
    if (x < 0) {
        x = kSmallestEdge;
    }
    if (y < 0) {
        y = kSmallestEdge;
    }
    return zPoint{static_cast<int>(std::min<long long>(x, INT_MAX)),
                  static_cast<int>(std::min<long long>(y, INT_MAX))};
}

void bzApp::fDispatchPending() {
    if (app == nullptr) {
        return;
    }
    zWindow* cancel = progress_ != nullptr ? progress_->aCancel() : nullptr;
    app->dispatchPending(cancel);
}

bool bzApp::fUpdateAbort() {
    fDispatchPending();
    return aAbort();
}

void bzApp::fUpdateNoAbort() {
    fDispatchPending();
}

bool bzApp::fUpdateContinue(const bString&) {
    return true;
}

void bzApp::fStartStatus(const bString& msg) {
    fSetStartStatus(msg);
    if (statusLine_ == nullptr) {
        fLogMsg(msg, bInt(kInformation));
        return;
    }
    statusLine_->setFieldText(0, msg);
    fUpdateNoAbort();
}

void bzApp::fEndStatus() {
    bString beneath;
    fSetEndStatus(beneath);
    if (statusLine_ == nullptr) {
        return;
    }
    statusLine_->setFieldText(0, beneath);
    fUpdateNoAbort();
}

void bzApp::fSetCursors(bool watch) {
    const zCursor* cursor = watch ? &watchCursor() : nullptr;
    if (app != nullptr && app->rootWindow() != nullptr) {
        app->rootWindow()->setCursor(cursor);
    }
    if (progress_ != nullptr) {
        progress_->setCursor(cursor);
    }
}

void bzApp::fStartProgress(int steps) {
    if (!fSetStartProgress(steps)) {
        return;
    }
    if (progress_ != nullptr) {
        const zRect dialog = progress_->exterior();
        const zRect main = app != nullptr && app->rootWindow() != nullptr
                               ? app->rootWindow()->exterior()
                               : zRect{};
        const zPoint at = sfProgressPlace(main, zDimension{dialog.width(), dialog.height()});
        progress_->move(at.x, at.y);
        progress_->showBlocking();
        progress_->UpdatePane(0);
    }
    if (animation_ != nullptr) {
        animation_->fStart();
    }
    fSetCursors(true);
    fUpdateNoAbort();
}

void bzApp::fEndProgress() {
    int percent = 0;
    if (!fSetEndProgress(percent)) {
        if (progress_ != nullptr) {
            progress_->UpdatePane(percent);
        }
        return;
    }
    fSetCursors(false);
    if (progress_ != nullptr) {
        progress_->UpdatePane(percent);
        progress_->shutdown();
    }
    if (animation_ != nullptr) {
        animation_->fStop();
    }
    fUpdateNoAbort();
}

void bzApp::fSetProgress(int percent) {
    if (progress_ != nullptr) {
        progress_->UpdatePane(percent);
    }
}

void bzApp::fStartBusy() {}

void bzApp::fEndBusy() {}

const bString& bzApp::fLoadString(unsigned id) {
    bString& buffer = aMessageBuffer();
    buffer =
        id <= static_cast<unsigned>(INT_MAX) ? zResId(static_cast<int>(id)).loadStr() : bString();
    return buffer;
}

void bzApp::fSetProgressIndicator(bzProgressIndicator* indicator) {
    if (indicator != progress_.get()) {
        progress_.reset(indicator);
    }
}

bzProgressIndicator* bzApp::fGetProgressIndicator() {
    return progress_.get();
}

void bzApp::fSetProgressAnimation(bzAnimationPane* animation) {
    animation_ = animation;
}

bzAnimationPane* bzApp::fGetProgressAnimation() {
    return animation_;
}

void bzApp::showAbout() {
    if (about_ == nullptr) {
        return;
    }
    about_->setText(zResId(msgAboutCaption).loadStr());
    about_->modal();
}

void bzApp::hideAbout() {
    if (about_ != nullptr) {
        about_->shutdown();
    }
}

bool bzApp::fDisplayHelp(const char* context, const char* topic) {
    return VMHelp_DisplayHelp(context, topic) == 0;
}

bool bzApp::fDisplayHelpWithNav(const char* context, const char* topic) {
    return VMHelp_DisplayHelpWithNav(context, topic) == 0;
}

bool bzApp::fDisplayHelpNavigation() {
    return VMHelp_DisplayHelpNavigation() == 0;
}

bool bzApp::fBrowseURL(const bString& url, bString& error) {
    // The browse layer serves this record whether or not the help client was started; starting
    // it again changes nothing.
    VMHelp_Comm_Startup();
    VMHelpBrowserInfo*& record = browseRecord();
    if (record == nullptr) {
        record = new (std::nothrow) VMHelpBrowserInfo;
        if (record == nullptr) {
            error = fLoadString(msgNoMemory);
            return false;
        }
        if (VMHelp_Comm_NewBrowserInfo(record) != 0) {
            // Forgotten, so that the next call tries again.
            delete record;
            record = nullptr;
            error = fLoadString(msgNoBrowser);
            return false;
        }
    }
    // Looked for on every call: a browser installed while the program runs is found.
    if (VMHelp_Comm_SetDefaultBrowserInfo(record) != 0) {
        error = fLoadString(msgNoBrowser);
        return false;
    }
    if (VMHelp_Comm_DisplayURL(record, url.data(), url.length()) != 0) {
        error = fLoadString(msgBrowserNotStarted);
        return false;
    }
    return true;
}

bool bzApp::fBrowseFile(const bFile& file, bString& error) {
    bString url;
    return fFileURL(file, url, error) && fBrowseURL(url, error);
}

bool bzApp::fFileURL(const bFile& file, bString& url, bString& error) {
    // The file may have gone since the caller last looked.
    bFile current(file);
    if (!current.QueryStat()) {
        error = fLoadString(msgFileNotFound);
        return false;
    }
    bcPathTrans(bPathType::eNative, current.aAbsPath(), bPathType::eURLNative, url,
                current.fIsDirectory());
    return true;
}

bool bzApp::fEditFile(const bFile& file, bString& error) {
    bFile current(file);
    if (!current.QueryStat()) {
        error = fLoadString(msgFileNotFound);
        return false;
    }
    bString editor;
    bpcGetEnv("EDITOR", editor);
    if (std::string_view(editor.data(), editor.length()).find_first_not_of(" \t\r\n") ==
        std::string_view::npos) {
        editor = kDefaultEditor;
    }
    bSlistbString words;
    bString parseError;
    if (!bArgList::fParseStringIntoSlist(editor, words, parseError)) {
        error = parseError;
        return false;
    }
    // The path is one argument of its own: no shell reads it.
    words.fInsert(current.aAbsPath());
    bProcess process;
    if (!process.fExecuteArgs(words, false)) {
        error = process.aError();
        return false;
    }
    return true;
}
