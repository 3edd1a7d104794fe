#include "app/bProcess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "app/bArgList.h"
#include "app/bpcEnvironment.h"
#include "bTypedContainers.h"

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
enum StartStep { eStepFork = 1, eStepOutput, eStepExec };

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

[[noreturn]] void execInChild(char* const* argv, bProcess::Output output, int reportFd) {
    // The program starts with no signal blocked, whatever the thread that forked had blocked.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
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

bool bProcess::fReadPipe(const bString& commandLine, bString& output) {
    output = bString();
    bString firstWord;
    if (!fCheckCommand(commandLine, firstWord)) {
        return false;
    }
    errno = 0;
    FILE* pipe = popen(commandLine.data(), "r");
    if (pipe == nullptr) {
        fSetRunError(firstWord, errno);
        return false;
    }
    char block[256];
    std::size_t n = 0;
    for (;;) {
        n = std::fread(block, 1, sizeof block, pipe);
        output.append(std::string_view(block, n));
        if (n != 0) {
            continue;
        }
        // A stop signal interrupts the read without ending the command's output.
        if (std::ferror(pipe) && errno == EINTR) {
            std::clearerr(pipe);
            continue;
        }
        break;
    }
    status_ = bInt(pclose(pipe));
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
                _exit(0);
            }
        }
        execInChild(argv.data(), output, report[1]);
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
