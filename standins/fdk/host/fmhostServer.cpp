/*
 * One poll loop serves client processes over their channels and a Unix control socket for
 * commands. fRun sets up the folder, log, signals, control socket and clients in that order, then
 * loops until an end was asked for and each client was reaped. An event waits in its client's
 * queue until the client's "WAIT" is open; fDeliver then sends it, and "DONE" answers the control
 * connection waiting for it. Waiters are indexes into `connections`, -1 for none. Signals reach
 * the loop as bytes in a pipe, and reports pass through the session's console, from which fLogNew
 * copies them to the log.
 */
#include "fmhostServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "bEscapedText.h"
#include "fmhostCalls.h"
#include "fmhostChildStart.h"

namespace {

// How long a client may take to end after "QUIT" before it gets SIGTERM, and after SIGTERM
// before it gets SIGKILL, so that the session always ends.
constexpr auto kQuitGrace = std::chrono::seconds(10);
// How long a client's channel may stay full before the client counts as gone.
constexpr auto kSendGrace = std::chrono::seconds(10);
// How often the loop wakes with nothing to do: delayed prints and the grace times are due on
// the clock, not on an event.
constexpr int kTick = 200;

// The write end of the pipe the signal handler reports through.
int gSignalPipe = -1;

// Does no more than one write, which a signal handler is allowed to do; the real work happens in
// fOnSignals. errno is put back because the handler can run between a failed call and the code
// that looks at its errno.
void onSignal(int number) {
    const int saved = errno;
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t n = ::write(gSignalPipe, &byte, 1);
    errno = saved;
}

// A dropped peer is an error of the send that finds it, not a signal that ends the session.
// A handler rather than SIG_IGN, which the clients would inherit.
void onBrokenPipe(int) {}

// The pipe comes before the handlers because onSignal writes to it. Its ends are close-on-exec, so
// that a started program does not hold them, and non-blocking, so that fOnSignals can read until
// it is empty and the handler never hangs on a full pipe.
bool installSignals(int pipeEnds[2]) {
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        return false;
    }
    gSignalPipe = pipeEnds[1];
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    // Interrupted calls resume where the system allows it; poll does not and returns EINTR, which
    // fRun accepts.
    action.sa_flags = SA_RESTART;
    action.sa_handler = onSignal;
    for (const int number : {SIGCHLD, SIGTERM, SIGINT}) {
        ::sigaction(number, &action, nullptr);
    }
    action.sa_handler = onBrokenPipe;
    ::sigaction(SIGPIPE, &action, nullptr);
    return true;
}

std::string escaped(std::string_view text) {
    return bEscapedText(text);
}

}  // namespace

// The parameter has been moved from when controlPath is built, hence `this->home`. This relies on
// `home` being declared before `controlPath` in the class.
fmhostServer::fmhostServer(std::string home)
    : home(std::move(home)), controlPath(this->home + "/fmhost.ctl") {}

// Also runs after a start that stopped half way, so each descriptor is checked against -1. The
// socket file is removed only when this object made it; otherwise a start refused because another
// session runs here would delete that session's socket.
fmhostServer::~fmhostServer() {
    for (auto& client : clients) {
        if (client->channel >= 0) {
            ::close(client->channel);
        }
    }
    for (Connection& connection : connections) {
        if (connection.fd >= 0) {
            ::close(connection.fd);
        }
    }
    if (controlFd >= 0) {
        ::close(controlFd);
    }
    if (controlCreated) {
        ::unlink(controlPath.c_str());
    }
    if (logFd >= 0) {
        ::close(logFd);
    }
}

