// What the model's tests share: an application object that serves the texts the model logs and
// keeps what it logs, and writing and reading objects through the portable stream with the
// model's classes registered.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RWCollectable.h"
#include "RWpstream.h"
#include "app/bApp.h"
#include "bpEnableRuntimeObjects.h"
#include "vdtMessages.h"
#include "vdtpEnableModelClasses.h"

namespace modeltest {

class LogApp : public bApp {
  public:
    LogApp() : bApp("Test", "Probe", "1.0") {}

    void fLogMsg(const bString& msg, const bInt& level) override {
        logged.push_back(std::to_string(level.aValue()) + " " + std::string(msg.view()));
    }
    const bString& fLoadString(unsigned id) override {
        loaded_ = id == vdtMsg::eIncompleteObject
                      ? "A stored %s was incomplete: %s received default values."
                      : "";
        return loaded_;
    }

    std::vector<std::string> logged;

  private:
    bString loaded_;
};

inline void enable() {
    bpEnableRuntimeObjects();
    vdtpEnableModelClasses();
}

// Every test program of the model reads with the model's classes registered.
inline const bool enabledAtLoad = (enable(), true);

inline std::string write(const RWCollectable& object) {
    std::ostringstream bytes;
    RWpostream out(bytes);
    out << &object;
    return bytes.str();
}

// The object of the first record when it is a T; `failed` tells whether the stream failed.
// Exceptions of the reader pass through.
template <class T>
std::unique_ptr<T> read(const std::string& bytes, bool* failed = nullptr) {
    std::istringstream input(bytes);
    RWpistream in(input);
    RWCollectable* object = nullptr;
    RWCollectable::tryRecursiveRestore(in, object);
    if (failed != nullptr) {
        *failed = in.fail();
    }
    std::unique_ptr<RWCollectable> owned(object);
    auto* typed = dynamic_cast<T*>(owned.get());
    if (typed != nullptr) {
        owned.release();
    }
    return std::unique_ptr<T>(typed);
}

// A copy of the object through the stream.
template <class T>
std::unique_ptr<T> roundTrip(const T& object, bool* failed = nullptr) {
    return read<T>(write(object), failed);
}

}  // namespace modeltest
