// The help system's address and the Help menu.
#include <string_view>

#include "WMain.h"
#include "WMainOptions.h"
#include "paths/bPathType.h"
#include "paths/bcPathAlgorithms.h"

namespace {

// The maker's web site (an installation setting) and its pages of the Help menu.
constexpr std::string_view kSiteURL = PAGESMITH_SITE_URL;
constexpr const char* kSupportPage = "/support/brightpath.asp";
constexpr const char* kDownloadsPage = "/support/downloads.asp";

// The site's address without a closing "/", so that a page path follows it with one.
bString siteURL() {
    std::string_view site = kSiteURL;
    while (!site.empty() && site.back() == '/') {
        site.remove_suffix(1);
    }
    return bString(site);
}

}  // namespace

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

int WMain::cmdHelpContents(zCommandEvt*) {
    fDisplayHelpNavigation();
    return 0;
}

int WMain::cmdHelpHomePage(zCommandEvt*) {
    fBrowseURL(bString(kSiteURL), true);
    return 0;
}

int WMain::cmdHelpBrightpathSupport(zCommandEvt*) {
    fBrowseURL(siteURL() + kSupportPage, true);
    return 0;
}

int WMain::cmdHelpUpdateCenter(zCommandEvt*) {
    fBrowseURL(siteURL() + kDownloadsPage, true);
    return 0;
}

int WMain::cmdHelpAbout(zCommandEvt*) {
    showAbout();
    return 0;
}
