#include "WStopSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include "app/bApp.h"
#include "zInputWatch.h"

WStopSignals::WStopSignals(std::function<void(int signal)> heard) : heard_(std::move(heard)) {
    int ends[2];
    // Non-blocking both ways: the signal handler never waits on a full pipe, and reading stops
    // when the pipe is empty.
    if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) {
        return;
    }
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
    watch_ = std::make_unique<zInputWatch>(readEnd_, [this] { fRead(); });
    bApp::sfSetStopSignalNotifier(writeEnd_);
}

WStopSignals::~WStopSignals() {
    if (writeEnd_ < 0) {
        return;
    }
    bApp::sfSetStopSignalNotifier(-1);
    watch_.reset();
    close(readEnd_);
    close(writeEnd_);
}

void WStopSignals::fRead() {
    // Signals that came together, or while the program asks its questions about ending, are one
    // request to end.
    int first = 0;
    unsigned char number = 0;
    while (read(readEnd_, &number, 1) == 1) {
        first = first != 0 ? first : number;
    }
    if (first == 0 || handling_) {
        return;
    }
    handling_ = true;
    heard_(first);
    handling_ = false;
}
