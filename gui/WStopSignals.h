// WStopSignals: the stop signals (SIGINT from the terminal's Ctrl+C, SIGTERM) as the program's
// user meets them. During a generation a stop signal sets the abort flag, which cancels it;
// while nothing runs, the signal is handed, from the event loop, to the function given, which
// ends the program as Exit does.
#pragma once

#include <functional>
#include <memory>

class zInputWatch;

class WStopSignals {
  public:
    // Watches the stop signals from now on; `heard` gets the number of each that came while no
    // generation ran.
    explicit WStopSignals(std::function<void(int signal)> heard);
    // The signals go back to setting the abort flag only.
    ~WStopSignals();
    WStopSignals(const WStopSignals&) = delete;
    WStopSignals& operator=(const WStopSignals&) = delete;

  private:
    void fRead();

    std::function<void(int)> heard_;
    int readEnd_ = -1;
    int writeEnd_ = -1;
    std::unique_ptr<zInputWatch> watch_;
    // Set while `heard_` runs.
    bool handling_ = false;
};
