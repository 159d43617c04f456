#include "FakeSystemTree.h"
#include "app/startup/ProcessEntry.h"
#include "app/startup/SelfTest.h"
#include "fan/SMCClient.h"
#include "platform/session/SimPowerInhibit.h"
#include "platform/settings/SimUserDefaults.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTextStream>
#include <gtest/gtest.h>

namespace {

// A machine as /proc and /sys show it: memory with swap, a boot time, one network interface, one
// disk with a mounted volume, a battery on an adapter, and a CPU temperature sensor.
struct FakeMachine {
    testsupport::FakeSystemTree tree;
    bool withVolume = true;
    std::function<std::optional<NetworkCounters>()> networkCounters; // /proc/net/dev when empty

    FakeMachine() {
        tree.write("/proc/meminfo", "MemTotal:       16384000 kB\nMemFree:         8192000 kB\n"
                                    "MemAvailable:   12288000 kB\nBuffers:           64000 kB\n"
                                    "Cached:          4096000 kB\nAnonPages:       2048000 kB\n"
                                    "Shmem:              1024 kB\nSReclaimable:      10240 kB\n"
                                    "SUnreclaim:       128000 kB\nSwapTotal:       2048000 kB\n"
                                    "SwapFree:        1024000 kB\n");
        tree.write("/proc/stat", "cpu  1 2 3 4 5 6 7 0 0 0\nbtime 1765000000\n");
        tree.write("/proc/net/dev",
                   "Inter-|   Receive                                                |  Transmit\n"
                   " face |bytes    packets errs drop fifo frame compressed multicast|bytes    packets errs drop fifo colls carrier compressed\n"
                   "    lo:  1000      10    0    0    0     0          0         0     1000      10    0    0    0     0       0          0\n"
                   "  eth0: 500000    400    0    0    0     0          0         0   200000     300    0    0    0     0       0          0\n");
        tree.write("/proc/diskstats", "   8       0 sda 100 0 2000 50 80 0 1600 40 0 90 90 0 0 0 0 0 0\n"
                                      "   8       1 sda1 90 0 1800 45 70 0 1400 35 0 80 80 0 0 0 0 0 0\n");
        tree.write("/proc/self/mountinfo", "29 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n");
        tree.write("/sys/class/block/sda1/partition", "1\n");
        tree.write("/sys/block/sda/size", "1000000\n");
        tree.write("/sys/class/power_supply/BAT0/type", "Battery\n");
        tree.write("/sys/class/power_supply/BAT0/capacity", "80\n");
        tree.write("/sys/class/power_supply/BAT0/status", "Discharging\n");
        tree.write("/sys/class/power_supply/BAT0/voltage_now", "12000000\n");
        tree.write("/sys/class/power_supply/BAT0/current_now", "1000000\n");
        tree.write("/sys/class/power_supply/AC/type", "Mains\n");
        tree.write("/sys/class/power_supply/AC/online", "0\n");
        tree.write("/sys/class/hwmon/hwmon0/name", "coretemp\n");
        tree.write("/sys/class/hwmon/hwmon0/temp1_input", "45500\n");
        tree.write("/sys/class/hwmon/hwmon0/temp1_label", "Package id 0\n");
    }

