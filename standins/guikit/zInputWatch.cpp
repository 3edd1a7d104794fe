/*
 * Calls a function from Qt's event loop when a descriptor becomes readable; destroying the watch
 * destroys the notifier, and the connection that holds the function goes with it.
 */
#include "zInputWatch.h"

#include <QSocketNotifier>

#include "qt/zpApp.h"

struct zpInputWatch {
    std::unique_ptr<QSocketNotifier> notifier;
};

zInputWatch::zInputWatch(int fd, std::function<void()> ready)
    : watch_(std::make_unique<zpInputWatch>()) {
    zpToolkit();
    watch_->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(watch_->notifier.get(), &QSocketNotifier::activated, watch_->notifier.get(),
                     [ready = std::move(ready)] { ready(); });
}

zInputWatch::~zInputWatch() = default;
