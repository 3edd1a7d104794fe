#include "WMain.h"

#include <cstdio>

#include "DConvertLog.h"
#include "VMHelp.h"
#include "WMainOptions.h"
#include "WProject.h"
#include "WStopSignals.h"
#include "bInt.h"
#include "bzLogPane.h"
#include "project/vdtFileSet.h"
#include "tbMainMainTools.h"
#include "zApp.h"
#include "zFontSpec.h"
#include "zMDIChildFrame.h"
#include "zMenu.h"
#include "zOneShotTimer.h"
#include "zPicture.h"
#include "zStatusLineEZ.h"

namespace {

int intOption(const bApp& app, const char* name) {
    bInt value;
    app.fGetOption(name, value);
    return value.aValue();
}

}  // namespace

WMain::WMain(const bString&)
    : bzMDIApp(WMainIdentity::family, WMainIdentity::product, WMainIdentity::version, windowMenuId,
               WMainIdentity::optionsName, WMainOptions, true),
      lines_(std::make_unique<bSlistbString>()) {
    // The first font is the one the frame is measured in while it is built; the second stays.
    setFont(zFontSpec("Helv", 80, 400));
    setFont(zFontSpec("Helv", 120, 400));

    setWindowMenu(new zMenu(zResId(windowMenuId)));
    auto* bar = new zMenu(zResId(menuBarId));
    // An installation without the maker's web site has no entries that lead there.
    if (!sfHasSite()) {
        for (const int command : siteCommands) {
            bar->removeItem(command);
        }
    }
    setMenu(bar);
    insertWindowMenu(windowMenuPosition, zResId(windowMenuLabel).loadStr());
    fBindCommands();
    setIcon(zIcon(zResId(iconId)));
    fBuildMargins();

    // The framework has checked the stored placement against the screen.
    const int x = intOption(*this, "x");
    const int y = intOption(*this, "y");
    setPlacement(zRect{x, y, x + intOption(*this, "w"), y + intOption(*this, "h")});

    command(nullptr);
    VMHelp_Startup(fGetHelpBaseURL());
    stopSignals_ = std::make_unique<WStopSignals>([this](int signal) { fStopSignal(signal); });
}

WMain::~WMain() {
    stopSignals_.reset();
    VMHelp_Shutdown();
    lines_.reset();
    // The framework's hooks must not reach the status line once it is gone.
    fSetStatusLine(nullptr);
}

void WMain::fBuildMargins() {
    toolbar_ = std::make_unique<tbMainMainTools>(topMargin());
    statusLine_ = std::make_unique<zStatusLineEZ>(bottomMargin(), statusLineStyle);
    fSetStatusLine(statusLine_.get());
    toolbar_->show();
    statusLine_->show();
    topMargin()->show();
    bottomMargin()->show();
}

void WMain::fLogMsg(const bString& msg, const bInt& level) {
    if (logWindow_ != nullptr) {
        logWindow_->aLogPane()->fInsert(level, msg);
    } else if (lines_ != nullptr) {
        lines_->fInsert(msg);
    }
}

void WMain::fClearLogMsg() {
    if (logWindow_ != nullptr) {
        logWindow_->aLogPane()->fClear();
    } else if (lines_ != nullptr) {
        lines_->clearAndDestroy();
    }
}

int WMain::cmdProjectGenerationLog(zCommandEvt*) {
    if (logWindow_ != nullptr) {
        // Minimised, hidden behind other windows or closed: the window comes back in front.
        logWindow_->showActive();
        return 0;
    }
    logWindow_ = std::make_unique<DConvertLog>(nullptr, zResId(logDialogId));
    // What was logged before the window existed shows as information: the buffer kept no level.
    bSlistbStringIter walk(*lines_);
    while (const RWCollectable* line = walk()) {
        logWindow_->aLogPane()->fInsert(bInt(0), *static_cast<const bString*>(line));
    }
    lines_->clearAndDestroy();
    logWindow_->showActive();
    return 0;
}

bool WMain::fCloseProjectWindows() {
    // A window's close request may save, ask or remove temporary files; the first that stays
    // open stops the exit.
    for (zMDIChildFrame* child : mdiChildren()) {
        if (!child->close()) {
            return false;
        }
    }
    return true;
}

void WMain::fStoreOptions() {
    // The framework's close stores the frame's placement as x, y, w and h.
    bzMDIApp::kill(nullptr);
    fSaveOptions();
}

int WMain::kill(zEvent*) {
    if (!fCloseProjectWindows()) {
        return 1;
    }
    fStoreOptions();
    // The kit leaves its event loop only when asked: the main window closing ends the program,
    // as Exit does.
    if (app != nullptr) {
        app->quit();
    }
    return 0;
}

int WMain::cmdFileExit(zCommandEvt*) {
    if (!fCloseProjectWindows()) {
        return 0;
    }
    fStoreOptions();
    if (app != nullptr) {
        app->quit();
    }
    return 0;
}

void WMain::fStopSignal(int) {
    // The signal set the abort flag too, which nothing polled: the next generation starts clear.
    fSetAbort(false);
    if (app == nullptr || app->canAsk()) {
        cmdFileExit(nullptr);
        return;
    }
    for (zMDIChildFrame* child : mdiChildren()) {
        const auto* window = dynamic_cast<const WProject*>(child);
        if (window != nullptr && window->aProject().aModified()) {
            const bString file = window->aProject().FileInfo().aAbsPath();
            std::fprintf(stderr, "pagesmith: the changes to the project %s were not saved\n",
                         file.data());
        }
    }
    std::fflush(stderr);
    fStoreOptions();
    app->quit();
}

void WMain::fArmAutoLaunch(int milliseconds) {
    startupTimer_ = std::make_unique<zOneShotTimer>(this, &WMain::fAutoLaunch, milliseconds);
}

void WMain::fAutoLaunch() {
    startupTimer_.reset();
    // The user may have opened a project meanwhile.
    if (WProject::fFileSets().isEmpty()) {
        cmdFileNew(nullptr);
    }
}

void WMain::fSetHotKeyHandler(zWindow*) {}

int WMain::fHotKey(zEvent*) {
    return 0;
}

void WMain::fUpdateStyleViewer() {}

void WMain::fUpdateAndShowStyleViewer() {}

WMain* mainWindow() {
    return app != nullptr ? dynamic_cast<WMain*>(app->rootWindow()) : nullptr;
}
