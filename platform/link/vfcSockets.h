// The three socket handles of the request layer: the client's connection, the server's
// accepted connection and the server's listening socket. Each owns a private record of the
// socket data; connections are closed by their exchange, never by a destructor.
#pragma once

#include <netinet/in.h>

#include <memory>

#include "bInt.h"
#include "bString.h"
#include "link/vfcSockStream.h"

struct vfcpSockConnectP;
struct vfcpSockAcceptP;
struct vfcpSockListenP;

class vfcSockConnect : public vfcpSockStream {
  public:
    vfcSockConnect();
    ~vfcSockConnect();

    // Fills the peer address from a service (name or port number) and a host (empty: this
    // host); false when the host cannot be resolved.
    bool fConstruct(const bString& port, const bString& host);
    // Creates a close-on-exec TCP socket and connects it to the peer, blocking.
    bool fOpen();

  private:
    std::unique_ptr<vfcpSockConnectP> record_;
};

class vfcSockAccept : public vfcpSockStream {
  public:
    // Whether a peer is answered.
    using PeerCheck = bool (*)(const sockaddr_in& peer);

    vfcSockAccept();
    ~vfcSockAccept();

    // Waits at most one second for a connection on the listening descriptor and accepts it.
    // Peers that the peer check refuses are closed unread and the wait goes on for the rest of
    // the second.
    bool fOpen(const bInt& listenFD);
    // By default only peers on this host are answered (vfcpIsLocalPeer); null restores that.
    void fSetPeerCheck(PeerCheck check);

  private:
    std::unique_ptr<vfcpSockAcceptP> record_;
    PeerCheck peerCheck_;
};

class vfcSockListen {
  public:
    // The ports searched for a free one: from firstPort up to, not including, endPort.
    static constexpr int firstPort = 1050;
    static constexpr int endPort = 6000;

    vfcSockListen();
    ~vfcSockListen();
    vfcSockListen(const vfcSockListen&) = delete;
    vfcSockListen& operator=(const vfcSockListen&) = delete;

    // Listens on this host's address at the first free port from 1050 up to 5999 and returns
    // the port; false when none binds (the port then holds 6000).
    bool fConstruct(bInt& port);
    // Listens at the one port that the service name or number gives; false, binding nothing,
    // when it gives none.
    bool fConstruct(const bString& service);

    int aFD() const;
    const bString& aHostname() const;

  private:
    bool fOpenSocket();
    bool fBind(int port);

    std::unique_ptr<vfcpSockListenP> record_;
};
