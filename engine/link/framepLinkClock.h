// framepLinkClock: the time base of the link's two waits, the wait for a client after
// FrameMaker was started and the wait for a PostScript file. It gives the length of one pause,
// the length of the client wait and the limits in pauses, and it pauses; the platform part
// holds one, and a test replaces it (or shortens its lengths) so that the long paths run in
// milliseconds.
#pragma once

#include <cstdint>

class framepLinkClock {
  public:
    // The defaults: one-second pauses, a minute for a client to publish its binding, 100
    // pauses for a PostScript file to appear and 900 polls without growth before it is given up.
    static constexpr std::int64_t sPauseMs = 1000;
    static constexpr std::int64_t sStartWaitMs = 60000;
    static constexpr int sAppearPauses = 100;
    static constexpr int sStallPolls = 900;

    framepLinkClock() = default;
    virtual ~framepLinkClock() = default;

    // One pause of the PostScript wait: sleeps aPauseMs().
    virtual void fPause();
    // Milliseconds on a clock that only goes forward (the client wait's deadline).
    virtual std::int64_t fNowMs();

    std::int64_t aPauseMs() const { return pauseMs_; }
    std::int64_t aStartWaitMs() const { return startWaitMs_; }
    int aAppearPauses() const { return appearPauses_; }
    int aStallPolls() const { return stallPolls_; }
    // Negative lengths count as 0.
    void fSetPauseMs(std::int64_t ms) { pauseMs_ = ms < 0 ? 0 : ms; }
    void fSetStartWaitMs(std::int64_t ms) { startWaitMs_ = ms < 0 ? 0 : ms; }

  private:
    std::int64_t pauseMs_ = sPauseMs;
    std::int64_t startWaitMs_ = sStartWaitMs;
    int appearPauses_ = sAppearPauses;
    int stallPolls_ = sStallPolls;
};
