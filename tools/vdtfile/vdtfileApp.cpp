#include "vdtfileApp.h"

#include "vdtMessages.h"

namespace {

struct Text {
    unsigned id;
    const char* text;
};

// The texts of the messages the model logs, until the program's resource table holds them.
const Text texts[] = {
    {vdtMsg::eIncompleteObject, "A stored %s was incomplete: %s received default values."},
};

}  // namespace

vdtfileApp::vdtfileApp() : bApp("Test", "Probe", "1.0") {}

void vdtfileApp::fLogMsg(const bString& msg, const bInt& level) {
    logged_.push_back({level.aValue(), msg});
}

const bString& vdtfileApp::fLoadString(unsigned id) {
    loaded_ = bString();
    for (const Text& text : texts) {
        if (text.id == id) {
            loaded_ = text.text;
        }
    }
    return loaded_;
}
