// The private part of the link's listening end: the listening socket, the reply side of the
// connection being served, and the binding property that publishes the socket's address on the
// X display in DISPLAY, through a connection of its own.
#pragma once

#include "bInt.h"
#include "bString.h"
#include "link/vfcRPC.h"
#include "link/vfcSockets.h"

struct _XDisplay;

class framepComReply {
  public:
    framepComReply() = default;
    // Takes the property back when it still holds this instance's address, then closes the
    // display connection, the reply side and the listening socket.
    ~framepComReply();
    framepComReply(const framepComReply&) = delete;
    framepComReply& operator=(const framepComReply&) = delete;

    // Opens the display, listens on the first free port from 1050 and writes "host:port" into
    // the property `name` of the default screen's root window. False, with the reason in
    // `message` and nothing published, when there is no display, no free port, or a listening
    // descriptor beyond the 32 that a service mask holds.
    bool fConstruct(const bString& name, bString& message);
    // Accepts one connection (waiting at most a second) and receives its request; false when
    // none was accepted or the request did not arrive whole.
    bool fOpenConnection(bString& request);
    // Sends the reply on the accepted connection, if there is one, and closes it.
    bool fCloseConnection(const bString& reply);
    void fSetMask(long* mask) const;
    bool fConnectionRequest(long mask) const;

    const bInt& aPort() const { return port; }
    // The address published, empty until the property is written.
    const bString& aBinding() const { return binding; }

    bString param1;
    bString param2;
    bString params;

  private:
    // Deletes the property only while it holds `binding`: a later instance may have replaced
    // it with its own address, which must stay reachable.
    void fWithdraw();

    unsigned long atom = 0;
    _XDisplay* display = nullptr;
    bInt port = 0;
    bString binding;
    vfcSockListen listener;
    vfcRPCReply reply;
};
