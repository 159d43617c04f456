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

namespace {

// Counters and process readings handed to the sampler one sample at a time.
struct ScriptedReaders {
    std::optional<NetworkCounters> counters;
    std::optional<QList<NetworkProcessSample>> processes;
    int processReads = 0;

    NetworkSampler sampler() {
        return NetworkSampler([this] { return counters; },
                              [this] {
                                  ++processReads;
                                  return processes;
                              });
    }
};

} // namespace

TEST(NetworkSampler, RatesTotalsAndTheGapRule) {
    ScriptedReaders readers;
    NetworkSampler sampler = readers.sampler();
    struct Step {
        double now;
        std::optional<NetworkCounters> counters;
        NetworkReading expected;
    };
    const Step steps[] = {
        {100, NetworkCounters{10000, 5000}, {std::nullopt, std::nullopt, 0, 0}},          // first: no rates
        {102, NetworkCounters{12000, 6000}, {1000, 500, 2000, 1000}},                     // 2 s later
        {104, std::nullopt, {std::nullopt, std::nullopt, 2000, 1000}},                    // read fails
        {106, NetworkCounters{16000, 6000}, {1000, 0, 6000, 1000}},                       // rates over 4 s
        {117, NetworkCounters{26000, 7000}, {std::nullopt, std::nullopt, 6000, 1000}},    // 11 s gap
        {119, NetworkCounters{28000, 7200}, {1000, 100, 8000, 1200}},                     // rates again
        {121, NetworkCounters{5000, 7400}, {0, 100, 8000, 1400}},                         // counter reset
        {121, NetworkCounters{6000, 7400}, {std::nullopt, std::nullopt, 8000, 1400}},     // clock stood
        {123, NetworkCounters{7000, 7400}, {500, 0, 9000, 1400}},
    };
    for (const Step& step : steps) {
        readers.counters = step.counters;
        EXPECT_EQ(sampler.sample(step.now), step.expected) << "at " << step.now;
    }
    EXPECT_EQ(readers.processReads, 0);
}

TEST(NetworkSampler, StalledInboundCounterFallsBackToProcessTraffic) {
    ScriptedReaders readers;
    NetworkSampler sampler = readers.sampler();
    readers.counters = NetworkCounters{5000, 1000};
    sampler.sample(100);

    // Inbound stands, outbound grows: the first such sample reads processes for a baseline and
    // still reports the counters' rate.
    readers.counters = NetworkCounters{5000, 3000};
    readers.processes = QList<NetworkProcessSample>{{7, "browser", 10000, 0}, {9, "mail", 500, 0}};
    EXPECT_EQ(sampler.sample(102), (NetworkReading{0, 1000, 0, 2000}));
    EXPECT_EQ(readers.processReads, 1);

    // The second: the processes' inbound rate is the download rate, and counts into the total.
    readers.counters = NetworkCounters{5000, 5000};
    readers.processes = QList<NetworkProcessSample>{{7, "browser", 13001, 0}, {9, "mail", 1500, 0}};
    EXPECT_EQ(sampler.sample(104), (NetworkReading{2000.5, 1000, 4001, 4000}));

    // A failed process reading while active: the counters' rate, the baseline kept.
    readers.counters = NetworkCounters{5000, 5000};
    readers.processes = std::nullopt;
    EXPECT_EQ(sampler.sample(106), (NetworkReading{0, 0, 4001, 4000}));
    readers.processes = QList<NetworkProcessSample>{{7, "browser", 17001, 0}};
    EXPECT_EQ(sampler.sample(108), (NetworkReading{1000, 0, 6001, 4000})); // the rate over 4 s, counted for 2

    // Inbound moves again: the counters take over, no process read.
    const int reads = readers.processReads;
    readers.counters = NetworkCounters{6000, 5000};
    EXPECT_EQ(sampler.sample(110), (NetworkReading{500, 0, 7001, 4000}));
    EXPECT_EQ(readers.processReads, reads);
}

TEST(NetworkSampler, NothingMovingReadsNoProcesses) {
    NetworkCounterFallback fallback;
    using D = NetworkCounterFallback::Decision;
    const NetworkCounters a{5000, 1000}, grown{5000, 2000}, grown2{5000, 3000};
    EXPECT_EQ(fallback.observe(a, a), (D{false, false}));
    EXPECT_EQ(fallback.observe(a, grown), (D{true, false}));
    EXPECT_EQ(fallback.observe(grown, grown), (D{false, false})); // nothing moved: count back to 0
    EXPECT_EQ(fallback.missingInboundSamples, 0);
    EXPECT_EQ(fallback.observe(a, grown), (D{true, false}));
    EXPECT_EQ(fallback.observe(grown, grown2), (D{true, true}));
    EXPECT_EQ(fallback.observe(grown2, grown2), (D{true, true})); // stays while inbound stands
    EXPECT_EQ(fallback.observe(grown2, NetworkCounters{4000, 3000}), (D{false, false}));
    EXPECT_FALSE(fallback.isActive);
}
