// The session mode of fmhost: a headless FrameMaker session in the folder FMHOME. It starts the
// API clients its registration names, serves their channels, and answers the commands of its
// control socket; console, alert and trace lines and every client's end go to its log as they
// happen.
//
// The folder holds:
//   fmhost.clients  the client registration (fmhostRegistration.h)
//   fmhost.ctl      the control socket: one command line per connection, answered by its output
//                   and a last line "ok" or "error TEXT"; only peers of this user are answered
//   fmhost.log      the log, appended to
//
// Nothing of it listens on the network: a client's channel is one end of a socket pair, the
// control socket a Unix socket of mode 0600.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "fdkChannelMessage.h"
#include "fdkSession.h"
#include "fmhostRegistration.h"

class fmhostServer {
  public:
    // The session's folder, and the path of a program file to report its start problems with.
    explicit fmhostServer(std::string home);
    ~fmhostServer();
    fmhostServer(const fmhostServer&) = delete;
    fmhostServer& operator=(const fmhostServer&) = delete;

    // Sets the session up, serves it until it ends and cleans up; the exit status: 0 after the
    // session ended, 1 when it could not start (the reason in `message`).
    int fRun(std::string& message);

  private:
    using Clock = std::chrono::steady_clock;

    // An event waiting for a client's "WAIT", and the control connection to answer once the
    // client's callback for it has returned (-1: none). Each client has its queue: the
    // session's own, which its in-process back end serves, is not used here.
    struct Queued {
        fdkEvent event;
        int waiter = -1;
    };
    struct Client {
        std::string name;
        std::string program;
        pid_t pid = -1;
        int channel = -1;
        fdkFrameReader frames;
        bool waiting = false;  // a "WAIT" is open
        bool busy = false;     // an event was sent, its "DONE" has not come
        int busyWaiter = -1;
        std::deque<Queued> queue;
        bool quitting = false;  // "QUIT" is due at the next "WAIT", or was sent
        Clock::time_point quitDue;
        int signalsSent = 0;  // SIGTERM, then SIGKILL after the grace times
        bool ended = false;
        std::string state = "running";
        std::vector<int> endWaiters;
    };
    struct Connection {
        int fd = -1;
        std::string in;
        std::string out;
        bool answered = false;  // the answer is complete in `out`
    };

    // Start-up.
    bool fCheckHome(std::string& message);
    bool fOpenLog(std::string& message);
    bool fOpenControl(std::string& message);
    void fStartClients();
    void fStartClient(const fmhostRegistration& registration);

    // The event loop.
    void fServe();
    // Reads what the signal handler reported through the pipe and acts on it.
    void fOnSignals(int pipe);
    void fReap();
    void fOnChannel(Client& client);
    void fOnMessage(Client& client, const fdkMessage& message);
    void fDeliver(Client& client);
    void fSend(Client& client, const fdkMessage& message);
    // Closes a client's channel; a reason ("sent a malformed message"), when given, goes to
    // the console.
    void fDisconnect(Client& client, const std::string& reason);
    void fRequestQuit(Client& client);
    void fBeginEnd();
    void fSignalLateClients();
    bool fAllEnded() const;
    void fReport(const std::string& line);
    void fLogNew();

    // The control socket (fmhostControl.cpp).
    void fAccept();
    void fOnConnection(int index);
    void fOnWritable(int index);
    void fRunCommand(int index, const std::string& line);
    // Completes the answer of a connection: its output lines, then "ok" or "error TEXT".
    void fAnswer(int index, const std::string& output, bool ok, const std::string& error = "");
    Client* fClientNamed(const std::string& name);

    std::string home;
    std::string controlPath;
    fdkSession session;
    std::vector<std::unique_ptr<Client>> clients;
    std::vector<Connection> connections;  // by index; fd -1 once closed
    int logFd = -1;
    int controlFd = -1;
    bool controlCreated = false;
    bool ending = false;
    std::vector<int> quitWaiters;
    // What of the console, the alerts and the trace is in the log.
    std::size_t consoleLogged = 0;
    std::size_t alertsLogged = 0;
    std::size_t traceLogged = 0;
};
