// framepPlatformCmd: the platform part of the engine's FrameMaker command object. It finds the
// client program that serves FrameMaker through the binding property, starts FrameMaker when
// no client is published and waits for one, performs one request and reply exchange with one
// retry, waits for the PostScript file of an image request, and turns the outcome into the
// command object's error text.
//
// FrameMaker is started on an argument vector, never through the shell: the start command is
// one program path, whatever blanks or shell characters FMHOME holds. The wait for its client
// keeps the GUI live through the application object's fUpdateAbort and takes its property
// events from the binding's private connection; the exchange and the PostScript wait block.
//
// A reply may take as long as FrameMaker's work, so no wait has a time-out; but each wait runs in
// short slices and asks the application object's fUpdateAbort between them, so that a cancel
// (the progress dialog's Cancel, or a stop signal the program maps to it) ends it. A cancelled
// operation fails with the cancel text alone, and is never retried.
//
// Paths travel in the encoding FrameMaker takes them in: a file name (the file system's bytes,
// in the locale's encoding) is converted into it character by character, and one that has no
// form there is refused like a text that breaks the lines.
//
// Only a client on this host is spoken to: a published or cached host must resolve to a
// loopback address or one of this host's own (the client serves no other peer, so any other
// address could only be a rogue one). Texts that would shift the request's lines (a line feed,
// a carriage return or a NUL byte in a path, name or definition) are refused before anything is
// looked up or sent: nothing in a request is escaped.
#pragma once

#include <memory>

#include "bString.h"
#include "frameCommandPlatform.h"
#include "frameMsgToks.h"
#include "link/framepBinding.h"
#include "link/framepLinkClock.h"
#include "link/vfcRPC.h"

class framepPlatformCmd : public frameCommandPlatform {
  public:
    // The address of the last binding that resolved, shared by the process; tried first and
    // cleared before a retry. Both empty at start.
    static bString smHost;
    static bString smPort;

    framepPlatformCmd();
    ~framepPlatformCmd() override;

    bool fGenerateImageFile(const bFile& source, const bFile& postScript,
                            bString& message) override;
    bool fGenerateMifFile(const bFile& document, const bFile& mif, bString& message) override;
    bool fViewFile(const bFile& document, bString& message) override;
    bool fSetConditions(const bFile& mif, const bSlistbString& names, bString& message) override;
    bool fSetXREFs(const bFile& mif, const bSlistbString& names, const bSlistbString& definitions,
                   bString& message) override;
    bool fShutdown(bString& message) override;

    // The start commands, tried in this order: each is expanded, and the first that names an
    // executable program is started (else the last, which then fails to start).
    static constexpr const char* sStartCommands[] = {"maker", "$FMHOME/bin/maker"};
    // How often the application object is let to update the GUI during the wait for a client.
    static constexpr int sGuiUpdateMs = 100;

    // Points the request client at a live binding: the cached address, else the published
    // one, else the one a FrameMaker started here publishes within the clock's start wait.
    // Result 0 on success; 2 when no display, no usable address or no local host; 3 when
    // FrameMaker could not be started; 4 when no binding came, or it vanished again.
    bool fInitSocket(frameMsgToks::ErrToken& result);
    // One exchange of the command with its parameter text, retried once with the cache
    // cleared. The message is replaced by the link's message of the result (empty for 0).
    bool fConnect(frameMsgToks::CmdToken command, const bString& parameters, bString& message,
                  frameMsgToks::ErrToken& result);

    // Waits for the PostScript file to appear (up to the clock's appear pauses), then polls
    // it once a pause until "%%EOF" stands in its last 30 bytes (the whole file when it is
    // shorter), failing after the clock's stall polls in which it did not grow. An empty file
    // counts as not there yet: the file may be made before the print begins. Blocks, asking
    // for a cancel after each pause.
    bool fWaitForPSFile(const bFile& postScript) const;
    // Whether the last operation's wait was cancelled.
    bool aCancelled() const { return cancelled_; }

    // The wait for a client's handlers: a change of the binding property (whatever the change,
    // a deletion included) is an arrival; the end of the start wait times it out.
    void propertyEvent(unsigned long atom);
    void timerEvent();

    // The flags of a wait for a binding after FrameMaker was started.
    bool aArrived() const { return arrived_; }
    bool aTimedOut() const { return timedOut_; }

    framepLinkClock& aClock() { return *clock_; }
    void fSetClock(std::unique_ptr<framepLinkClock> clock) { clock_ = std::move(clock); }

  private:
    // Resolves the address, refuses one off this host, and points the request client at it.
    bool fPointAt(const bString& host, const bString& port);
    // Points at a binding value and caches its address: result 0, or 2 when it is unusable.
    frameMsgToks::ErrToken fUseBinding(const bString& value);
    // Finds the client and runs one exchange with it; a wait the user cancelled sets cancelled_.
    bool fExchange(const bString& request, bString& reply, frameMsgToks::ErrToken& result);
    // Starts the first start command that names a program, not waiting for it.
    static bool sfStartFrameMaker();
    // Waits for a change of the binding, then reads it afresh: result 0, 2 or 4.
    frameMsgToks::ErrToken fAwaitClient();
    // Sends the request and completes the error text: the operation's message appended after
    // a failure. A refused parameter text leaves the operation's message alone.
    bool fRequest(frameMsgToks::CmdToken command, const bString& parameters, bool refused,
                  unsigned operationMessage, bString& message);

    // Asks the application object whether the user cancelled, letting the GUI update first.
    static bool sfCancelRequested();
    // One pause of the PostScript wait, then the cancel question; false when cancelled.
    bool fPauseUncancelled() const;

    vfcRPC rpc_;
    framepBinding binding_;
    std::unique_ptr<framepLinkClock> clock_ = std::make_unique<framepLinkClock>();
    bool arrived_ = false;
    bool timedOut_ = false;
    // Set by a wait that a cancel ended; the PostScript wait is a const operation.
    mutable bool cancelled_ = false;
};
