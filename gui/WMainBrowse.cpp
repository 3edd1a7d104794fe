// Showing generated files and web pages in a browser.
#include "WMain.h"
#include "WMainOptions.h"
#include "WMessage.h"
#include "app/bProcess.h"
#include "bInt.h"
#include "bzBrowserRemote.h"
#include "resourceIds.h"
#include "zMessage.h"

namespace {

enum Message : unsigned {
    msgNoBrowser = resid::kMsgNoBrowser,
    msgNoNetscape = resid::kMsgNoNetscape,
    msgNoExplorer = resid::kMsgNoExplorer,
};

// The viewers of option "defaultviewer": the browser kind (the remote control looks only for
// "NETSCAPE"), the command, the message when it is missing, and the option it takes before the
// URL.
struct Viewer {
    int option;
    const char* kind;
    const char* command;
    unsigned missing;
    const char* leading;
};

constexpr Viewer kViewers[] = {
    {1, "IEXPLORE", "iexplorer", msgNoExplorer, "-remote"},
    {2, "NETSCAPE", "netscape", msgNoNetscape, nullptr},
};

// Every other value, 0 as the preferences store it, means the desktop's file associations.
constexpr Viewer kDesktopViewer = {0, "", "xdg-open", msgNoBrowser, nullptr};

const Viewer& viewerOf(int option) {
    for (const Viewer& viewer : kViewers) {
        if (viewer.option == option) {
            return viewer;
        }
    }
    return kDesktopViewer;
}

}  // namespace

void WMain::fShowWarning(const bString& text) {
    WShowWarning(this, text);
}

bool WMain::fBrowseURL(const bString& url, bool report) {
    bString error;
    if (bzApp::fBrowseURL(url, error)) {
        return true;
    }
    if (report) {
        fShowWarning(error);
    }
    return false;
}

void WMain::fBrowseFileByExtension(const bFile& file) {
    bString error;
    if (!fBrowseFileByPrefs(file, error)) {
        fShowWarning(error);
    }
}

bool WMain::fBrowseFileByPrefs(const bFile& file, bString& error) {
    bString url;
    return fFileURL(file, url, error) && fBrowseURLByPrefs(url, error);
}

bool WMain::fBrowseURLByPrefs(const bString& url, bString& error) {
    bInt option;
    fGetOption("defaultviewer", option);
    const Viewer& viewer = viewerOf(option.aValue());
    bString command;
    if (!bProcess::IsExecutable(viewer.command, command)) {
        error = fLoadString(viewer.missing);
        return false;
    }
    // A browser that answered gets the page; one that did not, or went silent, is passed over
    // for a new one.
    if (fBrowserRunning(viewer.kind) && fBrowserDisplay(viewer.kind, url)) {
        return true;
    }
    bSlistbString words;
    words.fInsert(command);
    if (viewer.leading != nullptr) {
        words.fInsert(viewer.leading);
    }
    words.fInsert(url);
    bProcess process;
    // A browser that ends at once with a failure did not show the page.
    if (!process.fStartArgs(words, bProcess::browserSettleMilliseconds)) {
        error = process.aError();
        return false;
    }
    return true;
}
