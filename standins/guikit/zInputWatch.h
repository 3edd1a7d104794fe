// zInputWatch: calls a function from the event loop whenever a file descriptor has data to read,
// such as the read end of a pipe that a signal handler writes to. Long operations that process
// only the window system's events (zApp::dispatchPending) leave it until they are done.
#pragma once

#include <functional>
#include <memory>

struct zpInputWatch;

class zInputWatch {
  public:
    // Watches `fd`, which stays the caller's and must outlive the watch; `ready` reads what is
    // there, or it is called again.
    zInputWatch(int fd, std::function<void()> ready);
    ~zInputWatch();
    zInputWatch(const zInputWatch&) = delete;
    zInputWatch& operator=(const zInputWatch&) = delete;

  private:
    std::unique_ptr<zpInputWatch> watch_;
};
