#include "app/bProcess.h"

#include <fcntl.h>
#include <paths.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <vector>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "app/bArgList.h"
#include "app/bpcEnvironment.h"
#include "bTypedContainers.h"
#include "files/bpStatusCache.h"

namespace {

bool isExecutableFile(const bString& path) {
    struct stat info {};
    return stat(path.data(), &info) == 0 && S_ISREG(info.st_mode) && access(path.data(), X_OK) == 0;
}

bString message(unsigned id, const bString& word) {
    return bAppExists() ? bAppInfo().fGenMessage(id, word) : bString();
}

// The shell's own exit codes for a command it could not find (127) or not execute (126).
bool shellCouldNotStart(int status) {
    return WIFEXITED(status) && (WEXITSTATUS(status) == 126 || WEXITSTATUS(status) == 127);
}

// What a child that could not start the program writes back to the parent before it ends: the
// step that failed and its errno. A start that succeeds writes nothing; the report pipe is
// closed on exec, so the parent reads its end to the end of file.
struct StartReport {
    int step;
    int error;
};
enum StartStep { eStepFork = 1, eStepOutput, eStepExec, eStepEnded };

// The child's status when it could not run the program.
constexpr int kCouldNotStart = 255;

// Only async-signal-safe calls below this line until exec: the parent may have threads, whose
// locks the child inherits in whatever state they were.
[[noreturn]] void reportAndExit(int reportFd, int step, int error) {
    const StartReport report{step, error};
    // One write of a few bytes to a pipe is atomic; the parent sees a short report as none.
    [[maybe_unused]] const ssize_t written = write(reportFd, &report, sizeof report);
    _exit(kCouldNotStart);
}

[[noreturn]] void execInChild(char* const* argv, bProcess::Output output, bool background,
                              int reportFd) {
    // The program starts with no signal blocked, whatever the thread that forked had blocked.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // A program started in the background ignores the terminal's interrupt and quit, as a shell
    // leaves them to a command it runs in the background: the program outlives this one, and a
    // Ctrl-C meant for this program does not end it (FrameMaker with the writer's documents).
    if (background) {
        signal(SIGINT, SIG_IGN);
        signal(SIGQUIT, SIG_IGN);
    }
    if (output == bProcess::eDiscardOutput) {
        const int null = open("/dev/null", O_WRONLY | O_APPEND);
        if (null < 0 || dup2(null, STDOUT_FILENO) < 0 || dup2(null, STDERR_FILENO) < 0) {
            reportAndExit(reportFd, eStepOutput, errno);
        }
        if (null > STDERR_FILENO) {
            close(null);
        }
    }
    execvp(argv[0], argv);
    reportAndExit(reportFd, eStepExec, errno);
}

std::int64_t monotonicMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// In the intermediate process of a start in the background: waits up to `settle` milliseconds
// for the program; one that ended other than with status 0 is reported as not started (its wait
// status in place of an errno). Either way the intermediate process then ends, and a program
// still running goes on without it.
[[noreturn]] void settleAndExit(pid_t program, int settle, int reportFd) {
    const std::int64_t until = monotonicMilliseconds() + settle;
    constexpr timespec kPoll{0, 10 * 1000 * 1000};
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(program, &status, WNOHANG);
        if (ended == program) {
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                reportAndExit(reportFd, eStepEnded, status);
            }
            _exit(0);
        }
        if ((ended < 0 && errno != EINTR) || monotonicMilliseconds() >= until) {
            _exit(0);
        }
        nanosleep(&kPoll, nullptr);
    }
}

// The wait status of the child, or -1 when it cannot be had.
int waitForChild(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return status;
}

// Starts the system shell on the command line with its standard output on `out`, as popen
// does; the child starts with no signal blocked. 0, with the shell's process id, or the error
// number of the failure.
int spawnShellWritingTo(const bString& commandLine, int out, pid_t& shell) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        return ENOMEM;
    }
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return ENOMEM;
    }
    sigset_t none;
    sigemptyset(&none);
    int error = posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    if (error == 0) {
        error = posix_spawnattr_setsigmask(&attributes, &none);
    }
    if (error == 0) {
        error = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    }
    if (error == 0) {
        char shellName[] = "sh";
        char option[] = "-c";
        char* const argv[] = {shellName, option, const_cast<char*>(commandLine.data()), nullptr};
        error = posix_spawn(&shell, _PATH_BSHELL, &actions, &attributes, argv, environ);
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error;
}

