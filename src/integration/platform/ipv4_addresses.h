#pragma once

// Backend-internal: the IPv4 socket addresses and the resolver, whose calls Winsock and POSIX
// share. Included by the two udp_socket.cpp backends only.

#include "integration/platform/nul_text.h"
#include "integration/platform/udp_socket.h"

#ifdef _WIN32
#include "integration/platform/win32/wide_text.h"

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
#include <string_view>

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

#ifdef _WIN32
// The resolver of the platform: on Windows the wide one, since the narrow getaddrinfo reads the
// name in the ANSI code page, not as UTF-8.
using AddressInfo = ADDRINFOW;
inline int resolve_name(std::string_view host, const AddressInfo& hints, AddressInfo** found)
{
    return GetAddrInfoW(win32::to_wide(host).c_str(), nullptr, &hints, found);
}
inline void free_address_info(AddressInfo* found)
{
    FreeAddrInfoW(found);
}
#else
using AddressInfo = addrinfo;
inline int resolve_name(std::string_view host, const AddressInfo& hints, AddressInfo** found)
{
    return getaddrinfo(std::string(host).c_str(), nullptr, &hints, found);
}
inline void free_address_info(AddressInfo* found)
{
    freeaddrinfo(found);
}
#endif

// The first IPv4 address the resolver gives for the name (UTF-8).
inline std::optional<Ipv4Address> first_ipv4_address(std::string_view host)
{
    if (holds_nul(host))
        return std::nullopt;
    AddressInfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    AddressInfo* found = nullptr;
    if (resolve_name(host, hints, &found) != 0)
        return std::nullopt;
    std::optional<Ipv4Address> first;
    for (const AddressInfo* entry = found; entry && !first; entry = entry->ai_next) {
        if (entry->ai_family == AF_INET && entry->ai_addrlen >= sizeof(sockaddr_in)) {
            sockaddr_in address{};
            std::memcpy(&address, entry->ai_addr, sizeof address);
            first = from_sockaddr(address).address;
        }
    }
    free_address_info(found);
    return first;
}

} // namespace korvane::platform::detail
