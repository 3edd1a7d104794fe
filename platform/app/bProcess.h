// bProcess: runs a command line through the system shell, in the foreground or the background,
// or through a read pipe that collects its output; or runs a program on an argument vector with
// no shell between. The command's first word must name an executable program, found directly or
// along PATH. Failures leave a numbered message (6000-6003, built by the application object) in
// the error text.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bInt.h"
#include "bString.h"
#include "bTypedContainers.h"
#include "files/bFile.h"

class bProcess {
  public:
    // The messages of a command that could not run; "%s" stands for the command's first word.
    enum Message {
        msgNotFound = 6000,
        msgNoResources = 6001,
        msgTooManyProcesses = 6002,
        msgUnknownError = 6003
    };
    // Where a program started on an argument vector writes its standard output and error.
    enum Output { eKeepOutput, eDiscardOutput };

    bProcess() = default;
    virtual ~bProcess() = default;

    // An absolute command is tested at its own path, any other along the directories of PATH.
    // True, with the path found, when it names an executable regular file; otherwise false with
    // the last candidate tried.
    static bool IsExecutable(const bString& command, bString& found);
    static bool IsExecutable(const bString& command, bFile& found);

    // Runs the line with the shell; without `wait` the shell starts it in the background and
    // returns at once. True when the command ran, whatever its exit code: the wait status is
    // then in aStatus(). False with message 6000 when the first word is not an executable
    // program or the shell could not start it, and with 6001-6003 when the shell itself could
    // not be run. `unused` is accepted for callers of the older form.
    bool fExecute(const bString& commandLine, bool wait, bool unused = false);
    // No limit on what fReadPipe collects.
    static constexpr std::size_t unlimited = SIZE_MAX;
    // Runs the line with the shell and collects what it writes on standard output (NUL bytes
    // included), at most `limit` bytes: once that many have arrived the pipe is closed, which
    // ends a command that goes on writing, and the command is reaped (killed when it has not
    // ended within a quarter of a second), so that a command that writes without end can neither
    // hold the caller nor fill its memory. True once it ran, whatever its exit status; the wait
    // status is in aStatus().
    bool fReadPipe(const bString& commandLine, bString& output, std::size_t limit = unlimited);
    // Runs the program named by the first word with the words as its argument vector: no shell
    // reads them, so each word reaches the program unchanged as one argument. A first word
    // without "/" is searched along PATH. With `wait` the call waits for the program and keeps
    // its wait status in aStatus(); without, it returns once the program runs, and the program
    // is not a child of this process (an intermediate process starts it and ends at once), so
    // it leaves no zombie behind when it ends, and it starts with the terminal's interrupt and
    // quit (SIGINT, SIGQUIT) ignored, as a shell starts a command in the background. With
    // eDiscardOutput its standard output and error are appended to /dev/null. False with message
    // 6000 when the program cannot be found or executed (the failure of the exec itself is
    // reported, not lost), 6001-6003 when no process could be made, 6003 for a word that holds a
    // NUL byte (an argument cannot), and false with an empty text for no words.
    bool fExecuteArgs(const bSlistbString& words, bool wait, Output output = eKeepOutput);
    // Starts the program as fExecuteArgs does without `wait`, then gives it up to `settle`
    // milliseconds to fail: a program that ends within them other than with status 0 (a
    // browser command that found nothing to show the page with) was not started, and gives
    // false with message 6003 and its wait status in aStatus(). A program still running then,
    // or ended with 0, was started. The call returns as soon as that is known.
    bool fStartArgs(const bSlistbString& words, int settle, Output output = eKeepOutput);
    // How long a browser started in the background has to fail for its start to count as
    // failed: a browser command that cannot show the page ends well within it.
    static constexpr int browserSettleMilliseconds = 1000;

    // What fExecuteArgs does in place of starting a program, for tools that show what would
    // start: it gets the words and gives the result fExecuteArgs returns. Null (the default)
    // starts programs. Gives the one in force before.
    using StartWatcher = bool (*)(const bSlistbString& words, bool wait);
    static StartWatcher sfSetStartWatcher(StartWatcher watcher);

    // The wait status of the last command (as waitpid gives it).
    const bInt& aStatus() const { return status_; }
    // The exit code of the last command; 128 plus the signal number when a signal ended it.
    int aExitStatus() const;
    const bString& aError() const { return error_; }

  private:
    // Splits the line and checks its first word; on failure the error text is set.
    bool fCheckCommand(const bString& commandLine, bString& firstWord);
    void fSetRunError(const bString& firstWord, int error);
    // fExecuteArgs and fStartArgs: `settle` (milliseconds) is 0 unless starting in the
    // background.
    bool fRun(const bSlistbString& words, bool wait, int settle, Output output);
    // The parent's side of fRun once the child exists: reads the child's report of a
    // failed start, then reaps it (the program itself when waiting).
    bool fFinishStart(int child, int reportFd, bool wait, const bString& firstWord);

    bInt status_;
    bString error_;
};
