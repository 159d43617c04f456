#include "monitor/NetworkProcessDeltaTracker.h"
#include "monitor/NetworkProcessSamplingPolicy.h"
#include "monitor/NetworkProcessSupport.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

using namespace NetworkProcessSupport;

TEST(NetworkProcessCSV, RowsAfterTheLastHeader) {
    const QString text = "time,,bytes_in,bytes_out,\n"
                         "10:00:00.1,old.3,100,100,\n"
                         "time,,bytes_in,bytes_out,\n"
                         "10:00:01.1,Mail Web Content.812,1024,0,\n"
                         "nettop: something went wrong\n"
                         "\n"
                         "10:00:01.1,kernel_task.0,0,0,\n"
                         "10:00:01.1,.77,1,2,\n";
    EXPECT_EQ(parseNettopCSV(text), (QList<NetworkProcessSample>{{812, "Mail Web Content", 1024, 0}, {77, "pid 77", 1, 2}}));
}

TEST(NetworkProcessCSV, OneRow) {
    const std::pair<const char*, std::optional<NetworkProcessSample>> cases[] = {
        {"t, a.b.c.42 , 10, 20", NetworkProcessSample{42, "a.b.c", 10, 20}},
        {"t,x.+5,1,0", NetworkProcessSample{5, "x", 1, 0}},
        {"t,x.5,1e3,junk", NetworkProcessSample{5, "x", 1000, 0}},
        {"t,x.5,0,0", std::nullopt},
        {"t,x.5,a,b", std::nullopt},
        {"t,x.5,1", std::nullopt},
        {"time,x.5,1,1", std::nullopt},
        {"t,nodot,1,1", std::nullopt},
        {"t,endsindot.,1,1", std::nullopt},
        {"t,x.12a,1,1", std::nullopt},
        {"t,x.2147483648,1,1", std::nullopt},
    };
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(sample(QString::fromUtf8(line)), expected) << line;
}

TEST(NetworkProcessDeltaTracker, RatesBetweenReadings) {
    NetworkProcessDeltaTracker tracker;
    EXPECT_TRUE(tracker.rates({{5, "a", 1000, 0}}, 100).isEmpty());
    EXPECT_TRUE(tracker.hasBaseline(102));
    const auto rates = tracker.rates({{5, "a2", 5000, 0}, {9, "b", 10, 10}}, 102);
    EXPECT_EQ(rates, (QList<NetworkProcessSample>{{5, "a2", 2000, 0}}));
    EXPECT_EQ(tracker.previousAt(), 102);
    EXPECT_EQ(tracker.previousByPID().size(), 2);

    // A total that went down gives 0 that way; exactly 30 s still counts, 31 s does not.
    EXPECT_EQ(tracker.rates({{5, "a", 1000, 300}, {9, "b", 40, 10}}, 132),
              (QList<NetworkProcessSample>{{5, "a", 0, 10}, {9, "b", 1, 0}}));
    EXPECT_FALSE(tracker.hasBaseline(163));
    EXPECT_TRUE(tracker.rates({{5, "a", 9000, 300}}, 163).isEmpty());
    EXPECT_FALSE(tracker.hasBaseline(163)); // the clock did not advance

    // An empty reading clears the baseline; a pid listed twice counts once, with its last entry.
    tracker.rates({}, 170);
    EXPECT_TRUE(tracker.rates({{5, "a", 9000, 300}}, 171).isEmpty());
    EXPECT_EQ(tracker.rates({{5, "a", 9100, 300}, {5, "a", 9200, 300}}, 172),
              (QList<NetworkProcessSample>{{5, "a", 100, 0}, {5, "a", 200, 0}}));
    EXPECT_EQ(tracker.previousByPID().value(5).bytesIn, 9200);
    tracker.reset();
    EXPECT_FALSE(tracker.hasBaseline(173));
}

TEST(NetworkProcessSamplingPolicy, Lease) {
    using namespace NetworkProcessSamplingPolicy;
    EXPECT_EQ(renewedLease(100), 112);
    EXPECT_TRUE(leaseIsActive(110, 100));
    EXPECT_EQ(shortenedLease(110, 100), 104);
    EXPECT_EQ(shortenedLease(110, 108), 110);
    EXPECT_FALSE(leaseIsActive(110, 110));
}

TEST(NetworkProcessSupport, SocketsSummedPerOwningProcess) {
    using platform::TcpSocketDiag::Endpoint;
    using platform::TcpSocketDiag::Socket;
    const Endpoint loopback{AF_INET, {127, 0, 0, 1}, 80};
    const Endpoint remote{AF_INET, {93, 184, 216, 34}, 443};
    const Endpoint none{AF_INET, {}, 0};
    const auto socket = [](std::uint64_t inode, Endpoint peer, std::optional<std::uint64_t> in,
                           std::optional<std::uint64_t> acked) {
        Socket s;
        s.inode = inode;
        s.remote = peer;
        s.bytesReceived = in;
        s.bytesAcked = acked;
        return s;
    };
    const QList<Socket> sockets{
        socket(1, remote, 1000, 201),   // pid 10
        socket(2, loopback, 50, 51),    // pid 10, local traffic
        socket(3, remote, 7, 1),        // pid 20
        socket(4, remote, 999, 999),    // nobody's (another user's)
        socket(5, none, 0, 0),          // pid 30, listening
        socket(6, remote, std::nullopt, std::nullopt), // no counters
    };
    const QHash<std::uint64_t, qint32> owners{{1, 10}, {2, 10}, {3, 20}, {5, 30}, {6, 40}};
    const auto name = [](qint32 pid) { return pid == 10 ? QStringLiteral("curl\n") : QString(); };
    EXPECT_EQ(samplesFromSockets(sockets, owners, false, name),
              (QList<NetworkProcessSample>{{10, "curl", 1050, 250}, {20, "pid 20", 7, 0}}));
    EXPECT_EQ(samplesFromSockets(sockets, owners, true, name),
              (QList<NetworkProcessSample>{{10, "curl", 1000, 200}, {20, "pid 20", 7, 0}}));
}
