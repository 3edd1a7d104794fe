// What the model's tests share: an application object that serves the texts the model logs and
// keeps what it logs, and the model's classes registered before any stream is read.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ObjectStreamSupport.h"
#include "app/bpTextTableApp.h"
#include "bpEnablePlatformRuntimeObjects.h"
#include "bpEnableRuntimeObjects.h"
#include "vdtMessages.h"
#include "vdtpEnableModelClasses.h"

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

// A copy of the object through the stream.
template <class T>
std::unique_ptr<T> roundTrip(const T& object, bool* failed = nullptr) {
    return objecttest::readBack<T>(objecttest::written(object), failed);
}

}  // namespace modeltest
