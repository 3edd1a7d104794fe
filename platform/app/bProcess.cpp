#include "app/bProcess.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "app/bArgList.h"
#include "bTypedContainers.h"
#include "app/bpcEnvironment.h"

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
