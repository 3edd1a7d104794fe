// Builds the engine's application object under a chosen language: an application object that
// holds the "langpref" option, with $LANG set while it is built.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "app/bApp.h"
#include "bString.h"
#include "bpEnableRuntimeObjects.h"
#include "frameApp.h"

class frameAppUnderLanguage {
  public:
    // lang null: $LANG unset.
    frameAppUnderLanguage(const char* langpref, const char* lang,
                          vdtApp::EAppType type = vdtApp::eMainProgram) {
        bpEnableRuntimeObjects();
        const char* saved = std::getenv("LANG");
        hadLang_ = saved != nullptr;
        savedLang_ = saved != nullptr ? saved : "";
        if (lang != nullptr) {
            setenv("LANG", lang, 1);
        } else {
            unsetenv("LANG");
        }
        app_ = std::make_unique<bApp>("Fam", "Prod", "7.0");
        app_->fSetOption("langpref", bString(langpref));
        engine_ = std::make_unique<frameApp>(type);
    }
    ~frameAppUnderLanguage() {
        engine_.reset();
        app_.reset();
        if (hadLang_) {
            setenv("LANG", savedLang_.c_str(), 1);
        } else {
            unsetenv("LANG");
        }
    }

    frameApp& operator*() { return *engine_; }
    frameApp* operator->() { return engine_.get(); }

  private:
    bool hadLang_ = false;
    std::string savedLang_;
    std::unique_ptr<bApp> app_;
    std::unique_ptr<frameApp> engine_;
};

inline std::string bytes(const bString& text) {
    return std::string(text.view());
}