    SelfTest::Environment environment(platform::UserDefaults& defaults, platform::PowerInhibit& power) {
        SelfTest::Environment env;
        env.defaults = &defaults;
        env.power = &power;
        env.root = tree.systemRoot();
        env.statFileSystem = [this](const QString&) -> std::optional<FileSystemSpace> {
            if (!withVolume)
                return std::nullopt;
            return FileSystemSpace{4096, 1000000, 400000, 350000};
        };
        const platform::SystemRoot root = tree.systemRoot();
        env.openSMC = [root] { return SMCClient::open(root); };
        env.systemShortcutCount = [] { return std::optional<qsizetype>(3); };
        env.readNetworkCounters = networkCounters;
        env.now = QDateTime::fromSecsSinceEpoch(1765000100, Qt::UTC);
        env.uptime = 100;
        return env;
    }
};

// A defaults domain that loses what it is given, as a broken store would.
class ForgetfulDefaults final : public platform::UserDefaults {
public:
protected:
    platform::Result<QVariantMap, SaveError> save(const QVariantMap&, const QSet<QString>&) override {
        return platform::Result<QVariantMap, SaveError>::failure({QStringLiteral("/nowhere"), QStringLiteral("forgetful")});
    }
    void writePersistent(const QVariantMap&, const QStringList&) override {}
};

std::pair<QString, int> printed(const SelfTest::Report& report) {
    QString text;
    QTextStream out(&text);
    const int status = SelfTest::print(report, out);
    return {text, status};
}

} // namespace

TEST(SelfTest, AHealthyMachinePassesAndLeavesNoKeyBehind) {
    FakeMachine machine;
    platform::SimUserDefaults defaults;
    platform::SimPowerInhibit power;
    const auto [text, status] = printed(SelfTest::run(machine.environment(defaults, power)));
    EXPECT_EQ(text, "SELFTEST OK\n");
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(defaults.isStored("selftest"));
    EXPECT_EQ(power.created(), 1);
    EXPECT_EQ(power.heldCount(), 0); // released at once
}

TEST(SelfTest, WarningsAloneStillPass) {
    FakeMachine machine;
    machine.tree.remove("/sys/class/hwmon").remove("/proc/net/dev").remove("/sys/class/power_supply");
    machine.withVolume = false;
    platform::SimUserDefaults defaults;
    platform::SimPowerInhibit power;
    auto env = machine.environment(defaults, power);
    env.systemShortcutCount = [] { return std::optional<qsizetype>(); };
    const auto [text, status] = printed(SelfTest::run(env));
    EXPECT_EQ(text, "SELFTEST WARNING: AppleSMC unavailable\n"
                    "SELFTEST WARNING: symbolic hotkey table unavailable; shortcut conflicts fall back to the plist\n"
                    "SELFTEST WARNING: network counters unavailable\n"
                    "SELFTEST WARNING: no mounted disk volumes found\n"
                    "SELFTEST WARNING: no power metrics on this Mac\n"
                    "SELFTEST OK\n");
    EXPECT_EQ(status, 0);
}

