// framepPlatformCmd: the platform part of the engine's FrameMaker command object. It finds the
// client program that serves FrameMaker through the binding property, performs one request
// and reply exchange with one retry, and turns the outcome into the command object's error
// text.
//
// Only a client on this host is spoken to: a published or cached host must resolve to a
// loopback address or one of this host's own (the client serves no other peer, so any other
// address could only be a rogue one). Texts that would shift the request's lines (a line feed,
// a carriage return or a NUL byte in a path, name or definition) are refused before anything is
// looked up or sent: nothing in a request is escaped.
#pragma once

#include "bString.h"
#include "frameCommandPlatform.h"
#include "frameMsgToks.h"
#include "link/framepBinding.h"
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

    // Points the request client at a live binding: the cached address, else the published
    // one. Result 0 on success; 2 when no display, no usable address or no local host; 4 when
    // nothing is published.
    bool fInitSocket(frameMsgToks::ErrToken& result);
    // One exchange of the command with its parameter text, retried once with the cache
    // cleared. The message is replaced by the link's message of the result (empty for 0).
    bool fConnect(frameMsgToks::CmdToken command, const bString& parameters, bString& message,
                  frameMsgToks::ErrToken& result);

    // The flags of a wait for a binding after FrameMaker was started.
    bool aArrived() const { return arrived_; }
    bool aTimedOut() const { return timedOut_; }

  private:
    // Resolves the address, refuses one off this host, and points the request client at it.
    bool fPointAt(const bString& host, const bString& port);
    // Sends the request and completes the error text: the operation's message appended after
    // a failure. A refused parameter text leaves the operation's message alone.
    bool fRequest(frameMsgToks::CmdToken command, const bString& parameters, bool refused,
                  unsigned operationMessage, bString& message);

    vfcRPC rpc_;
    framepBinding binding_;
    bool arrived_ = false;
    bool timedOut_ = false;
};
