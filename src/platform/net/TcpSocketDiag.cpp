#include "platform/net/TcpSocketDiag.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::TcpSocketDiag {

namespace {

class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

Endpoint endpoint(int family, const __be32* address, __be16 port) {
    Endpoint e;
    e.family = family;
    std::memcpy(e.address.data(), address, family == AF_INET ? 4 : 16);
    e.port = ntohs(port);
    return e;
}

// A counter of tcp_info, read only when the kernel's record is long enough to hold it (older
// kernels send shorter records).
std::optional<std::uint64_t> infoField(const unsigned char* info, std::size_t length, std::size_t offset) {
    if (offset + sizeof(std::uint64_t) > length)
        return std::nullopt;
    std::uint64_t value;
    std::memcpy(&value, info + offset, sizeof value);
    return value;
}

// One dump of one address family; false when the kernel refused it.
bool dumpFamily(int family, std::uint32_t stateMask, QList<Socket>& out) {
    Fd fd(::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG));
    if (fd.get() < 0)
        return false;

    struct {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } message{};
    message.header.nlmsg_len = sizeof message;
    message.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    message.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    message.request.sdiag_family = static_cast<std::uint8_t>(family);
    message.request.sdiag_protocol = IPPROTO_TCP;
    message.request.idiag_states = stateMask;
    message.request.idiag_ext = 1 << (INET_DIAG_INFO - 1);

    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (::sendto(fd.get(), &message, sizeof message, 0, reinterpret_cast<sockaddr*>(&kernel), sizeof kernel) < 0)
        return false;

    // Aligned for the netlink headers; the kernel fills up to one page per message batch.
    alignas(nlmsghdr) static thread_local char buffer[32768];
    for (;;) {
        const ssize_t received = ::recv(fd.get(), buffer, sizeof buffer, 0);
        if (received < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (received == 0)
            return false;
        int remaining = static_cast<int>(received);
        for (auto* header = reinterpret_cast<nlmsghdr*>(buffer); NLMSG_OK(header, remaining);
             header = NLMSG_NEXT(header, remaining)) {
            if (header->nlmsg_type == NLMSG_DONE)
                return true;
            if (header->nlmsg_type == NLMSG_ERROR)
                return false;
            if (header->nlmsg_type != SOCK_DIAG_BY_FAMILY ||
                header->nlmsg_len < NLMSG_LENGTH(sizeof(inet_diag_msg)))
                continue;
            const auto* diag = static_cast<const inet_diag_msg*>(NLMSG_DATA(header));
            Socket socket;
            socket.state = static_cast<State>(diag->idiag_state);
            socket.local = endpoint(diag->idiag_family, diag->id.idiag_src, diag->id.idiag_sport);
            socket.remote = endpoint(diag->idiag_family, diag->id.idiag_dst, diag->id.idiag_dport);
            socket.uid = diag->idiag_uid;
            socket.inode = diag->idiag_inode;

            int attributesLength = static_cast<int>(header->nlmsg_len - NLMSG_LENGTH(sizeof(inet_diag_msg)));
            for (auto* attribute = reinterpret_cast<rtattr*>(const_cast<inet_diag_msg*>(diag) + 1);
                 RTA_OK(attribute, attributesLength); attribute = RTA_NEXT(attribute, attributesLength)) {
                if (attribute->rta_type != INET_DIAG_INFO)
                    continue;
                const auto* info = static_cast<const unsigned char*>(RTA_DATA(attribute));
                const std::size_t length = RTA_PAYLOAD(attribute);
                socket.bytesAcked = infoField(info, length, offsetof(tcp_info, tcpi_bytes_acked));
                socket.bytesReceived = infoField(info, length, offsetof(tcp_info, tcpi_bytes_received));
            }
            out.append(socket);
        }
    }
}

} // namespace

bool Endpoint::isLoopback() const {
    if (family == AF_INET)
        return address[0] == 127;
    static constexpr std::array<std::uint8_t, 16> ipv6Loopback{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    if (address == ipv6Loopback)
        return true;
    // ::ffff:127.x.y.z
    const bool mapped = std::all_of(address.begin(), address.begin() + 10, [](auto b) { return b == 0; }) &&
        address[10] == 0xff && address[11] == 0xff;
    return mapped && address[12] == 127;
}

bool Endpoint::isUnspecified() const {
    const auto end = address.begin() + (family == AF_INET ? 4 : 16);
    return std::all_of(address.begin(), end, [](auto b) { return b == 0; });
}

std::optional<QList<Socket>> dump(std::uint32_t stateMask) {
    QList<Socket> sockets;
    if (!dumpFamily(AF_INET, stateMask, sockets))
        return std::nullopt;
    // A kernel without IPv6 refuses the second dump; the IPv4 sockets still stand.
    dumpFamily(AF_INET6, stateMask, sockets);
    return sockets;
}

} // namespace platform::TcpSocketDiag