TEST(SelfTest, FailuresAreJoinedInCheckOrderAfterTheWarnings) {
    struct Case {
        const char* what;
        std::function<void(FakeMachine&, platform::SimPowerInhibit&)> arrange;
        bool forgetfulDefaults;
        QString expected;
    } cases[] = {
        {"memory bounds and settings",
         [](FakeMachine& m, platform::SimPowerInhibit&) {
             m.tree.write("/proc/meminfo", "MemTotal: 0 kB\nMemAvailable: 0 kB\nBuffers: 0 kB\nCached: 0 kB\n"
                                           "AnonPages: 0 kB\nSwapTotal: 0 kB\nSwapFree: 0 kB\n");
         },
         true, "SELFTEST FAILED: memory bounds, UserDefaults\n"},
        {"power assertion",
         [](FakeMachine&, platform::SimPowerInhibit& p) { p.setFailureCode(-536870212); }, false,
         "SELFTEST FAILED: power assertion (-536870212)\n"},
        {"no memory, no uptime",
         [](FakeMachine& m, platform::SimPowerInhibit&) { m.tree.remove("/proc/meminfo").remove("/proc/stat"); },
         false, "SELFTEST FAILED: memory reading, uptime reading\n"},
        {"no swap figure",
         [](FakeMachine& m, platform::SimPowerInhibit&) {
             m.tree.write("/proc/meminfo", "MemTotal: 1024000 kB\nMemAvailable: 512000 kB\nBuffers: 0 kB\n"
                                           "Cached: 0 kB\nAnonPages: 256000 kB\n");
         },
         false, "SELFTEST FAILED: swap memory reading\n"},
        {"network counters that go back",
         [](FakeMachine& m, platform::SimPowerInhibit&) {
             // The second read finds fewer bytes received than the first.
             m.networkCounters = [reads = 0]() mutable {
                 return std::optional(NetworkCounters{reads++ == 0 ? 5000u : 4000u, 100});
             };
         },
         false, "SELFTEST FAILED: network counters decreased\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeMachine machine;
        platform::SimUserDefaults sim;
        ForgetfulDefaults forgetful;
        platform::SimPowerInhibit power;
        c.arrange(machine, power);
        platform::UserDefaults& defaults = c.forgetfulDefaults ? static_cast<platform::UserDefaults&>(forgetful) : sim;
        const auto [text, status] = printed(SelfTest::run(machine.environment(defaults, power)));
        EXPECT_EQ(text, c.expected);
        EXPECT_EQ(status, 1);
        EXPECT_FALSE(defaults.isStored("selftest"));
    }
}

TEST(SelfTest, TheSettingsProbeMustReachTheFile) {
    FakeMachine machine;
    platform::SimUserDefaults defaults;
    platform::SimPowerInhibit power;
    auto env = machine.environment(defaults, power);
    QVariant seenOnDisk;
    env.readStoredValue = [&](const QString& key) {
        seenOnDisk = defaults.stored().value(key);
        return seenOnDisk;
    };
    EXPECT_EQ(printed(SelfTest::run(env)).first, "SELFTEST OK\n");
    EXPECT_TRUE(seenOnDisk.toString().startsWith("ok ")); // read back while it was there
    EXPECT_FALSE(defaults.stored().contains("selftest"));

    // Saved by the store's word, but not what the file holds.
    env.readStoredValue = [](const QString&) { return QVariant(); };
    EXPECT_EQ(printed(SelfTest::run(env)), std::make_pair(QString("SELFTEST FAILED: UserDefaults\n"), 1));
    defaults.setSavesFail(true);
    env.readStoredValue = nullptr;
    EXPECT_EQ(printed(SelfTest::run(env)), std::make_pair(QString("SELFTEST FAILED: UserDefaults\n"), 1));
}

TEST(SelfTest, AMissingMenuBarPictureIsOnlyAWarning) {
    FakeMachine machine;
    platform::SimUserDefaults defaults;
    platform::SimPowerInhibit power;
    QTemporaryDir emptyResources;
    auto env = machine.environment(defaults, power);
    env.bundle = platform::Bundle("com.quorvelle.utils", {}, emptyResources.path());
    const auto [text, status] = printed(SelfTest::run(env));
    EXPECT_EQ(text, "SELFTEST WARNING: menu bar glyph asset not bundled\nSELFTEST OK\n");
    EXPECT_EQ(status, 0);
}

TEST(ProcessEntry, TheFirstSwitchInOrderDecides) {
    using M = ProcessEntry::Mode;
    struct Case {
        QStringList arguments;
        M expected;
    } cases[] = {
        {{"quorvelle"}, M::Interface},
        {{"quorvelle", "--sensors", "--selftest"}, M::SelfTest},
        {{"quorvelle", "--uninstall", "--sensors"}, M::Sensors},
        {{"quorvelle", "--uninstall"}, M::Uninstall},
        {{"quorvelle", "--selftest", "--mouse-acceleration-cleanup"}, M::MouseAccelerationCleanup},
        {{"quorvelle", "--mouse-acceleration-cleanup", "--super-key-mapping-cleanup", "src"}, M::SuperKeyMappingCleanup},
        {{"quorvelle", "--selftest=1", "-selftest"}, M::Interface}, // whole arguments only
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProcessEntry::modeFor(c.arguments), c.expected) << c.arguments.join(' ').toStdString();
}
