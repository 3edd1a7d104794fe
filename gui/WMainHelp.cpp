// The help system's address and the Help menu.
#include "WMain.h"
#include "WMainOptions.h"
#include "paths/bPathType.h"
#include "paths/bcPathAlgorithms.h"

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
    return 0;
}

int WMain::cmdHelpBrightpathSupport(zCommandEvt*) {
    return 0;
}

int WMain::cmdHelpUpdateCenter(zCommandEvt*) {
    return 0;
}

int WMain::cmdHelpAbout(zCommandEvt*) {
    showAbout();
    return 0;
}
