// zOneShotTimer: calls its handler once, `milliseconds` after it was made, from the event loop.
// Deleting the timer before then means the handler never runs; the handler may delete the
// timer.
#pragma once

#include <functional>

struct zpTimer;

class zOneShotTimer {
  public:
    zOneShotTimer(std::function<void()> handler, int milliseconds);
    template <class T, class R>
    zOneShotTimer(T* target, R (T::*handler)(), int milliseconds)
        : zOneShotTimer([target, handler] { (target->*handler)(); }, milliseconds) {}
    ~zOneShotTimer();
    zOneShotTimer(const zOneShotTimer&) = delete;
    zOneShotTimer& operator=(const zOneShotTimer&) = delete;

    bool hasFired() const;

  private:
    zpTimer* timer_;
};