// The wait status of a shell whose output pipe was closed before its end. A command that goes on
// writing ends at its next write (SIGPIPE), and the shell with it, having reaped what it
// started; one that neither writes nor ends within a quarter of a second is killed.
int endCutCommand(pid_t shell) {
    constexpr int kChecks = 25;
    constexpr useconds_t kPause = 10000;
    for (int check = 0; check < kChecks; ++check) {
        int status = 0;
        const pid_t ended = waitpid(shell, &status, WNOHANG);
        if (ended == shell) {
            return status;
        }
        if (ended < 0 && errno != EINTR) {
            return -1;
        }
        usleep(kPause);
    }
    kill(shell, SIGKILL);
    return waitForChild(shell);
}

// Appends what arrives on `fd` to `output` until its end, or until `limit` bytes have arrived
// (false then: more may have followed).
bool readAtMost(int fd, std::size_t limit, bString& output) {
    std::size_t got = 0;
    char block[64 * 1024];
    while (got < limit) {
        const ssize_t n = read(fd, block, std::min(sizeof block, limit - got));
        if (n < 0 && errno == EINTR) {
            // A stop signal interrupts the read without ending the command's output.
            continue;
        }
        if (n <= 0) {
            return true;
        }
        output.append(std::string_view(block, static_cast<std::size_t>(n)));
        got += static_cast<std::size_t>(n);
    }
    return false;
}

// The report a child wrote, or false when the pipe closed with none (the program runs).
bool readStartReport(int reportFd, StartReport& report) {
    std::size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&report);
    while (got < sizeof report) {
        const ssize_t n = read(reportFd, bytes + got, sizeof report - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    return got == sizeof report;
}

}  // namespace

bool bProcess::IsExecutable(const bString& command, bString& found) {
    found = command;
    if (command.length() == 0) {
        return false;
    }
    if (command[0] == '/') {
        return isExecutableFile(command);
    }
    bSlistbString dirs;
    bpcGetPathList(dirs);
    bSlistbStringIter walk(dirs);
    while (const RWCollectable* dir = walk()) {
        bString candidate = *static_cast<const bString*>(dir);
        if (!candidate.fLastCharIsEqual('/')) {
            candidate += "/";
        }
        candidate += command;
        found = candidate;
        if (isExecutableFile(candidate)) {
            return true;
        }
    }
    return false;
}

bool bProcess::IsExecutable(const bString& command, bFile& found) {
    bString path;
    const bool executable = IsExecutable(command, path);
    found = bFile(bPathType::eUNIX, path, bString());
    return executable;
}

bool bProcess::fCheckCommand(const bString& commandLine, bString& firstWord) {
    error_ = bString();
    bSlistbString words;
    if (!bArgList::fParseStringIntoSlist(commandLine, words, error_) || !words.fFirst()) {
        return false;
    }
    firstWord = words.aKey();
    bString found;
    if (!IsExecutable(firstWord, found)) {
        error_ = message(msgNotFound, firstWord);
        return false;
    }
    return true;
}

void bProcess::fSetRunError(const bString& firstWord, int error) {
    const unsigned id = error == ENOMEM   ? msgNoResources
                        : error == EAGAIN ? msgTooManyProcesses
                                          : msgUnknownError;
    error_ = message(id, firstWord);
}

bool bProcess::fExecute(const bString& commandLine, bool wait, bool) {
    bString firstWord;
    if (!fCheckCommand(commandLine, firstWord)) {
        return false;
    }
    const bString line = wait ? commandLine : "(" + commandLine + ") &";
    // A command may write any file; one in the background may go on writing after this.
    const bpFilesChanging changing;
    errno = 0;
    const int result = std::system(line.data());
    if (result == -1) {
        fSetRunError(firstWord, errno);
        return false;
    }
    status_ = bInt(result);
    if (shellCouldNotStart(result)) {
        error_ = message(msgNotFound, firstWord);
        return false;
    }
    return true;
}

