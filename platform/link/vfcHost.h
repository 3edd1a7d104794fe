// Host names and addresses of the request layer.
#pragma once

#include <netinet/in.h>

#include "bString.h"

// The local host name: gethostname, else the application object's host name (or "localhost"
// without one). Always true.
bool vfccGetHostname(bString& name);

// The official name of a host: a text holding a dotted decimal address is looked up by that
// address, any other by name. True with the name found; false, with `officialName` := `name`,
// when there is none. Resolving a name changes nothing of which peers the link answers
// (vfcpIsLocalPeer decides that by the peer's address alone).
bool vfccResolveHost(const bString& name, bString& officialName);

// Nothing to set up or tear down for sockets on this platform; both return true.
bool vfcSocketsInit();
bool vfcSocketsTerm();

// Fills an IPv4 socket address from a service (a name from the services database or a port
// number) and a host (an empty text means the local host). A host that cannot be resolved
// gives the all-ones address, and the result is then false.
bool vfcpResolveAddress(const bString& service, const bString& host, sockaddr_in& address);

// The port that a service name or number gives, in host byte order; 0 when it gives none (an
// unknown name, a text that is no number, or a number outside 1-65535).
int vfcpServicePort(const bString& service);

// True when the address is a loopback address or one of this host's own addresses: the only
// peers the link's servers answer.
bool vfcpIsLocalPeer(const sockaddr_in& peer);
