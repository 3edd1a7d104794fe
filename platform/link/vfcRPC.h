// One request and one reply per connection, each framed by its length in 8 decimal characters
// (right-aligned, blank-padded). The payload is opaque text here, or one stored object in the
// portable object stream (the object forms), or a file's bytes.
#pragma once

#include "RWCollectable.h"
#include "bInt.h"
#include "bString.h"
#include "files/bFile.h"
#include "link/vfcSockets.h"
#include "link/vfcpFrame.h"

// The client of one exchange at a time.
class vfcRPC {
  public:
    // errCancelled: the cancel check ended a wait for the peer; errClass: the reply's object is
    // of another class than the destination; errNoObject: no object could be read from it.
    enum Error {
        errNone = 0,
        errConnect = 1,
        errSend = 2,
        errReceive = 3,
        errCancelled = 4,
        errClass = 5,
        errNoObject = 6
    };

    // The peer's port (service name or number) and host (empty: this host).
    bool fConstruct(const bString& port, const bString& host);
    // Connects, sends the request, receives the reply and closes; true only when the whole
    // reply arrived. A failure leaves its code in aError().
    bool fConnect(const bString& request, bString& reply);
    bool fSend(const bString& data);
    bool fRecv(bString& data);
    // The object forms: the request is `request` written in the portable object stream, and the
    // reply's object is read back and its contents copied into `reply`, which must be of the
    // same class (the low 16 bits of the class id). Damaged bytes are no object, never a crash.
    bool fConnect(const RWCollectable& request, RWCollectable& reply);
    // An exchange whose reply is a file's bytes, written to `target`: a length past the
    // receive limit is refused before any byte of the payload is read, and the bytes go to a
    // new file beside the target that is renamed over it only once they all arrived, so a peer
    // that stops early leaves nothing named as the target (and the target as it was).
    // `received`: the bytes of the reply written.
    bool fConnect(const bString& request, const bFile& target, bInt& received);

    // A reply may take as long as the peer's work, so an exchange sets no deadline; with a
    // check, the user can end its waits (vfcpSockStream::fSetCancelCheck).
    void fSetCancelCheck(vfcpSockStream::CancelCheck check) { socket_.fSetCancelCheck(check); }

    int aError() const { return error_; }

  private:
    // Connects and sends the request: false, with the error code, when either fails.
    bool fOpenAndSend(const bString& request);

    vfcSockConnect socket_;
    int error_ = errNone;
};

// The server side of one exchange: accept, receive the request, then reply and close.
class vfcRPCReply {
  public:
    enum Error {
        errNone = 0,
        errAccept = 1,
        errClose = 2,
        errSend = 3,
        errReceive = 4,
        errClass = 5,
        errNoObject = 6
    };
    // How long a request may take, from the accept to the last byte of its frame, before the
    // server gives up on it: one budget for the whole request, so a peer that trickles its
    // bytes holds the single-threaded server no longer than one that sends nothing.
    static constexpr int defaultReceiveTimeout = 10000;

    // Waits at most one second for a connection from this host and receives one request.
    // After a failed receive `request` is empty and the connection stays open until fReply.
    bool fConnect(const bInt& listenFD, bString& request);
    // Sends the reply and closes the connection.
    bool fReply(const bString& reply);
    // The object forms: the request's payload is read as one stored object and its contents
    // copied into `obj`, which must be of its class (error 5 otherwise, 6 when no object can be
    // read); the reply is `obj` written in the portable object stream.
    bool fConnect(const bInt& listenFD, RWCollectable& obj);
    bool fReply(const RWCollectable& obj);

    int aError() const { return error_; }
    // The time a request may take, in milliseconds; negative: without end.
    void fSetReceiveTimeout(int milliseconds) { receiveTimeout_ = milliseconds; }

  private:
    vfcSockAccept socket_;
    int error_ = errNone;
    int receiveTimeout_ = defaultReceiveTimeout;
};
