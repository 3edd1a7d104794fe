#include "vdtfileApp.h"

#include "WMainOptions.h"
#include "tokens/vdtMessages.h"

// The model's texts, until the program has a resource table of its own. The tool saves project
// files as the main program does, naming it as their creator, so that a file it reads and saves
// again keeps its bytes.
vdtfileApp::vdtfileApp()
    : bpTextTableApp(WMainIdentity::family, WMainIdentity::product, WMainIdentity::version,
                     vdtMsg::sfEnglish) {}

void vdtfileApp::fLogMsg(const bString& msg, const bInt& level) {
    logged_.push_back({level.aValue(), msg});
}
