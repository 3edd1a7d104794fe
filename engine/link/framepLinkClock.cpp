/*
 * Sleeps for pauseMs_ and reads the steady clock, so differences between readings survive changes
 * of the system time.
 */
#include "link/framepLinkClock.h"

#include <chrono>
#include <thread>

void framepLinkClock::fPause() {
    std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs_));
}

std::int64_t framepLinkClock::fNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
