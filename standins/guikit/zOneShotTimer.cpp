#include "zOneShotTimer.h"

#include <QObject>
#include <QTimerEvent>

#include "qt/zpApp.h"

struct zpTimer : QObject {
    std::function<void()> handler;
    int timerId = 0;
    bool fired = false;
    // Set while the handler runs, which may delete the timer.
    bool firing = false;
    bool orphaned = false;

    void timerEvent(QTimerEvent* event) override {
        if (event->timerId() != timerId || fired) {
            return;
        }
        killTimer(timerId);
        fired = true;
        firing = true;
        const std::function<void()> run = handler;
        run();
        firing = false;
        if (orphaned) {
            // Nothing touches this object once the timer event has been handled.
            delete this;
        }
    }
};

zOneShotTimer::zOneShotTimer(std::function<void()> handler, int milliseconds)
    : timer_(new zpTimer) {
    zpToolkit();
    timer_->handler = std::move(handler);
    timer_->timerId = timer_->startTimer(milliseconds < 0 ? 0 : milliseconds, Qt::PreciseTimer);
}

zOneShotTimer::~zOneShotTimer() {
    if (!timer_->fired) {
        timer_->killTimer(timer_->timerId);
    }
    if (timer_->firing) {
        // Deleted by its own handler: the toolkit object goes once the handler has returned.
        timer_->orphaned = true;
    } else {
        delete timer_;
    }
}

bool zOneShotTimer::hasFired() const {
    return timer_->fired;
}
