// The control socket of the session: who may connect, how a command line is read and answered,
// and the table of commands.
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include "bEscapedText.h"
#include "fmhostServer.h"

namespace {

// A command line longer than this is refused: the longest command carries one path.
constexpr std::size_t kLongestLine = 64 * 1024;

// The first word of `text` and what follows the blanks behind it.
std::string_view firstWord(std::string_view text, std::string_view& rest) {
    // Example: "command  conv 12" gives the word "command" and the rest "conv 12". Blanks further
    // on stay, which lets a path contain them, while a leading blank makes the word empty. Both
    // views point into `text`, so it has to outlive them.
    const std::size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    rest = blank == text.npos ? std::string_view() : text.substr(blank + 1);
    while (!rest.empty() && rest.front() == ' ') {
        rest.remove_prefix(1);
    }
    return word;
}

// Takes the whole text or nothing: "12" is read, while "", "12x", "+5" and a number too large for
// int are refused. from_chars accepts a minus sign, hence the last test. On false `number` may
// still have been written, as with "-3".
bool parseCount(std::string_view text, int& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && number >= 0;
}

std::string row(const std::vector<std::string>& fields) {
    std::string line;
    for (const std::string& field : fields) {
        line += (line.empty() ? "" : "\t") + bEscapedText(field);
    }
    return line + "\n";
}

// Whether an on|off argument is one, and which.
bool onOff(std::string_view text, bool& on) {
    // `on` is false for anything but "on", so the caller has to look at the result before using
    // it.
    on = text == "on";
    return on || text == "off";
}

}  // namespace

// Takes in waiting connections until accept4 fails, so controlFd has to be non-blocking or the
// loop would hang once none is left.
void fmhostServer::fAccept() {
    for (;;) {
        const int fd = ::accept4(controlFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            return;
        }
        // Only this user drives the session: a peer of another user is closed unanswered.
        ucred peer{};
        socklen_t size = sizeof peer;
        // A failed lookup counts as a foreign peer, and the ids must be equal: even root is turned
        // away when the session runs as another user.
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
            peer.uid != ::geteuid()) {
            ::close(fd);
            continue;
        }
        Connection connection;
        connection.fd = fd;
        bool placed = false;
        // Free slots are refilled and none is erased here, because queued commands and waiters
        // refer to a connection by its index, which must not shift.
        for (Connection& slot : connections) {
            if (slot.fd < 0) {
                slot = std::move(connection);
                placed = true;
                break;
            }
        }
        if (!placed) {
            connections.push_back(std::move(connection));
        }
    }
}

// Collects a command line over as many reads as it takes and then runs it. `in` doubles as the
// state: without a line feed the line is still being read; with one, the command has been taken
// and further input is left unread.
void fmhostServer::fOnConnection(int index) {
    Connection& connection = connections[static_cast<std::size_t>(index)];
    if (connection.in.find('\n') != std::string::npos) {
        return;  // the command runs; its answer is awaited
    }
    char buffer[4096];
    const ssize_t n = ::recv(connection.fd, buffer, sizeof buffer, 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
        return;
    }
    if (n > 0) {
        connection.in.append(buffer, static_cast<std::size_t>(n));
    }
    const std::size_t end = connection.in.find('\n');
    // Reading goes on while there is no line feed and the limit is not passed. At end of input or
    // on an error the code falls through, and text that arrived without a line feed is run as a
    // complete line.
    if (end == std::string::npos && n > 0 && connection.in.size() <= kLongestLine) {
        return;
    }
    if (end == std::string::npos && n <= 0 && connection.in.empty()) {
        ::close(connection.fd);
        connection = Connection{};
        return;
    }
    // A line of exactly 65536 bytes still passes, its line feed being at index 65536. The second
    // half of the test matters when a read brings more text behind the line feed: the buffer may
    // then exceed the limit though the line itself does not.
    if (connection.in.size() > kLongestLine && (end == std::string::npos || end > kLongestLine)) {
        connection.in = "\n";
        fAnswer(index, "", false, "the command line is too long");
        return;
    }
    // Only the first line counts and whatever follows it is dropped: a connection carries one
    // command. The line is copied out because the next statement overwrites `in` with the mark
    // that the command was taken. With no line feed, `end` is npos and the copy takes everything.
    std::string line = connection.in.substr(0, end);
    connection.in = "\n";
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    fRunCommand(index, line);
}

