// The byte transport shared by both ends of a connection: sends that never raise SIGPIPE and
// reads of at most 4096 bytes, optionally bounded by one deadline for all of them, and waits for
// the peer that a cancel check can end.
#pragma once

#include "bInt.h"
#include "bString.h"

class bOfstream;

class vfcpSockStream {
  public:
    // Largest read a single receive asks for.
    static constexpr int receiveBufferSize = 4096;
    // Largest read the file receiver asks for: each piece is written before the next is read.
    static constexpr int fileReadSize = 1024;
    // Whether the user has cancelled the operation that waits.
    using CancelCheck = bool (*)();
    // How long a wait for the peer runs before the cancel check is asked again.
    static constexpr int cancelSliceMs = 100;

    vfcpSockStream() = default;
    vfcpSockStream(const vfcpSockStream&) = delete;
    vfcpSockStream& operator=(const vfcpSockStream&) = delete;

    int aFD() const { return fd_; }

    // Shuts the connection down both ways and closes it; false when there is none.
    bool fClose();
    // One send of the whole text; the bytes sent leave the front of `data`. True when at least
    // one byte went out.
    bool fSend(bString& data);
    // One read of at most min(n, 4096) bytes into `data`; false (and `data` empty) at end of
    // stream, on an error or when the receive deadline has passed.
    bool fRecv(bString& data, const bInt& n);
    // Sends until `data` is empty; true when all of it went out.
    bool fSafeSend(bString& data);
    // Reads until `data` holds exactly n bytes; true when it does (also for n = 0). On failure
    // `data` is empty: a partial text is never handed on.
    bool fSafeRecv(bString& data, const bInt& n);
    // Reads up to and including a line feed, then drops it and one carriage return before it.
    bool fRecvLineAndStripCRLF(bString& line);
    // Reads n bytes in reads of at most fileReadSize bytes and writes each to `out`, stopping at
    // the first failed read or write; `received`: the bytes written. True only when all n were
    // written (also for n = 0): a peer that stops early is a failed receive. A count past the
    // layer's receive limit (vfcpFrame::maxReceived) is refused before anything is read.
    bool fRecv(bOfstream& out, const bInt& n, bInt& received);

    // Every read from now on shares one budget: reads wait for data only until `milliseconds`
    // after this call, however the bytes trickle in. Negative: reads wait without end.
    void fSetReceiveDeadline(int milliseconds);
    // With a check, every wait for the peer (to connect, to take bytes, to send them) runs in
    // slices of cancelSliceMs and asks the check between them, and at once after a signal
    // interrupted it; the check answering true ends the wait, and the operation fails as
    // cancelled. Without one (null, the default) waits block as long as the peer takes.
    void fSetCancelCheck(CancelCheck check) { cancelCheck_ = check; }
    // Whether a wait of the current connection was cancelled.
    bool aCancelled() const { return cancelled_; }

  protected:
    // Waits until the descriptor is ready for `events`, the deadline (on vfcpNowMilliseconds'
    // clock; negative: none) passes or the cancel check ends the wait: the events poll
    // reported, 0 otherwise.
    short fAwait(short events, long long deadline);

    int fd_ = -1;
    bool cancelled_ = false;

  private:
    // On the monotonic clock, in milliseconds; negative: none.
    long long deadline_ = -1;
    CancelCheck cancelCheck_ = nullptr;
};

// Milliseconds on the monotonic clock, for deadlines of the link.
long long vfcpNowMilliseconds();
// Waits until `fd` is ready for reading or the deadline (on vfcpNowMilliseconds' clock) passes:
// the events that poll reported, 0 when the deadline passed first or the wait failed.
short vfcpWaitReadable(int fd, long long deadline);
