#include "vdtfileApp.h"

#include "vdtMessages.h"

vdtfileApp::vdtfileApp() : bApp("Test", "Probe", "1.0") {}

void vdtfileApp::fLogMsg(const bString& msg, const bInt& level) {
    logged_.push_back({level.aValue(), msg});
}

const bString& vdtfileApp::fLoadString(unsigned id) {
    // The model's texts, until the program has a resource table of its own.
    const char* text = vdtMsg::sfEnglish(id);
    loaded_ = text != nullptr ? text : "";
    return loaded_;
}
