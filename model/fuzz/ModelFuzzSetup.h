// What the model's fuzz targets share: the classes registered, an application object that
// builds the texts it is asked to log and drops them, and a text check that passes everything
// (stored styles are validated, the template parser is not what is fuzzed).
#pragma once

#include "app/bpTextTableApp.h"
#include "bpEnablePlatformRuntimeObjects.h"
#include "bpEnableRuntimeObjects.h"
#include "styles/vdtMacroTextCheck.h"
#include "tokens/vdtMessages.h"
#include "tokens/vdtpEnableModelClasses.h"

namespace modelfuzz {

class QuietApp : public bpTextTableApp {
  public:
    QuietApp() : bpTextTableApp("Fuzz", "Model", "1.0", vdtMsg::sfEnglish) {}
    void fLogMsg(const bString&, const bInt&) override {}
};

class PassingCheck : public vdtMacroTextCheck {
  public:
    bool fValidateText(const bString&, unsigned& errorPosition, bString& message) override {
        errorPosition = 0;
        message = "";
        return true;
    }
    bool fValidateName(const bString& name, unsigned& errorPosition, bString& message) override {
        return fValidateText(name, errorPosition, message);
    }
};

// Once per process: registers the classes, makes the application object, installs the check.
inline void setUp() {
    static const bool registered = (bpEnableRuntimeObjects(), bpEnablePlatformRuntimeObjects(),
                                    vdtpEnableModelClasses(), true);
    static QuietApp app;
    static PassingCheck check;
    static const bool installed = (vdtMacroTextCheck::sfInstall(&check), true);
    (void)registered;
    (void)installed;
}

}  // namespace modelfuzz
