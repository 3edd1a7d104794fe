// One request and one reply per connection, each framed by its length in 8 decimal characters
// (right-aligned, blank-padded). The payload is opaque text here.
#pragma once

#include "bInt.h"
#include "bString.h"
#include "link/vfcSockets.h"

// The length frame both ends speak.
namespace vfcpFrame {
inline constexpr std::size_t fieldSize = 8;
// The largest payload a receiver accepts; the link's requests and replies are short texts.
inline constexpr std::size_t maxReceived = 1024 * 1024;
// The largest payload the length field can express.
inline constexpr std::size_t maxSent = 99999999;

// The length field of a payload of `length` bytes.
bString fField(std::size_t length);
// Reads a length field: blanks followed by 1 to 8 digits, nothing else.
bool fParseField(const bString& field, std::size_t& length);
}  // namespace vfcpFrame

// The client of one exchange at a time.
class vfcRPC {
  public:
    // errCancelled: the cancel check ended a wait for the peer.
    enum Error { errNone = 0, errConnect = 1, errSend = 2, errReceive = 3, errCancelled = 4 };

    // The peer's port (service name or number) and host (empty: this host).
    bool fConstruct(const bString& port, const bString& host);
    // Connects, sends the request, receives the reply and closes; true only when the whole
    // reply arrived. A failure leaves its code in aError().
    bool fConnect(const bString& request, bString& reply);
    bool fSend(const bString& data);
    bool fRecv(bString& data);

    // A reply may take as long as the peer's work, so an exchange sets no deadline; with a
    // check, the user can end its waits (vfcpSockStream::fSetCancelCheck).
    void fSetCancelCheck(vfcpSockStream::CancelCheck check) { socket_.fSetCancelCheck(check); }

    int aError() const { return error_; }

  private:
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

    int aError() const { return error_; }
    // The time a request may take, in milliseconds; negative: without end.
    void fSetReceiveTimeout(int milliseconds) { receiveTimeout_ = milliseconds; }

  private:
    vfcSockAccept socket_;
    int error_ = errNone;
    int receiveTimeout_ = defaultReceiveTimeout;
};
