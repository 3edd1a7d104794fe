#include "vdtfileApp.h"

#include "vdtMessages.h"

// The model's texts, until the program has a resource table of its own.
vdtfileApp::vdtfileApp() : bpTextTableApp("Test", "Probe", "1.0", vdtMsg::sfEnglish) {}

void vdtfileApp::fLogMsg(const bString& msg, const bInt& level) {
    logged_.push_back({level.aValue(), msg});
}
