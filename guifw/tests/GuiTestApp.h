// The application object of the framework's tests: a bApp without an option store that counts
// the abort polls made through it.
#pragma once

#include "app/bApp.h"

class CountingApp : public bApp {
  public:
    explicit CountingApp(const char* version = "7.0.4") : bApp("Velmora", "Pagesmith", version) {}
    bool fUpdateAbort() override {
        ++polls;
        return bApp::fUpdateAbort();
    }
    int polls = 0;
};
