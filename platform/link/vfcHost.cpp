/*
 * Turns service and host texts into IPv4 ports, addresses and official names through the system
 * resolver, and tells whether a peer's address belongs to this host. vfcpResolveAddress draws the
 * pieces together: the port from vfcpServicePort, an empty host from vfccGetHostname, and the
 * address from dottedAddress or, failing that, a look-up. Nothing is kept between calls but one
 * compiled pattern.
 */
#include "link/vfcHost.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <unistd.h>

#include <cstring>
#include <string_view>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "bInt.h"
#include "bRegExp.h"

bool vfccGetHostname(bString& name) {
    char buffer[2048];
    // One byte is held back for the terminator, since a name cut to fit need not come back
    // terminated.
    if (gethostname(buffer, sizeof buffer - 1) == 0) {
        buffer[sizeof buffer - 1] = '\0';
        name = bString(buffer);
        return true;
    }
    name = bAppExists() ? bAppInfo().aHostName() : bString("localhost");
    return true;
}

bool vfcSocketsInit() {
    return true;
}
bool vfcSocketsTerm() {
    return true;
}

int vfcpServicePort(const bString& service) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    // Only names are looked up: the look-up would take a number beyond the port range modulo
    // 65536.
    const bool number = service.view().find_first_not_of("0123456789") == std::string_view::npos;
    addrinfo* found = nullptr;
    if (!service.isNull() && !number && getaddrinfo(nullptr, service.data(), &hints, &found) == 0 &&
        found) {
        const int port = ntohs(reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_port);
        freeaddrinfo(found);
        return port;
    }
    // Otherwise the text as a number; one outside the port range names no port.
    const int port = bInt(service).aValue();
    // 70000 skips the look-up and gives 0 here, where the look-up would have made it port 4464.
    return port > 0 && port < 65536 ? port : 0;
}

namespace {

// The dotted decimal address inside a host text (four runs of digits joined by points).
bool dottedAddress(const bString& host, in_addr& address) {
    static const bRegExp dotted(bString("[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+"));
    const bString match(host(dotted));
    return !match.isNull() && inet_pton(AF_INET, match.data(), &address) == 1;
}

}  // namespace

bool vfccResolveHost(const bString& name, bString& officialName) {
    officialName = name;
    char found[NI_MAXHOST] = {};
    sockaddr_in address{};
    address.sin_family = AF_INET;
    if (dottedAddress(name, address.sin_addr)) {
        // NI_NAMEREQD: an address without a name is not resolved, rather than given back as
        // its own text.
        if (getnameinfo(reinterpret_cast<const sockaddr*>(&address), sizeof address, found,
                        sizeof found, nullptr, 0, NI_NAMEREQD) != 0) {
            return false;
        }
        officialName = bString(found);
        return true;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_CANONNAME;
    addrinfo* entries = nullptr;
    if (name.isNull() || getaddrinfo(name.data(), nullptr, &hints, &entries) != 0 ||
        entries == nullptr) {
        return false;
    }
    const bool named = entries->ai_canonname != nullptr && entries->ai_canonname[0] != '\0';
    officialName = named ? bString(entries->ai_canonname) : name;
    freeaddrinfo(entries);
    return true;
}

bool vfcpResolveAddress(const bString& service, const bString& host, sockaddr_in& address) {
    std::memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    // The port is 0 to 65535 by now, so the cast loses nothing. A service that names no port
    // leaves 0 here without failing the call: the result speaks for the host alone.
    address.sin_port = htons(static_cast<uint16_t>(vfcpServicePort(service)));
    bString name(host);
    if (name.isNull()) {
        vfccGetHostname(name);
    }
    if (dottedAddress(name, address.sin_addr)) {
        return true;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name.data(), nullptr, &hints, &found) != 0 || found == nullptr) {
        address.sin_addr.s_addr = INADDR_NONE;
        return false;
    }
    // Only the address is copied, which keeps the port set above.
    address.sin_addr = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return true;
}

bool vfcpIsLocalPeer(const sockaddr_in& peer) {
    if (peer.sin_family != AF_INET) {
        return false;
    }
    if ((ntohl(peer.sin_addr.s_addr) >> 24) == 127) {
        return true;
    }
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        return false;
    }
    bool own = false;
    for (ifaddrs* i = interfaces; i != nullptr && !own; i = i->ifa_next) {
        // An interface may come without an address. Both sides of the comparison stay in network
        // byte order.
        if (i->ifa_addr != nullptr && i->ifa_addr->sa_family == AF_INET) {
            own = reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr ==
                  peer.sin_addr.s_addr;
        }
    }
    freeifaddrs(interfaces);
    return own;
}
