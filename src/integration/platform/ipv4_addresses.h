#pragma once

// Backend-internal: the IPv4 socket addresses and the resolver, whose calls Winsock and POSIX
// share. Included by the two udp_socket.cpp backends only.

#include "integration/platform/udp_socket.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

#include <cstring>
#include <string>

namespace korvane::platform::detail {

inline sockaddr_in to_sockaddr(const Ipv4Endpoint& endpoint)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(endpoint.port);
    std::memcpy(&address.sin_addr.s_addr, endpoint.address.octets.data(), endpoint.address.octets.size());
    return address;
}

inline Ipv4Endpoint from_sockaddr(const sockaddr_in& address)
{
    Ipv4Endpoint endpoint;
    std::memcpy(endpoint.address.octets.data(), &address.sin_addr.s_addr, endpoint.address.octets.size());
    endpoint.port = ntohs(address.sin_port);
    return endpoint;
}

// The first IPv4 address getaddrinfo gives for the name.
inline std::optional<Ipv4Address> first_ipv4_address(std::string_view host)
{
    const std::string name(host);
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0)
        return std::nullopt;
    std::optional<Ipv4Address> first;
    for (const addrinfo* entry = found; entry && !first; entry = entry->ai_next) {
        if (entry->ai_family == AF_INET && entry->ai_addrlen >= sizeof(sockaddr_in)) {
            sockaddr_in address{};
            std::memcpy(&address, entry->ai_addr, sizeof address);
            first = from_sockaddr(address).address;
        }
    }
    freeaddrinfo(found);
    return first;
}

} // namespace korvane::platform::detail