bool fmhostServer::fCheckHome(std::string& message) {
    // The control socket answers this user alone; a folder that another user owns could have
    // the socket replaced under it.
    struct stat info {};
    // stat follows a symbolic link, so the folder may be reached through one; the owner compared
    // below is the target's.
    if (::stat(home.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        message = home + ": not a folder";
        return false;
    }
    if (info.st_uid != ::geteuid()) {
        message = home + ": the folder does not belong to this user";
        return false;
    }
    return true;
}

bool fmhostServer::fOpenLog(std::string& message) {
    const std::string path = home + "/fmhost.log";
    // O_NOFOLLOW refuses a symbolic link in the log's place, and O_APPEND puts each write at the
    // current end of the file. The mode counts only when the file is created.
    logFd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (logFd < 0) {
        message = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool fmhostServer::fOpenControl(std::string& message) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The array must also hold the terminating zero, so a path as long as the array is refused
    // already. On Linux it has 108 bytes, which leaves 107 for the path.
    if (controlPath.size() >= sizeof address.sun_path) {
        message = controlPath + ": the path is too long for a socket";
        return false;
    }
    std::memcpy(address.sun_path, controlPath.c_str(), controlPath.size() + 1);
    struct stat info {};
    // lstat looks at the entry itself, so a symbolic link counts as something that is not a socket
    // and is left alone.
    if (::lstat(controlPath.c_str(), &info) == 0) {
        // A socket left by a session that is gone is replaced; a live one, or anything that is
        // not a socket, is left alone.
        if (!S_ISSOCK(info.st_mode)) {
            message = controlPath + ": exists and is not a socket";
            return false;
        }
        const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Connecting succeeds only while some process listens; the file of a session that is gone
        // refuses it.
        const bool live = probe >= 0 && ::connect(probe, reinterpret_cast<sockaddr*>(&address),
                                                  sizeof address) == 0;
        if (probe >= 0) {
            ::close(probe);
        }
        if (live) {
            message = controlPath + ": another session is running here";
            return false;
        }
        ::unlink(controlPath.c_str());
    }
    controlFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (controlFd < 0) {
        message = std::string("control socket: ") + std::strerror(errno);
        return false;
    }
    // Mode 0600 from the moment it exists.
    const mode_t mask = ::umask(077);
    const bool bound =
        ::bind(controlFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    const int bindError = errno;
    ::umask(mask);
    if (!bound || ::listen(controlFd, 16) != 0) {
        // listen runs only after a successful bind, so errno is its error when `bound` is true;
        // otherwise the saved error of bind is the one to show.
        message = controlPath + ": " + std::strerror(bound ? errno : bindError);
        return false;
    }
    // From here on the destructor removes the socket file.
    controlCreated = true;
    return true;
}

// Nothing that goes wrong here stops the session: a missing, oversized or partly unusable
// registration is reported, and the session goes on with the clients that did start, even with
// none.
void fmhostServer::fStartClients() {
    const std::string path = home + "/fmhost.clients";
    // One byte more than the limit is asked for, so that a file of exactly 1048576 bytes passes
    // while a longer one shows itself with 1048577, without being read whole.
    std::string text(fmhostMaxRegistration + 1, '\0');
    {
        // Closed before any client starts.
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            fReport("fmhost: no client registration in " + path);
            return;
        }
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        // A file shorter than the buffer puts the stream in a failed state, which is the normal
        // case here; gcount tells how much came.
        text.resize(static_cast<std::size_t>(in.gcount()));
    }
    if (text.size() > fmhostMaxRegistration) {
        fReport("fmhost: " + path + ": larger than a registration can be; no client started");
        return;
    }
    std::vector<std::string> problems;
    const std::vector<fmhostRegistration> registrations =
        fmhostReadRegistration(text, home, problems);
    for (const std::string& problem : problems) {
        fReport("fmhost: " + path + ": " + problem);
    }
    for (const fmhostRegistration& registration : registrations) {
        fStartClient(registration);
    }
}

void fmhostServer::fStartClient(const fmhostRegistration& registration) {
    struct stat info {};
    // Checked before the start so that the report can name the cause. A folder or a file without
    // execute permission does exist, so both are reported as not executable.
    if (::stat(registration.program.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        ::access(registration.program.c_str(), X_OK) != 0) {
        fReport("fmhost: client " + registration.name + ": " + registration.program +
                (::access(registration.program.c_str(), F_OK) != 0 ? " is missing"
                                                                   : " is not executable"));
        return;
    }
    auto client = std::make_unique<Client>();
    client->name = registration.name;
    client->program = registration.program;
    std::string message;
    // A client enters `clients` only after its process has started. An entry without a process
    // would never be reaped, and fAllEnded would never become true.
    if (!fmhostStartChild(registration.program, client->pid, client->channel, message)) {
        fReport("fmhost: client " + registration.name + ": " + message);
        return;
    }
    // FrameMaker's first initialisation waits for the client's first service step.
    client->queue.push_back(Queued{fdkEvent{fdkEvent::Initialize, 1}, -1});
    // A child that ends at once is not missed: its SIGCHLD stays in the pipe until the loop reads
    // it, and by then the client is in the list.
    clients.push_back(std::move(client));
}

int fmhostServer::fRun(std::string& message) {
    int signalPipe[2] = {-1, -1};
    if (!fCheckHome(message) || !fOpenLog(message) || !installSignals(signalPipe) ||
        !fOpenControl(message)) {
        // installSignals is the one step that gives no message, so an empty text means that it
        // failed and errno still holds the reason. This needs a caller that passes an empty
        // `message`.
        if (message.empty()) {
            message = std::string("signals: ") + std::strerror(errno);
        }
        return 1;
    }
    const int signals = signalPipe[0];
    fStartClients();
    fLogNew();
    while (!(ending && fAllEnded())) {
        // Clients and connections added while serving these are polled next time round.
        const std::size_t clientCount = clients.size();
        const std::size_t connectionCount = connections.size();
        // The order of this list is what the index arithmetic below relies on: signals at 0, the
        // control socket at 1, then the clients, then the connections. With two clients the first
        // connection is at 2 + 2 = 4.
        std::vector<pollfd> polled{{signals, POLLIN, 0}, {controlFd, POLLIN, 0}};
        for (const auto& client : clients) {
            // A closed channel is -1. poll ignores negative descriptors and gives them no events,
            // so closed clients keep their place and the indexes still fit.
            polled.push_back(pollfd{client->channel, POLLIN, 0});
        }
        for (const Connection& connection : connections) {
            // A connection whose command waits for its answer is not polled: a peer that hangs
            // up meanwhile must not wake the loop over and over.
            const bool running =
                !connection.answered && connection.in.find('\n') != std::string::npos;
            polled.push_back(pollfd{running ? -1 : connection.fd,
                                    short(connection.answered ? POLLOUT : POLLIN), 0});
        }
        // An interruption is no failure: the signal has left its byte in the pipe, where the next
        // round finds it at the latest.
        if (::poll(polled.data(), polled.size(), kTick) < 0 && errno != EINTR) {
            break;
        }
        if ((polled[0].revents & POLLIN) != 0) {
            fOnSignals(signals);
        }
        if ((polled[1].revents & POLLIN) != 0) {
            fAccept();
        }
        for (std::size_t i = 0; i < clientCount; ++i) {
            // Any event counts, not only POLLIN: a hang-up is reported unasked, and left alone it
            // would make poll return at once each time. The channel is checked again because fReap
            // may have closed it since the poll.
            if (polled[2 + i].revents != 0 && clients[i]->channel >= 0) {
                fOnChannel(*clients[i]);
            }
        }
        for (std::size_t i = 0; i < connectionCount; ++i) {
            const short revents = polled[2 + clientCount + i].revents;
            if (revents != 0 && connections[i].fd >= 0) {
                connections[i].answered ? fOnWritable(static_cast<int>(i))
                                        : fOnConnection(static_cast<int>(i));
            }
        }
        // Work due by the clock is done each round, whatever woke the loop. The log comes last so
        // that it takes in what this round reported.
        session.fWriteDuePrints();
        fSignalLateClients();
        fLogNew();
    }
    // Connections in quitWaiters get their "ok" only once the loop has been left.
    for (const int waiter : quitWaiters) {
        fAnswer(waiter, "", true);
    }
    // The answers of the last commands go out before the session's socket disappears.
    for (std::size_t i = 0; i < connections.size(); ++i) {
        while (connections[i].fd >= 0 && connections[i].answered) {
            pollfd out{connections[i].fd, POLLOUT, 0};
            // A peer that does not read its answer holds up the exit for one second at most before
            // its connection is given up.
            if (::poll(&out, 1, 1000) <= 0) {
                break;
            }
            fOnWritable(static_cast<int>(i));
        }
    }
    // A last console text without its line feed still makes a line of the log.
    if (!session.aConsole().empty() && session.aConsole().back() != '\n') {
        session.fConsole("\n");
    }
    fLogNew();
    ::close(signals);
    ::close(signalPipe[1]);
    gSignalPipe = -1;
    return 0;
}

void fmhostServer::fOnSignals(int pipe) {
    // Each byte is the number of a signal that came.
    bool end = false;
    char numbers[64];
    ssize_t n;
    // Reads until the pipe is empty, when the non-blocking read gives -1.
    while ((n = ::read(pipe, numbers, sizeof numbers)) > 0) {
        for (ssize_t i = 0; i < n; ++i) {
            end = end || numbers[i] == SIGTERM || numbers[i] == SIGINT;
        }
    }
    // Done whichever signal came, and before an end begins, so that fBeginEnd already finds the
    // clients that are gone marked as ended.
    fReap();
    if (end) {
        fBeginEnd();
    }
}

// Several children that end close together can share one SIGCHLD, so waitpid is repeated until it
// has no ended child left to give. Only this method sets `ended`, which fAllEnded waits for; a
// closed channel alone does not end a client.
void fmhostServer::fReap() {
    int status = 0;
    pid_t pid;
    while ((pid = ::waitpid(-1, &status, WNOHANG)) > 0) {
        for (auto& owned : clients) {
            Client& client = *owned;
            // The system may give a reaped process's number to a later child, so a client that has
            // ended must not match again.
            if (client.pid != pid || client.ended) {
                continue;
            }
            client.ended = true;
            if (WIFSIGNALED(status)) {
                client.state = "killed " + std::to_string(WTERMSIG(status));
                fReport("fmhost: client " + client.name + " (pid " + std::to_string(pid) +
                        ") was killed by signal " + std::to_string(WTERMSIG(status)));
            } else {
                client.state = "ended " + std::to_string(WEXITSTATUS(status));
                fReport("fmhost: client " + client.name + " (pid " + std::to_string(pid) +
                        ") ended with exit status " + std::to_string(WEXITSTATUS(status)));
            }
            // The end was reported above, so no reason is given. This also answers the waiters of
            // events the client never finished, with an error, before those that waited for its
            // end get their "ok".
            fDisconnect(client, "");
            for (const int waiter : client.endWaiters) {
                fAnswer(waiter, "", true);
            }
            client.endWaiters.clear();
        }
    }
}

// Takes one read of up to 65536 bytes and handles each complete message in it. A read may bring
// several messages or only part of one; the reader in `frames` keeps the part until the rest
// arrives.
void fmhostServer::fOnChannel(Client& client) {
    char buffer[65536];
    const ssize_t n = ::recv(client.channel, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
        return;
    }
    // 0 means the client closed its end. Its process may still be running, so its state stays as
    // it is until fReap sees the process end.
    if (n <= 0) {
        fDisconnect(client, "");
        return;
    }
    client.frames.fAppend(std::string_view(buffer, static_cast<std::size_t>(n)));
    std::string payload;
    for (;;) {
        const fdkFrameReader::Result result = client.frames.fNext(payload);
        if (result == fdkFrameReader::Incomplete) {
            return;
        }
        fdkMessage message;
        if (result == fdkFrameReader::Malformed || !fdkMessage::sfParse(payload, message)) {
            fDisconnect(client, "sent a malformed message");
            return;
        }
        fOnMessage(client, message);
        // Handling a message can close the channel, for example when sending the answer fails; the
        // messages behind it are then dropped.
        if (client.channel < 0) {
            return;
        }
    }
}

// `waiting` and `busy` decide which messages fit: "WAIT" only with neither set, "DONE" only while
// busy, "CALL", "CANCEL" and "BYE" at any time, so a client can make calls from within a callback.
// Only "CALL" may carry further fields; any other message with more than one falls through to the
// last branch and costs the client its channel.
void fmhostServer::fOnMessage(Client& client, const fdkMessage& message) {
    const std::string_view name = message.aName();
    const bool bare = message.aFields().size() == 1;
    if (name == "CALL") {
        fdkMessage answer;
        // All clients share the one session, so it is told before each call who is calling.
        session.fSetClientName(client.name);
        if (!fmhostAnswerCall(session, message, answer)) {
            fDisconnect(client, "sent a malformed call");
            return;
        }
        fSend(client, answer);
        // A call can end the session. This is looked at after the answer was sent, so that the
        // caller gets its answer before any "QUIT".
        if (session.aEnded() && !ending) {
            fBeginEnd();
        }
    } else if (name == "WAIT" && bare && !client.waiting && !client.busy) {
        client.waiting = true;
        // An event or a "QUIT" may be due already, and then it goes out at once.
        fDeliver(client);
    } else if (name == "CANCEL" && bare) {
        // A "CANCEL" that crossed an event was answered by the event.
        if (client.waiting) {
            // With the wait closed, an event queued later stays in the queue until the next
            // "WAIT".
            client.waiting = false;
            fSend(client, fdkMessage("NONE"));
        }
    } else if (name == "DONE" && bare && client.busy) {
        client.busy = false;
        if (client.busyWaiter >= 0) {
            fAnswer(client.busyWaiter, "", true);
            client.busyWaiter = -1;
        }
    } else if (name == "BYE" && bare) {
        session.fSetClientName(client.name);
        session.fShutDown();
    } else {
        fDisconnect(client, "sent a message out of place");
    }
}

// Answers an open "WAIT" with at most one message and does nothing without one, so it can be
// called after any change to the client. "QUIT" goes ahead of queued events and does not set
// `busy`, since no "DONE" is expected for it.
void fmhostServer::fDeliver(Client& client) {
    if (!client.waiting || client.channel < 0) {
        return;
    }
    if (client.quitting) {
        client.waiting = false;
        fSend(client, fdkMessage("QUIT"));
    } else if (!client.queue.empty()) {
        // Copied, because pop_front destroys the element. The flags are set before sending: if
        // fSend loses the client, fDisconnect resets them and answers the waiter with an error.
        // Set afterwards, they would mark a client that is gone as busy and leave its connection
        // without an answer.
        const Queued next = client.queue.front();
        client.queue.pop_front();
        client.waiting = false;
        client.busy = true;
        client.busyWaiter = next.waiter;
        fSend(client, fdkEventMessage(next.event));
    }
}

// Sends the whole frame before it returns, holding up the loop while the channel is full. The ten
// seconds are for the whole message, not for each part. A failure is not returned; it shows in
// `channel` being -1.
void fmhostServer::fSend(Client& client, const fdkMessage& message) {
    const std::string frame = message.fFrame();
    std::string_view rest(frame);
    const auto due = Clock::now() + kSendGrace;
    while (!rest.empty() && client.channel >= 0) {
        const ssize_t n = ::send(client.channel, rest.data(), rest.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && errno == EAGAIN) {
            // A client that stops reading its answers must not stop the session.
            if (Clock::now() >= due) {
                fDisconnect(client, "does not read its channel");
                return;
            }
            // Waits for room for at most one tick, then tries again and looks at the deadline.
            pollfd out{client.channel, POLLOUT, 0};
            ::poll(&out, 1, kTick);
            continue;
        }
        if (n <= 0) {
            fDisconnect(client, "");
            return;
        }
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
}

// May run twice for one client, first when its channel ends and again when fReap finds the process
// gone. Each waiter is still answered once, because busyWaiter is reset and the queue cleared, and
// a reason is reported only by the call that closes the channel.
void fmhostServer::fDisconnect(Client& client, const std::string& reason) {
    if (client.channel >= 0) {
        ::close(client.channel);
        client.channel = -1;
        if (!reason.empty()) {
            fReport("fmhost: client " + client.name + " " + reason + "; its channel is closed");
        }
    }
    client.waiting = false;
    client.busy = false;
    const std::string why = "client " + client.name + " is gone";
    if (client.busyWaiter >= 0) {
        fAnswer(client.busyWaiter, "", false, why);
        client.busyWaiter = -1;
    }
    for (const Queued& queued : client.queue) {
        if (queued.waiter >= 0) {
            fAnswer(queued.waiter, "", false, why);
        }
    }
    client.queue.clear();
}

// Drops the events not yet sent and answers their waiters with an error, but leaves an event being
// handled alone: its "DONE" still answers its waiter, and the "QUIT" follows at the next "WAIT". A
// client already waiting gets it at once.
void fmhostServer::fRequestQuit(Client& client) {
    if (client.ended || client.quitting) {
        return;
    }
    client.quitting = true;
    client.quitDue = Clock::now() + kQuitGrace;
    for (const Queued& queued : client.queue) {
        if (queued.waiter >= 0) {
            fAnswer(queued.waiter, "", false, "client " + client.name + " is ending");
        }
    }
    client.queue.clear();
    fDeliver(client);
}

// Reached from SIGTERM, SIGINT or a call that ended the session; `ending` lets it take effect
// once. Without clients the loop ends at its next check.
void fmhostServer::fBeginEnd() {
    if (ending) {
        return;
    }
    ending = true;
    fReport("fmhost: the session ends");
    for (auto& client : clients) {
        fRequestQuit(*client);
    }
}

// A client that ignores everything gets SIGTERM about 10 seconds after it was asked to quit and
// SIGKILL about 10 seconds later; after these two only fReap is left to act. Ended clients are
// passed over because their number may belong to another process by now, and a pid of 0 or below
// would make kill address a group of processes.
void fmhostServer::fSignalLateClients() {
    const auto now = Clock::now();
    for (auto& client : clients) {
        if (client->ended || !client->quitting || now < client->quitDue || client->pid <= 0) {
            continue;
        }
        if (client->signalsSent < 2) {
            const int number = client->signalsSent == 0 ? SIGTERM : SIGKILL;
            ::kill(client->pid, number);
            ++client->signalsSent;
            client->quitDue = now + kQuitGrace;
        }
    }
}

// True without any clients, so a session that started none can end.
bool fmhostServer::fAllEnded() const {
    for (const auto& client : clients) {
        if (!client->ended) {
            return false;
        }
    }
    return true;
}

void fmhostServer::fReport(const std::string& line) {
    session.fConsole(line + "\n");
}

// Appends what was added since the last call, with one counter for each source. Trace lines come
// first, then console lines, then alerts, so within one call the log does not show the order in
// which the three kinds happened.
void fmhostServer::fLogNew() {
    std::string text;
    const std::vector<std::string>& trace = session.aTrace();
    for (; traceLogged < trace.size(); ++traceLogged) {
        text += "trace\t" + trace[traceLogged] + "\n";
    }
    const std::string& console = session.aConsole();
    // Only complete lines are taken. Of "ab\ncd" the line "ab" is logged and consoleLogged becomes
    // 3; "cd" waits for its line feed.
    for (std::size_t end; (end = console.find('\n', consoleLogged)) != console.npos;
         consoleLogged = end + 1) {
        text += "console\t" +
                escaped(std::string_view(console).substr(consoleLogged, end - consoleLogged)) +
                "\n";
    }
    const auto& alerts = session.aAlerts();
    for (; alertsLogged < alerts.size(); ++alertsLogged) {
        text += "alert\t" + std::to_string(alerts[alertsLogged].second) + "\t" +
                escaped(alerts[alertsLogged].first) + "\n";
    }
    std::string_view rest(text);
    while (!rest.empty() && logFd >= 0) {
        const ssize_t n = ::write(logFd, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
}