// Sends what it can of `out` and closes the connection when nothing is left, which is how the peer
// sees the end of the answer. It must therefore run only once fAnswer has filled `out`; with `out`
// empty it closes at once.
void fmhostServer::fOnWritable(int index) {
    Connection& connection = connections[static_cast<std::size_t>(index)];
    while (!connection.out.empty()) {
        const ssize_t n =
            ::send(connection.fd, connection.out.data(), connection.out.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // The socket takes no more for now; the unsent rest stays in `out` for the next call.
        if (n < 0 && errno == EAGAIN) {
            return;
        }
        if (n <= 0) {
            break;
        }
        connection.out.erase(0, static_cast<std::size_t>(n));
    }
    ::close(connection.fd);
    connection = Connection{};
}

// Answers a connection once. The index may have been stored by a deferred command, so one that is
// out of range, a closed slot or a second answer is passed over without effect.
void fmhostServer::fAnswer(int index, const std::string& output, bool ok,
                           const std::string& error) {
    if (index < 0 || static_cast<std::size_t>(index) >= connections.size()) {
        return;
    }
    Connection& connection = connections[static_cast<std::size_t>(index)];
    if (connection.fd < 0 || connection.answered) {
        return;
    }
    // The status is the last line, behind any rows of output, so a reader knows from it that the
    // answer is complete.
    connection.out = output + (ok ? std::string("ok\n") : "error " + bEscapedText(error) + "\n");
    // Marked before sending, since fOnWritable may finish, close and reset the slot; after it the
    // mark would land on an empty one.
    connection.answered = true;
    fOnWritable(index);
}

fmhostServer::Client* fmhostServer::fClientNamed(const std::string& name) {
    for (auto& client : clients) {
        if (client->name == name) {
            return client.get();
        }
    }
    return nullptr;
}

// Splits the line into command and argument, runs the table entry with that name and answers
// unless the handler put that off. A handler returns false with `error` set, or true with any rows
// in `output`; only true together with `deferred` leaves the connection waiting, and then its
// index must be kept somewhere for a later fAnswer.
void fmhostServer::fRunCommand(int index, const std::string& line) {
    std::string_view rest;
    const std::string_view command = firstWord(line, rest);
    const std::string argument(rest);
    std::string output;
    std::string error;
    // A command that is answered later leaves `deferred` set.
    bool deferred = false;

    using Handler = bool (*)(fmhostServer & server, int index, const std::string& argument,
                             std::string& output, std::string& error, bool& deferred);
    struct Command {
        std::string_view name;
        Handler run;
    };
    // Captureless lambdas, so they fit the plain function pointer and the table can be constexpr.
    // Standing inside a member function, they may use even private members of the server through
    // `s`.
    static constexpr Command kCommands[] = {
        // Settings.
        {"open-user",
         [](fmhostServer& s, int, const std::string& path, std::string&, std::string& error,
            bool&) {
             if (path.empty() || s.session.fUserOpens(path) == 0) {
                 error = "cannot open " + path;
                 return false;
             }
             return true;
         }},
        {"active",
         [](fmhostServer& s, int, const std::string& argument, std::string&, std::string& error,
            bool&) {
             std::string_view what;
             const std::string_view kind = firstWord(argument, what);
             const bool book = kind == "book";
             if ((!book && kind != "doc") || what.empty()) {
                 error = "usage: active doc|book PATH|untitled|none";
                 return false;
             }
             if (what == "none") {
                 s.session.fClearActive(book);
                 return true;
             }
             const fdkObj handle = what == "untitled" ? s.session.fNewUntitled(book)
                                                      : s.session.fUserOpens(std::string(what));
             fdkDocument* document = s.session.fDocument(handle);
             if (document == nullptr) {
                 error = "cannot open " + std::string(what);
                 return false;
             }
             if (document->aIsBook() != book) {
                 error = std::string(what) + (book ? " is not a book" : " is a book");
                 return false;
             }
             s.session.fSetActive(handle);
             return true;
         }},
        {"readonly",
         [](fmhostServer& s, int, const std::string& path, std::string&, std::string& error,
            bool&) {
             s.session.fSetReadOnly(path, true);
             error = "usage: readonly PATH";
             return !path.empty();
         }},
        {"fail-save",
         [](fmhostServer& s, int, const std::string& path, std::string&, std::string& error,
            bool&) {
             s.session.fSetFailingSave(path, true);
             error = "usage: fail-save PATH";
             return !path.empty();
         }},
        {"fail-update",
         [](fmhostServer& s, int, const std::string& path, std::string&, std::string& error,
            bool&) {
             s.session.fSetFailingXRefUpdate(path, true);
             error = "usage: fail-update PATH";
             return !path.empty();
         }},
        {"refuse-quit",
         [](fmhostServer& s, int, const std::string& argument, std::string&, std::string& error,
            bool&) {
             bool on = false;
             if (!onOff(argument, on)) {
                 error = "usage: refuse-quit on|off";
                 return false;
             }
             s.session.fSetRefuseQuit(on);
             return true;
         }},
        {"no-defaults",
         [](fmhostServer& s, int, const std::string& argument, std::string&, std::string& error,
            bool&) {
             if (argument != "open" && argument != "save" && argument != "none") {
                 error = "usage: no-defaults open|save|none";
                 return false;
             }
             // Both flags are given on each call, so "open" also lifts an earlier "save", and
             // "none" lifts both.
             s.session.fSetMissingDefaults(argument == "open", argument == "save");
             return true;
         }},
        {"ps-delay",
         [](fmhostServer& s, int, const std::string& argument, std::string&, std::string& error,
            bool&) {
             int seconds = 0;
             if (!parseCount(argument, seconds)) {
                 error = "usage: ps-delay SECONDS";
                 return false;
             }
             s.session.fSetPrintDelay(seconds);
             return true;
         }},
        // Actions.
        {"command",
         [](fmhostServer& s, int index, const std::string& argument, std::string&,
            std::string& error, bool& deferred) {
             std::string_view number;
             const std::string name(firstWord(argument, number));
             int command = 0;
             if (name.empty() || !parseCount(number, command)) {
                 error = "usage: command NAME N";
                 return false;
             }
             Client* client = s.fClientNamed(name);
             if (client == nullptr || client->channel < 0 || client->quitting) {
                 error = client == nullptr ? "no client " + name
                                           : "client " + name + " is " +
                                                 (client->channel < 0 ? "gone" : "ending");
                 return false;
             }
             // The index travels with the event so that the answer can go to this connection
             // later. The event is queued before fDeliver is called, and true with `deferred` set
             // keeps fRunCommand from answering now.
             client->queue.push_back(Queued{fdkEvent{fdkEvent::Command, command}, index});
             deferred = true;
             s.fDeliver(*client);
             return true;
         }},
        {"end",
         [](fmhostServer& s, int index, const std::string& name, std::string&, std::string& error,
            bool& deferred) {
             Client* client = s.fClientNamed(name);
             if (client == nullptr) {
                 error = "no client " + name;
                 return false;
             }
             // An ended client gets an immediate ok. Otherwise the connection is listed as a
             // waiter before the quit is requested, so it is in place however soon the client
             // ends.
             if (!client->ended) {
                 client->endWaiters.push_back(index);
                 deferred = true;
                 s.fRequestQuit(*client);
             }
             return true;
         }},
        {"quit",
         [](fmhostServer& s, int index, const std::string&, std::string&, std::string&,
            bool& deferred) {
             s.quitWaiters.push_back(index);
             deferred = true;
             s.fBeginEnd();
             return true;
         }},
        // Reports.
        {"clients",
         [](fmhostServer& s, int, const std::string&, std::string& output, std::string&, bool&) {
             for (const auto& client : s.clients) {
                 output += row({client->name, std::to_string(client->pid), client->state});
             }
             return true;
         }},
        {"docs",
         [](fmhostServer& s, int, const std::string&, std::string& output, std::string&, bool&) {
             for (const fdkObj handle : s.session.aOpenDocuments()) {
                 output +=
                     row({std::to_string(handle), s.session.fIsUserOpen(handle) ? "user" : "-",
                          s.session.fIsViewOnly(handle) ? "view-only" : "-",
                          s.session.fPathOf(handle)});
             }
             return true;
         }},
        {"menus",
         [](fmhostServer& s, int, const std::string&, std::string& output, std::string&, bool&) {
             for (const std::vector<std::string>& fields : s.session.fMenuRows()) {
                 output += row(fields);
             }
             return true;
         }},
        {"console",
         [](fmhostServer& s, int, const std::string&, std::string& output, std::string&, bool&) {
             std::string_view console = s.session.aConsole();
             while (!console.empty()) {
                 // Split before escaping, so line feeds stay row ends: "a\n\nb" gives the rows
                 // "a", "" and "b", while a line feed at the very end adds no empty row.
                 const std::size_t end = console.find('\n');
                 output += bEscapedText(console.substr(0, end)) + "\n";
                 console.remove_prefix(end == console.npos ? console.size() : end + 1);
             }
             return true;
         }},
        {"alerts",
         [](fmhostServer& s, int, const std::string&, std::string& output, std::string&, bool&) {
             for (const auto& [text, type] : s.session.aAlerts()) {
                 output += row({std::to_string(type), text});
             }
             return true;
         }},
        {"trace",
         [](fmhostServer& s, int, const std::string&, std::string& output, std::string&, bool&) {
             // Trace lines are already fields joined by tabs, their texts escaped.
             for (const std::string& line : s.session.aTrace()) {
                 output += line + "\n";
             }
             return true;
         }},
    };
    for (const Command& entry : kCommands) {
        if (entry.name == command) {
            const bool ok = entry.run(*this, index, argument, output, error, deferred);
            if (!ok || !deferred) {
                fAnswer(index, output, ok, error);
            }
            return;
        }
    }
    fAnswer(index, "", false, "unknown command \"" + std::string(command) + "\"");
}
