// What the model's tests share: an application object that serves the texts the model logs and
// keeps what it logs, the model's classes registered before any stream is read, and a small
// text check in place of the template parser's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ObjectStreamSupport.h"
#include "app/bpTextTableApp.h"
#include "bpEnablePlatformRuntimeObjects.h"
#include "bpEnableRuntimeObjects.h"
#include "styles/vdtMacroTextCheck.h"
#include "tokens/vdtMessages.h"
#include "tokens/vdtpEnableModelClasses.h"

namespace modeltest {

class LogApp : public bpTextTableApp {
  public:
    LogApp() : bpTextTableApp("Test", "Probe", "1.0", vdtMsg::sfEnglish) {}

    void fLogMsg(const bString& msg, const bInt& level) override {
        logged.push_back(std::to_string(level.aValue()) + " " + std::string(msg.view()));
    }

    std::vector<std::string> logged;
};

inline void enable() {
    bpEnableRuntimeObjects();
    bpEnablePlatformRuntimeObjects();
    vdtpEnableModelClasses();
}

// Every test program of the model reads with the model's classes registered.
inline const bool enabledAtLoad = (enable(), true);

// Fails every text that holds "!", at the offset of the first one, with the message "bang".
class BangCheck : public vdtMacroTextCheck {
  public:
    bool fValidateText(const bString& text, unsigned& errorPosition, bString& message) override {
        const std::size_t bang = text.view().find('!');
        errorPosition = bang == std::string_view::npos ? 0 : static_cast<unsigned>(bang);
        message = bang == std::string_view::npos ? "" : "bang";
        return bang == std::string_view::npos;
    }
    bool fValidateName(const bString& name, unsigned& errorPosition, bString& message) override {
        return fValidateText(name, errorPosition, message);
    }
};

// Installs a BangCheck for its lifetime and puts the previous check back.
class InstalledBangCheck {
  public:
    InstalledBangCheck() : previous_(vdtMacroTextCheck::sfInstall(&check_)) {}
    ~InstalledBangCheck() { vdtMacroTextCheck::sfInstall(previous_); }
    InstalledBangCheck(const InstalledBangCheck&) = delete;
    InstalledBangCheck& operator=(const InstalledBangCheck&) = delete;

  private:
    BangCheck check_;
    vdtMacroTextCheck* previous_;
};

// A copy of the object through the stream.
template <class T>
std::unique_ptr<T> roundTrip(const T& object, bool* failed = nullptr) {
    return objecttest::readBack<T>(objecttest::written(object), failed);
}

}  // namespace modeltest
