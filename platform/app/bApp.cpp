/*
 * Sets up a program's application object and serves its reports on standard output. Construction
 * makes the object current, loads product and machine data, then the options in the constructors
 * that take an options name, and installs the signal handlers last. Progress lives in two parallel
 * lists, steps planned and steps done for each open level. The stop handler works through atomics,
 * since it can interrupt the other methods at any point. The static path functions at the end
 * affect only objects built after they ran.
 */
#include "app/bApp.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "app/bAppInfo.h"
#include "app/bProcess.h"
#include "app/bpAppUtility.h"
#include "app/bpcEnvironment.h"
#include "bSeRe.h"

bString bApp::smProgramDir;

bApp::bApp(const bString& family, const bString& product, const bString& version) {
    fInitialize(family, product, version);
    fInitGlobalInfoAbortHandlers();
}

// The store folder and the registered defaults must both be in place before fLoadOptions, which
// finds the file through the one and replaces the other by stored values of the same class.
bApp::bApp(const bString& family, const bString& product, const bString& version,
           const bString& optionsName, const bpOption* table) {
    fInitialize(family, product, version);
    fCalcOptionsName(optionsName);
    fAddValidOptions(table);
    fLoadOptions();
    fInitGlobalInfoAbortHandlers();
}

bApp::bApp(const bString& family, const bString& product, const bString& version,
           const bString& optionsName, const bpOption* const* tables) {
    fInitialize(family, product, version);
    fCalcOptionsName(optionsName);
    fAddValidOptionArrays(tables);
    fLoadOptions();
    fInitGlobalInfoAbortHandlers();
}

// The global pointer must not outlive the object: a stop signal would write into freed memory.
// The object that becomes current again brings its extension table back with it.
bApp::~bApp() {
    bpResetAppInfo(*this);
    // If another object has registered its own table meanwhile, that one stays.
    if (bpExtensionTypes::sfCurrent() == &extensionTable_) {
        bpExtensionTypes::sfRegister(bAppExists() ? &bAppInfo().extensionTable_ : nullptr);
    }
}

void bApp::fInitialize(const bString& family, const bString& product, const bString& version) {
    bpSetAppInfo(*this);
    bpExtensionTypes::sfRegister(&extensionTable_);
    bpAppUtility::fLoadProductInfo(*this, family, product, version);
    bpAppUtility::fLoadMachineInfo(*this);
}

void bApp::fLoadUser() const {
    // It fills mutable members only: the entry stands for what the object was made with.
    std::call_once(userLoaded_,
                   [this] { bpAppUtility::fLoadUserInfo(const_cast<bApp&>(*this), ""); });
}

// Goes through the virtual fUpdateNoAbort, so a front end that overrides only that hook still gets
// its events processed before the flag is read.
bool bApp::fUpdateAbort() {
    fUpdateNoAbort();
    return abort_.load();
}

void bApp::fUpdateNoAbort() {}

bool bApp::fUpdateContinue(const bString&) {
    fUpdateNoAbort();
    return true;
}

