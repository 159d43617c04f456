#pragma once

#include <QtCore/QList>
#include <array>
#include <cstdint>
#include <optional>

namespace platform {

// The kernel's table of TCP sockets, read over a NETLINK_SOCK_DIAG socket (IPv4 and IPv6), with
// each socket's byte counters from its tcp_info. Any thread; each dump opens its own netlink socket.
namespace TcpSocketDiag {

// TCP states as the kernel numbers them (include/net/tcp_states.h).
enum class State : std::uint8_t {
    established = 1, synSent, synReceived, finWait1, finWait2, timeWait, close, closeWait, lastAck,
    listen, closing, newSynReceived,
};

constexpr std::uint32_t stateBit(State state) { return 1u << static_cast<unsigned>(state); }
constexpr std::uint32_t allStates = 0xfffu << 1;

struct Endpoint {
    int family = 0;                     // AF_INET or AF_INET6
    std::array<std::uint8_t, 16> address{}; // network order; IPv4 uses the first four bytes
    std::uint16_t port = 0;             // host order

    // 127.0.0.0/8, ::1 and the IPv4-mapped loopback addresses.
    bool isLoopback() const;
    // 0.0.0.0 and ::.
    bool isUnspecified() const;
    bool operator==(const Endpoint&) const = default;
};

struct Socket {
    State state = State::close;
    Endpoint local;
    Endpoint remote;
    std::uint32_t uid = 0;
    std::uint64_t inode = 0; // 0 for sockets no process holds (time-wait, orphans)
    // From tcp_info; absent when the kernel sent none for this socket. The acknowledged count takes
    // the sequence number of the SYN (and later the FIN) as one byte each, as the kernel does.
    std::optional<std::uint64_t> bytesReceived;
    std::optional<std::uint64_t> bytesAcked;
};

// Every TCP socket whose state is in `stateMask` (stateBit() values or'ed), IPv4 then IPv6. None
// when the netlink socket cannot be opened or the kernel refuses the dump.
std::optional<QList<Socket>> dump(std::uint32_t stateMask = allStates);

} // namespace TcpSocketDiag
} // namespace platform
