#include "platform/net/SocketOwners.h"
#include "platform/net/TcpSocketDiag.h"

#include "FakeSystemTree.h"

#include <QtTest/QTest>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

struct Socket {
    int fd = -1;
    explicit Socket(int f) : fd(f) {}
    ~Socket() {
        if (fd >= 0)
            ::close(fd);
    }
    std::uint64_t inode() const {
        struct stat info {};
        ::fstat(fd, &info);
        return info.st_ino;
    }
};

// A listening socket on the family's loopback address, a client connected to it and the accepted
// end; the three live as long as the struct.
struct LoopbackPair {
    Socket listener;
    Socket client;
    Socket server{-1};

    explicit LoopbackPair(int family)
        : listener(::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0)), client(::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_storage address{};
        socklen_t length = 0;
        if (family == AF_INET) {
            auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
            v4->sin_family = AF_INET;
            v4->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            length = sizeof *v4;
        } else {
            auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
            v6->sin6_family = AF_INET6;
            v6->sin6_addr = in6addr_loopback;
            length = sizeof *v6;
        }
        EXPECT_EQ(::bind(listener.fd, reinterpret_cast<sockaddr*>(&address), length), 0);
        EXPECT_EQ(::listen(listener.fd, 1), 0);
        EXPECT_EQ(::getsockname(listener.fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
        EXPECT_EQ(::connect(client.fd, reinterpret_cast<sockaddr*>(&address), length), 0);
        server.fd = ::accept4(listener.fd, nullptr, nullptr, SOCK_CLOEXEC);
        EXPECT_GE(server.fd, 0);
    }
};

std::optional<TcpSocketDiag::Socket> find(std::uint64_t inode, std::uint32_t mask = TcpSocketDiag::allStates) {
    const auto sockets = TcpSocketDiag::dump(mask);
    EXPECT_TRUE(sockets);
    for (const auto& socket : sockets.value_or(QList<TcpSocketDiag::Socket>{}))
        if (socket.inode == inode)
            return socket;
    return std::nullopt;
}

} // namespace

TEST(TcpSocketDiag, CountsBytesOfLoopbackConnectionsInBothFamilies) {
    for (const int family : {AF_INET, AF_INET6}) {
        SCOPED_TRACE(family == AF_INET ? "IPv4" : "IPv6");
        LoopbackPair pair(family);
        const QByteArray payload(70000, 'x');
        qsizetype sent = 0;
        while (sent < payload.size()) {
            const ssize_t n = ::send(pair.client.fd, payload.constData() + sent, payload.size() - sent, 0);
            ASSERT_GT(n, 0);
            sent += n;
        }
        QByteArray received(payload.size(), 0);
        qsizetype got = 0;
        while (got < received.size()) {
            const ssize_t n = ::recv(pair.server.fd, received.data() + got, received.size() - got, 0);
            ASSERT_GT(n, 0);
            got += n;
        }

        const auto server = find(pair.server.inode());
        ASSERT_TRUE(server);
        EXPECT_EQ(server->state, TcpSocketDiag::State::established);
        EXPECT_EQ(server->bytesReceived, std::uint64_t(payload.size()));
        EXPECT_EQ(server->uid, ::getuid());
        EXPECT_TRUE(server->local.isLoopback());
        EXPECT_TRUE(server->remote.isLoopback());
        EXPECT_EQ(server->local.family, family);
        // The acknowledgement reaches the sender a moment after the data; the SYN counts one byte.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const auto client = find(pair.client.inode());
            return client && client->bytesAcked == std::uint64_t(payload.size()) + 1;
        }));
    }
}

TEST(TcpSocketDiag, StateMaskSelectsSockets) {
    LoopbackPair pair(AF_INET);
    const auto listenOnly = TcpSocketDiag::stateBit(TcpSocketDiag::State::listen);
    const auto listener = find(pair.listener.inode(), listenOnly);
    ASSERT_TRUE(listener);
    EXPECT_EQ(listener->state, TcpSocketDiag::State::listen);
    EXPECT_FALSE(find(pair.client.inode(), listenOnly));
    EXPECT_TRUE(find(pair.client.inode(), TcpSocketDiag::stateBit(TcpSocketDiag::State::established)));
}

TEST(TcpSocketDiag, LoopbackAndUnspecifiedAddresses) {
    const auto v4 = [](std::initializer_list<std::uint8_t> bytes) {
        TcpSocketDiag::Endpoint e{AF_INET, {}, 0};
        std::copy(bytes.begin(), bytes.end(), e.address.begin());
        return e;
    };
    const auto v6 = [](std::initializer_list<std::uint8_t> bytes) {
        TcpSocketDiag::Endpoint e{AF_INET6, {}, 0};
        std::copy(bytes.begin(), bytes.end(), e.address.begin());
        return e;
    };
    EXPECT_TRUE(v4({127, 0, 0, 1}).isLoopback());
    EXPECT_TRUE(v4({127, 8, 9, 10}).isLoopback());
    EXPECT_FALSE(v4({10, 0, 0, 1}).isLoopback());
    EXPECT_TRUE(v4({0, 0, 0, 0}).isUnspecified());
    EXPECT_TRUE(v6({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}).isLoopback());
    EXPECT_TRUE(v6({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 127, 0, 0, 1}).isLoopback());
    EXPECT_FALSE(v6({0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}).isLoopback());
    EXPECT_TRUE(v6({}).isUnspecified());
    EXPECT_FALSE(v6({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}).isUnspecified());
}

TEST(SocketOwners, MapsOwnSocketsToThisProcess) {
    LoopbackPair pair(AF_INET);
    const auto owners = SocketOwners::byInode();
    EXPECT_EQ(owners.value(pair.client.inode()), ::getpid());
    EXPECT_EQ(owners.value(pair.listener.inode()), ::getpid());
}

TEST(SocketOwners, ReadsSocketLinksOfAFakeTree) {
    testsupport::FakeSystemTree tree;
    tree.mkdir("/proc/40/fd").mkdir("/proc/7/fd").mkdir("/proc/self-not-a-pid/fd");
    tree.symlink("/proc/40/fd/3", "socket:[900]").symlink("/proc/40/fd/4", "socket:[901]");
    tree.symlink("/proc/40/fd/5", "/dev/null");
    tree.symlink("/proc/7/fd/9", "socket:[900]"); // shared: the lower pid holds it
    tree.symlink("/proc/self-not-a-pid/fd/1", "socket:[902]");
    const auto owners = SocketOwners::byInode(tree.systemRoot());
    EXPECT_EQ(owners, (QHash<std::uint64_t, qint32>{{900, 7}, {901, 40}}));
}

TEST(SocketOwners, SocketInodeOfLinkText) {
    const std::pair<const char*, std::uint64_t> cases[] = {
        {"socket:[12345]", 12345}, {"socket:[]", 0}, {"socket:[12a]", 0}, {"pipe:[12]", 0},
        {"socket:[12", 0}, {"socket:[99999999999999999999999]", 0}, {"anon_inode:[eventfd]", 0},
    };
    for (const auto& [link, inode] : cases)
        EXPECT_EQ(SocketOwners::socketInode(link, std::strlen(link)), inode) << link;
}
