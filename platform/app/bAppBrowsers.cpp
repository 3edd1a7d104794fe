#include "app/bApp.h"
#include "app/bProcess.h"

namespace {

// Inserts the program when PATH has it; true when it was found.
bool detect(const char* command, const char* displayName, bHashbFilebString& found) {
    bFile program;
    if (!bProcess::IsExecutable(bString(command), program)) {
        return false;
    }
    found.fInsert(program, bString(displayName));
    return true;
}

}  // namespace

void bApp::fAutoDetectBrowsers(bHashbFilebString& found) const {
    detect("iexplorer", "Internet Explorer", found);
    detect("netscape", "Netscape", found);
    if (!detect("dtpad", "Text Editor", found)) {
        detect("textedit", "Text Edit", found);
    }
}
