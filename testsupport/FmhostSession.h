// fmhost's session mode driven from a test: fmhost placed as FMHOME/bin/maker is started as
// FrameMaker is (no arguments, FMHOME set, its output in FMHOME/out) and answered through its
// control socket. A fixture mixes it in beside its own test base; every wait is on a control
// answer or on a process's end.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>

#include "FakePrograms.h"
#include "ToolRun.h"

namespace fmhosttest {

// Whether something accepts connections on the local socket at `path`.
inline bool controlAnswers(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool connected =
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

class SessionDriver {
  protected:
    std::string fControl() const { return home + "/fmhost.ctl"; }

    // Starts `maker` (fmhost under FMHOME/bin) and waits until its control socket answers; the
    // socket exists before any client starts, and the wait ends early if fmhost does.
    void fLaunch(const std::string& maker) {
        pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::setenv("FMHOME", home.c_str(), 1);
            const int out = ::open((home + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(out, 1);
            ::dup2(out, 2);
            ::execl(maker.c_str(), maker.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        for (int i = 0; i < 3000 && !controlAnswers(fControl()); ++i) {
            ASSERT_EQ(::waitpid(pid, nullptr, WNOHANG), 0) << fakeprog::readFile(home + "/out");
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // Runs fmhost ctl with the words of the command.
    tooltest::ToolRun fCtl(const std::string& command) const {
        return tooltest::runCommand(tooltest::shellWord(tooltest::toolPath("fmhost")) + " ctl " +
                                    tooltest::shellWord(fControl()) + " " + command + " 2>&1");
    }
    // Waits for the session to end: its exit status, -1 when it did not exit.
    int fWait() {
        int status = 0;
        const pid_t ended = ::waitpid(pid, &status, 0);
        pid = -1;
        return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The process id of a client, from the session's own list.
    pid_t fClientPid(const std::string& name) const {
        std::istringstream lines(fCtl("clients").output);
        std::string client;
        std::string number;
        while (lines >> client >> number) {
            if (client == name) {
                return static_cast<pid_t>(std::stoi(number));
            }
            lines.ignore(1 << 20, '\n');
        }
        return -1;
    }
    // Ends a session still running.
    void fKill() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }

    std::string home;
    pid_t pid = -1;
};

}  // namespace fmhosttest
