// The help system's address and the Help menu.
#include <string_view>

#include "WMain.h"
#include "WMainOptions.h"
#include "paths/bPathType.h"
#include "paths/bcPathAlgorithms.h"
#include "resourceIds.h"

namespace {

// The maker's web site (an installation setting of the build; none by default) and its pages
// of the Help menu.
constexpr const char* kSupportPage = "/support/brightpath.asp";
// "The web browser could not be started."
constexpr const char* kDownloadsPage = "/support/downloads.asp";

bString& siteSetting() {
    static bString site(PAGESMITH_SITE_URL);
    return site;
}

// The site's address without a closing "/", so that a page path follows it with one.
bString siteURL() {
    std::string_view site = siteSetting().view();
    while (!site.empty() && site.back() == '/') {
        site.remove_suffix(1);
    }
    return bString(site);
}

}  // namespace

bool WMain::sfHasSite() {
    return !siteURL().isNull();
}

bString WMain::sfSetSiteURL(const bString& url) {
    bString before = siteSetting();
    siteSetting() = url;
    return before;
}

const char* WMain::fGetHelpBaseURL() {
    // The help client keeps the address it was started with, so the program keeps it too: a
    // language chosen later applies from the next start.
    if (!helpBaseKept_) {
        bString root = aProductDirPath();
        if (!root.fLastCharIsEqual('/')) {
            root += "/";
        }
        const bString page = root + "helpdocs/" + WInstalledLanguageCode(*this) + "/vmhelp.htm";
        bcPathTrans(bPathType::eNative, page, bPathType::eURLNative, helpBaseURL_, false);
        helpBaseKept_ = true;
    }
    return helpBaseURL_.data();
}

bool WMain::fDisplayHelp(const char* context, const char* topic) {
    if (bzApp::fDisplayHelp(context, topic)) {
        return true;
    }
    fShowWarning(fLoadString(resid::kMsgBrowserNotStarted));
    return false;
}

int WMain::cmdHelpContents(zCommandEvt*) {
    if (!fDisplayHelpNavigation()) {
        fShowWarning(fLoadString(resid::kMsgBrowserNotStarted));
    }
    return 0;
}

int WMain::cmdHelpHomePage(zCommandEvt*) {
    if (!sfHasSite()) {
        return 0;
    }
    fBrowseURL(siteSetting(), true);
    return 0;
}

int WMain::cmdHelpBrightpathSupport(zCommandEvt*) {
    if (!sfHasSite()) {
        return 0;
    }
    fBrowseURL(siteURL() + kSupportPage, true);
    return 0;
}

int WMain::cmdHelpUpdateCenter(zCommandEvt*) {
    if (!sfHasSite()) {
        return 0;
    }
    fBrowseURL(siteURL() + kDownloadsPage, true);
    return 0;
}

int WMain::cmdHelpAbout(zCommandEvt*) {
    showAbout();
    return 0;
}