void bApp::fStartStatus(const bString& msg) {
    fSetStartStatus(msg);
    if (echo_) {
        std::fwrite(msg.data(), 1, msg.length(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}

void bApp::fEndStatus() {}

void bApp::fStartProgress(int steps) {
    fSetStartProgress(steps);
}

void bApp::fEndProgress() {
    int percent = 0;
    fSetEndProgress(percent);
}

void bApp::fSetProgress(int) {}

void bApp::fStartBusy() {
    fSetStartBusy();
}

void bApp::fEndBusy() {
    fSetEndBusy();
}

void bApp::fLogMsg(const bString& msg, const bInt& level) {
    std::fwrite(msg.data(), 1, msg.length(), stdout);
    std::fprintf(stdout, ", code = %d\n", level.aValue());
    std::fflush(stdout);
}

void bApp::fClearLogMsg() {}

// Without a string table every id is missing, and a missing id gives the empty text; handing
// back the buffer as it stood would repeat whatever message was built last.
const bString& bApp::fLoadString(unsigned) {
    message_ = bString();
    return message_;
}

const bString& bApp::fGenMessage(unsigned id, const bString& a1, const bString& a2,
                                 const bString& a3, const bString& a4) {
    bString text = fLoadString(id);
    if (text.length() != 0) {
        static const bRegExp place("%s");
        const bString* arguments[] = {&a1, &a2, &a3, &a4};
        std::size_t used = 0;
        bSeRe cursor(text);
        while (cursor.fFind(place)) {
            cursor.fReplace(used < 4 ? *arguments[used] : bString());
            ++used;
            // Moves past the text just put in, so that a "%s" inside an argument is not filled by
            // the next one: "%s of %s" with "a%s" and "b" gives "a%s of b".
            cursor.fAdvance();
        }
    }
    message_ = text;
    return message_;
}

bool bApp::fSetStartProgress(int steps) {
    const bool outermost = totals_.fEntries() == 0;
    if (outermost) {
        percent_ = 0;
        abort_.store(false);
        inProgress_.store(true);
    }
    // At least 1, because fSetEndProgress divides by this number. Both lists must grow and shrink
    // together, as one index serves both.
    totals_.fInsert(bInt(steps < 1 ? 1 : steps));
    done_.fInsert(bInt(0));
    return outermost;
}

bool bApp::fSetEndProgress(int& percent) {
    if (totals_.fEntries() == 0) {
        percent_ = 100;
        percent = percent_;
        return true;
    }
    totals_.fDeleteLast();
    done_.fDeleteLast();
    const unsigned levels = totals_.fEntries();
    if (levels == 0) {
        inProgress_.store(false);
        percent_ = 100;
        percent = percent_;
        return true;
    }
    done_.fAt(bInt(static_cast<int>(levels - 1)));
    totals_.fAt(bInt(static_cast<int>(levels - 1)));
    // Closing a level counts as one finished step of the level around it. The cap keeps a level
    // that opens more inner levels than it announced from passing its own share.
    int& innermostDone = done_.aKey().aValue();
    const int innermostTotal = totals_.aKey().aValue();
    innermostDone = innermostDone < innermostTotal ? innermostDone + 1 : innermostTotal;

    // Each level fills a part of one step of the level outside it. With 1 of 4 steps done outside
    // and 2 of 5 inside, the first pass adds 100 * 1 / 4 = 25 and leaves a scale of 25, and the
    // second adds 25 * 2 / 5 = 10, so the result is 35. Once integer division brings the scale to
    // 0, deeper levels can add nothing and the loop ends.
    long long sum = 0;
    long long scale = 100;
    for (unsigned level = 0; level < levels && scale > 0; ++level) {
        done_.fAt(bInt(static_cast<int>(level)));
        totals_.fAt(bInt(static_cast<int>(level)));
        const long long total = totals_.aKey().aValue();
        sum += scale * done_.aKey().aValue() / total;
        scale /= total;
    }
    if (sum > 100) {
        percent_ = 100;
    } else if (sum > percent_) {
        percent_ = static_cast<int>(sum);
    }
    percent = percent_;
    return false;
}

bool bApp::fSetStartStatus(const bString& msg) {
    status_.fInsert(msg);
    return true;
}

bool bApp::fSetEndStatus(bString& current) {
    const unsigned n = status_.fEntries();
    // The count is taken before the pop, so n - 2 is the entry below the top. With "Load" and then
    // "Parse" on the stack, the first call gives "Load" and true, the second the empty text and
    // false.
    if (n >= 2 && status_.fAt(bInt(static_cast<int>(n - 2)))) {
        current = status_.aKey();
    } else {
        current = bString();
    }
    status_.fDeleteLast();
    return n >= 2;
}

bool bApp::fSetStartBusy() {
    const bool first = busy_.aValue() == 0;
    busy_ += 1;
    return first;
}

bool bApp::fSetEndBusy() {
    const bool last = busy_.aValue() == 1;
    busy_ -= 1;
    return last;
}

namespace {

// A handler may use an atomic only if it is lock-free; otherwise it could wait for a lock held by
// the very thread it interrupted.
static_assert(std::atomic<bool>::is_always_lock_free, "the stop-signal handler stores the flag");
static_assert(std::atomic<int>::is_always_lock_free, "the stop-signal handler reads the pipe");

// The pipe a front end watches for stop signals; -1 while none does.
std::atomic<int> stopSignalNotifier{-1};

extern "C" void unixProcessStopHandler(int signal) {
    const bool working = bpAppInfoSignalSafeAbort();
    const int notifier = stopSignalNotifier.load();
    if (!working && notifier >= 0) {
        // write may change errno, and the interrupted code may not have read the value of its own
        // failed call yet.
        const int saved = errno;
        const auto number = static_cast<unsigned char>(signal);
        // A full pipe already holds a stop for the front end: this one may be dropped.
        [[maybe_unused]] const ssize_t written = write(notifier, &number, 1);
        errno = saved;
    }
}

extern "C" void brokenPipeHandler(int) {}

void install(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Without SA_RESTART a blocking call such as read returns with EINTR when the signal arrives,
    // instead of going on waiting.
    action.sa_flags = 0;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void bApp::fInitGlobalInfoAbortHandlers() {
    install(SIGINT, unixProcessStopHandler);
    install(SIGTERM, unixProcessStopHandler);
    install(SIGPIPE, brokenPipeHandler);
}

void bApp::sfSetStopSignalNotifier(int fd) {
    stopSignalNotifier.store(fd);
}

const bString& bApp::platformTypeString() {
    platformTypeText_ = bString(std::to_string(platformType_));
    return platformTypeText_;
}

void bApp::fChangeUser(const bString& login) {
    // The real user's entry, not read yet, is never read over this one later.
    std::call_once(userLoaded_, [] {});
    bpAppUtility::fLoadUserInfo(*this, login);
    // The store folder lies below the home folder, which has just changed.
    fCalcOptionsName(optionsName_);
}

void bApp::sfSetHomeOverride(const bString& home) {
    bpAppUtility::fSetHomeOverride(home);
}

void bApp::fCalcProgramDir(const bString& argv0) {
    bString program;
    if (argv0.length() != 0 && argv0[0] == '/') {
        program = argv0;
    } else if (!bProcess::IsExecutable(argv0, program)) {
        program = bpAppUtility::fAbsolutePath(argv0);
    }
    program = bpAppUtility::fAbsolutePath(program);
    const std::size_t slash = program.view().rfind('/');
    // "/opt/demo/run" gives "/opt/demo". For "/run" the slash is at 0 and the part before it would
    // be empty, so the root is named outright.
    smProgramDir = slash == 0 ? bString("/") : bString(program.view().substr(0, slash));
}

void bApp::fForceCalcZuvezizUdez(const bString& argv0) {
    fCalcProgramDir(argv0);
    bString root = smProgramDir;
    const std::string_view dir = root.view();
    const std::size_t slash = dir.rfind('/');
    // Programs are installed in bin/bin.<processor>_<system> below the root.
    if (dir.substr(slash + 1).starts_with("bin.")) {
        // Two levels up from "/opt/demo/bin/bin.x_y" is "/opt/demo". A program folder with another
        // kind of name is itself taken as the root.
        root = bpAppUtility::fAbsolutePath(root + "/../..");
    }
    bpcPutEnv("ZUVEZIZUDEZ", root);
}

void bApp::fCalcZuvezizUdez(const bString& argv0) {
    bString root;
    bpcGetEnv("ZUVEZIZUDEZ", root);
    // A root already set in the environment wins, and then only the program folder is computed; an
    // empty value counts as unset.
    if (root.length() == 0) {
        fForceCalcZuvezizUdez(argv0);
    } else {
        fCalcProgramDir(argv0);
    }
}
