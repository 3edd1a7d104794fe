// An X server of the test's own (Xvfb on the next free display), with DISPLAY pointing at it for
// the length of a scope. Tests whose outcome depends on every window of the display, such as a
// search for the main program's window by its title, run on it: on the shared test display the
// windows of tests running at the same time would answer instead.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "FakePrograms.h"

// In a server or other program a test starts: it ends with the test, however the test ends,
// and never holds the test's output open (a test runner waits for it to close).
inline void quietTestChild() {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int quiet = open("/dev/null", O_RDWR);
    dup2(quiet, STDIN_FILENO);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
}

class PrivateDisplay {
  public:
    // `screen`: Xvfb's screen 0 as WIDTHxHEIGHTxDEPTH.
    explicit PrivateDisplay(const char* screen = "640x480x24") {
        int ready[2];
        if (pipe2(ready, O_CLOEXEC) != 0) {
            return;
        }
        server_ = fork();
        if (server_ == 0) {
            quietTestChild();
            if (ready[1] == 3) {
                fcntl(3, F_SETFD, 0);
            } else {
                dup2(ready[1], 3);
            }
            execlp("Xvfb", "Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", screen,
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        std::string number;
        char c = 0;
        ssize_t got = 0;
        while ((got = read(ready[0], &c, 1)) == 1 && c != '\n') {
            number += c;
        }
        close(ready[0]);
        if (server_ > 0 && !number.empty()) {
            display_.emplace("DISPLAY", (":" + number).c_str());
        }
    }
    ~PrivateDisplay() {
        display_.reset();
        if (server_ > 0) {
            kill(server_, SIGTERM);
            while (waitpid(server_, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
    }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // Whether the server runs and DISPLAY names it.
    bool aReady() const { return display_.has_value(); }

  private:
    pid_t server_ = -1;
    std::optional<fakeprog::EnvScope> display_;
};