bool bProcess::fReadPipe(const bString& commandLine, bString& output, std::size_t limit) {
    output = bString();
    bString firstWord;
    if (!fCheckCommand(commandLine, firstWord)) {
        return false;
    }
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        fSetRunError(firstWord, errno);
        return false;
    }
    pid_t shell = -1;
    const bpFilesChanging changing;
    const int spawned = spawnShellWritingTo(commandLine, pipeFds[1], shell);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        fSetRunError(firstWord, spawned);
        return false;
    }
    const bool cut = !readAtMost(pipeFds[0], limit, output);
    close(pipeFds[0]);
    status_ = bInt(cut ? endCutCommand(shell) : waitForChild(shell));
    return true;
}

namespace {

bProcess::StartWatcher& startWatcher() {
    static bProcess::StartWatcher watcher = nullptr;
    return watcher;
}

}  // namespace

bProcess::StartWatcher bProcess::sfSetStartWatcher(StartWatcher watcher) {
    const StartWatcher before = startWatcher();
    startWatcher() = watcher;
    return before;
}

bool bProcess::fExecuteArgs(const bSlistbString& words, bool wait, Output output) {
    return fRun(words, wait, 0, output);
}

bool bProcess::fStartArgs(const bSlistbString& words, int settle, Output output) {
    return fRun(words, false, settle, output);
}

bool bProcess::fRun(const bSlistbString& words, bool wait, int settle, Output output) {
    const bpFilesChanging changing;
    error_ = bString();
    status_ = bInt(0);
    const std::size_t count = words.entries();
    if (count == 0) {
        return false;
    }
    if (startWatcher() != nullptr) {
        return startWatcher()(words, wait);
    }
    const bString firstWord = *static_cast<const bString*>(words.at(0));
    // The vector is built before forking: the child may not allocate.
    std::vector<char*> argv;
    argv.reserve(count + 1);
    for (std::size_t i = 0; i < count; ++i) {
        const auto* word = static_cast<const bString*>(words.at(i));
        if (word->view().find('\0') != std::string_view::npos) {
            error_ = message(msgUnknownError, firstWord);
            return false;
        }
        argv.push_back(const_cast<char*>(word->data()));
    }
    argv.push_back(nullptr);

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        fSetRunError(firstWord, errno);
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        const int error = errno;
        close(report[0]);
        close(report[1]);
        fSetRunError(firstWord, error);
        return false;
    }
    if (child == 0) {
        close(report[0]);
        if (!wait) {
            // The intermediate process ends at once, so the program's parent becomes the
            // system's reaper and this process never holds a dead child it did not wait for.
            const pid_t program = fork();
            if (program < 0) {
                reportAndExit(report[1], eStepFork, errno);
            }
            if (program > 0) {
                if (settle > 0) {
                    settleAndExit(program, settle, report[1]);
                }
                _exit(0);
            }
        }
        execInChild(argv.data(), output, !wait, report[1]);
    }
    close(report[1]);
    return fFinishStart(child, report[0], wait, firstWord);
}

bool bProcess::fFinishStart(int child, int reportFd, bool wait, const bString& firstWord) {
    StartReport report{};
    const bool failed = readStartReport(reportFd, report);
    close(reportFd);
    const int status = waitForChild(child);
    if (failed) {
        if (report.step == eStepFork) {
            fSetRunError(firstWord, report.error);
        } else if (report.step == eStepEnded) {
            error_ = message(msgUnknownError, firstWord);
            status_ = bInt(report.error);
            return false;
        } else {
            error_ = message(report.step == eStepExec ? msgNotFound : msgUnknownError, firstWord);
        }
        status_ = bInt(status);
        return false;
    }
    if (status == -1) {
        error_ = message(msgUnknownError, firstWord);
        return false;
    }
    status_ = bInt(wait ? status : 0);
    return true;
}

int bProcess::aExitStatus() const {
    const int status = status_.aValue();
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return -1;
}
