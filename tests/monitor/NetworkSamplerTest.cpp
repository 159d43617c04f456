#include "monitor/NetworkSampler.h"

#include "FakeSystemTree.h"

#include <gtest/gtest.h>

namespace {

const QByteArray kHeader =
    "Inter-|   Receive                                                |  Transmit\n"
    " face |bytes    packets errs drop fifo frame compressed multicast|bytes    packets errs drop fifo colls carrier compressed\n";

QByteArray line(const char* name, quint64 received, quint64 sent) {
    return QByteArray(name).rightJustified(6) + ": " + QByteArray::number(received) + "  12 0 0 0 0 0 0 "
        + QByteArray::number(sent) + " 7 0 0 0 0 0 0\n";
}

} // namespace

TEST(NetworkSampler, SumsPhysicalInterfacesOnly) {
    testsupport::FakeSystemTree tree;
    tree.write("/proc/net/dev", kHeader + line("lo", 5000, 5000) + line("eth0", 1000, 400)
                   + line("wlan0", 20000000000ull, 600) + line("docker0", 70, 70) + line("vethab12cd", 80, 80)
                   + line("tun0", 900, 900) + line("eth0.100", 300, 300));
    EXPECT_EQ(NetworkSampler::readCounters(tree.systemRoot()), (NetworkCounters{20000001000ull, 1000}));

    tree.write("/proc/net/dev", kHeader + line("lo", 5000, 5000));
    EXPECT_EQ(NetworkSampler::readCounters(tree.systemRoot()), (NetworkCounters{0, 0}));
}

TEST(NetworkSampler, UnreadableOrMalformedTableGivesNothing) {
    testsupport::FakeSystemTree tree;
    EXPECT_FALSE(NetworkSampler::readCounters(tree.systemRoot()));
    for (const QByteArray& table : {QByteArray("eth0: 1 2 3\n"),                       // no header
                                    kHeader + "  eth0: 1000 12 0 0\n",                 // too few columns
                                    kHeader + "  eth0: 1x 12 0 0 0 0 0 0 400 7 0 0 0 0 0 0\n", // not a number
                                    kHeader + "  eth0 1000 12 0 0 0 0 0 0 400 7 0 0 0 0 0 0\n"}) {
        tree.write("/proc/net/dev", table);
        EXPECT_FALSE(NetworkSampler::readCounters(tree.systemRoot())) << table.constData();
    }
}
