#include "processes/KillProcessSupport.h"
#include "processes/PortManagerSupport.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <unistd.h>

namespace {

KillProcessEntry row(qint32 pid, const QString& name, double cpu = 0, double memory = 0) {
    KillProcessEntry entry;
    entry.pid = pid;
    entry.name = name;
    entry.cpuPercent = cpu;
    entry.memoryBytes = memory;
    entry.startedAt = 1000u + std::uint64_t(pid);
    return entry;
}

QList<qint32> pids(const QList<KillProcessEntry>& entries) {
    QList<qint32> result;
    for (const auto& entry : entries)
        result.append(entry.pid);
    return result;
}

} // namespace

TEST(KillProcessSupportTest, PsOutputIsReadLineByLine) {
    const QString output = QStringLiteral("  PID  PPID %CPU   RSS COMM\n"
                                          "   10     1  2.5  2048 /usr/lib/app/My App Helper\n"
                                          "11 10 0.0 x   worker \t\n"
                                          "12 10 abc 10 skipped\n"
                                          "13 10 1.0 10\n"
                                          "0 0 0.0 0 idle\n"
                                          "14 x 0.0 0 badparent\n"
                                          "\n"
                                          "15\t10 0.0 0 tabbed\n"
                                          "16 1 0.0 0 /sbin/launchd\n");
    const QList<KillProcessEntry> rows = KillProcessSupport::parsePS(output);
    ASSERT_EQ(pids(rows), (QList<qint32>{10, 11, 16}));
    EXPECT_EQ(rows[0].ppid, 1);
    EXPECT_EQ(rows[0].cpuPercent, 2.5);
    EXPECT_EQ(rows[0].memoryBytes, 2097152.0);
    EXPECT_EQ(rows[0].path, QStringLiteral("/usr/lib/app/My App Helper")); // inner spaces kept
    EXPECT_EQ(rows[0].name, QStringLiteral("My App Helper"));
    EXPECT_FALSE(rows[0].startedAt); // unverified until the caller checks it
    EXPECT_EQ(rows[1].memoryBytes, 0.0); // a resident size that is no number counts as none
    EXPECT_EQ(rows[1].path, QStringLiteral("worker"));
    EXPECT_TRUE(rows[2].isProtected);
    EXPECT_TRUE(KillProcessSupport::parsePS(QStringLiteral("PID PPID %CPU RSS COMM\n")).isEmpty());
}

TEST(KillProcessSupportTest, ProtectionCoversTheSystemAndTheDesktop) {
    struct Case {
        qint32 pid;
        const char* name;
        const char* path;
        bool isProtected;
    };
    const qint32 self = ::getpid();
    const Case cases[] = {
        {0, "anything", "", true},
        {1, "init", "/sbin/init", true},
        {self, "tests", "", true},
        {500, "  Quorvelle\t", "", true},
        {500, "quorvelle (developer)", "", true},
        {500, "Xorg", "/usr/lib/xorg/Xorg", true},
        {500, "x", "/usr/bin/Xwayland", true},
        {500, "gdm3", "", true},
        {500, "lightdm", "", true},
        {500, "sddm", "", true},
        {500, "systemd", "/lib/systemd/systemd", true},
        {500, "dbus-daemon", "", true},
        {500, "worker", "/usr/libexec/launchd", true},
        {500, "firefox-esr", "/usr/lib/firefox-esr/firefox-esr", false},
        {500, "systemd-journal", "/lib/systemd/systemd-journald", false},
        {500, "xorgconfig", "/usr/bin/xorgconfig", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KillProcessSupport::isProtected(c.pid, QString::fromUtf8(c.name), QString::fromUtf8(c.path)), c.isProtected)
            << c.pid << " " << c.name;
}

TEST(KillProcessSupportTest, SortingAndFiltering) {
    const QList<KillProcessEntry> entries{row(30, QStringLiteral("beta"), 0.0, 50), row(4, QStringLiteral("Alpha"), 0.0, 900),
                                          row(20, QStringLiteral("gamma 30"), 7.5, 10), row(305, QStringLiteral("alpha"), 1.0, 10)};
    using S = KillProcessSortBy;
    struct Case {
        S sortBy;
        bool ascending;
        const char* query;
        QList<qint32> expected;
    };
    const Case cases[] = {
        {S::cpu, false, "", {20, 305, 4, 30}}, // equal CPU: the lower PID first in both directions
        {S::cpu, true, "", {4, 30, 305, 20}},
        {S::memory, false, "", {4, 30, 20, 305}},
        {S::pid, true, "", {4, 20, 30, 305}},
        {S::name, true, "", {4, 305, 30, 20}}, // case-insensitive; equal names by PID
        {S::name, false, "", {20, 30, 4, 305}},
        {S::cpu, false, "  ALPHA\t", {305, 4}},
        {S::pid, true, "30", {20, 30}}, // the exact PID, and names holding the digits; not 305
        {S::pid, true, "   ", {4, 20, 30, 305}},
        {S::pid, true, "zzz", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pids(KillProcessSupport::sortedAndFiltered(entries, c.sortBy, c.ascending, QString::fromUtf8(c.query))),
                  c.expected)
            << KillProcessSortByRaw::rawValue(c.sortBy).toStdString() << c.ascending << c.query;
    EXPECT_EQ(KillProcessSortByRaw::fromRaw(QStringLiteral("memory")), S::memory);
    EXPECT_EQ(KillProcessSortByRaw::fromRaw(QStringLiteral("bogus")), S::cpu);
}

TEST(KillProcessSupportTest, GroupsFoldUnderTheirOwner) {
    QList<KillProcessEntry> rows{row(100, QStringLiteral("Editor"), 1, 100), row(101, QStringLiteral("helper"), 2, 10),
                                 row(102, QStringLiteral("renderer"), 3, 20), row(200, QStringLiteral("orphan"), 4, 1),
                                 row(300, QStringLiteral("plain"), 5, 5)};
    rows[0].isRegularApp = true;
    rows[0].bundleURL = QStringLiteral("/usr/share/applications/editor.desktop");
    rows[4].startedAt.reset();
    const QHash<qint32, qint32> owners{{101, 100}, {102, 100}, {200, 999}};
    const auto grouped = KillProcessSupport::groupedByApp(rows, [&](qint32 pid) { return owners.value(pid, pid); });
    ASSERT_EQ(pids(grouped), (QList<qint32>{100, 300})); // the group whose owner is missing is left out
    EXPECT_EQ(grouped[0].name, QStringLiteral("Editor"));
    EXPECT_EQ(grouped[0].groupedCount, 3);
    EXPECT_EQ(grouped[0].cpuPercent, 6.0);
    EXPECT_EQ(grouped[0].memoryBytes, 130.0);
    EXPECT_EQ(grouped[0].bundleURL, rows[0].bundleURL);
    EXPECT_FALSE(grouped[0].isProtected);
    EXPECT_EQ(grouped[1].groupedCount, 1);
    EXPECT_TRUE(grouped[1].isProtected); // no verified start time
}

TEST(KillProcessSupportTest, DescendantsAreBreadthFirstWithoutRepeatsOrTheRoot) {
    // 1 → 2, 3; 2 → 4; 4 → 1 (a cycle back to the root); 3 → 2 (a repeat); 9 unrelated.
    const QList<QPair<qint32, qint32>> pairs{{2, 1}, {3, 1}, {4, 2}, {1, 4}, {2, 3}, {9, 8}};
    EXPECT_EQ(KillProcessSupport::descendants(1, pairs), (QList<qint32>{2, 3, 4}));
    EXPECT_TRUE(KillProcessSupport::descendants(9, pairs).isEmpty());

    // A root with 4000 children, each with two children: the second level finishes, then it stops.
    QList<QPair<qint32, qint32>> wide;
    for (qint32 child = 0; child < 4000; ++child) {
        wide.append({10 + child, 1});
        wide.append({100000 + 2 * child, 10 + child});
        wide.append({100001 + 2 * child, 10 + child});
        wide.append({900000 + child, 100000 + 2 * child});
    }
    EXPECT_EQ(KillProcessSupport::descendants(1, wide).size(), 12000);
    QList<QPair<qint32, qint32>> narrow;
    for (qint32 child = 0; child < 4095; ++child)
        narrow.append({10 + child, 1});
    narrow.append({50000, 10});
    EXPECT_EQ(KillProcessSupport::descendants(1, narrow).size(), 4096); // 4095 is below the cap: one more level
}

TEST(KillProcessSupportTest, StartDescriptionsAndTheAdministratorCommand) {
    EXPECT_EQ(KillProcessSupport::normalizedStartDescription(QStringLiteral("Thu Dec  3 09:05:01 2026\n")),
              QStringLiteral("Thu Dec 3 09:05:01 2026"));
    for (const char* bad : {"", "  \n", "Thu Dec 3 09:05:01 2026'", "Thu; reboot", "$(id)", "Qui Dez 3 09:05 2026 é"})
        EXPECT_FALSE(KillProcessSupport::normalizedStartDescription(QString::fromUtf8(bad))) << bad;

    EXPECT_EQ(KillProcessSupport::adminCommand({{42, QStringLiteral("Thu Dec 3 09:05:01 2026")},
                                                {7, QStringLiteral("Fri Dec 4 10:00:00 2026")}},
                                               false),
              QStringLiteral("if [ \"$(LC_ALL=C /bin/ps -p 42 -o lstart= | /usr/bin/xargs)\" = 'Thu Dec 3 09:05:01 2026' ]; "
                             "then /bin/kill -15 42; fi; "
                             "if [ \"$(LC_ALL=C /bin/ps -p 7 -o lstart= | /usr/bin/xargs)\" = 'Fri Dec 4 10:00:00 2026' ]; "
                             "then /bin/kill -15 7; fi"));
    EXPECT_TRUE(KillProcessSupport::adminClause(42, QStringLiteral("x"), true).contains(QStringLiteral("/bin/kill -9 42;")));
}

TEST(PortManagerSupportTest, LsofFieldOutput) {
    const QString output = QStringLiteral("n*:1\n"          // before any PID
                                          "p300\ncnginx: master\nf6\nPTCP\nn*:8080\nTST=LISTEN\n"
                                          "f7\nn*:8080\n"     // the same socket name twice
                                          "n[::]:8080\n"      // another address
                                          "nnot-a-port\n"
                                          "n*:0\n"
                                          "p22\ncsshd\nn0.0.0.0:22\n"
                                          "p+301\ncapache\nn*:8080\n"
                                          "pbad\ncx\nn*:9\n");
    const auto entries = PortManagerSupport::parseLsof(output);
    QStringList ids;
    for (const auto& e : entries)
        ids.append(e.id());
    EXPECT_EQ(ids, (QStringList{QStringLiteral("TCP-22-22-0.0.0.0:22"), QStringLiteral("TCP-8080-301-*:8080"),
                                QStringLiteral("TCP-8080-300-*:8080"), QStringLiteral("TCP-8080-300-[::]:8080")}));
    EXPECT_EQ(entries[2].processName, QStringLiteral("nginx: master"));
    EXPECT_FALSE(entries[0].startedAt);
}

TEST(PortManagerSupportTest, AllInterfacesAndAddressForms) {
    struct Case {
        const char* address;
        bool all;
    };
    for (const Case& c : {Case{"*:80", true}, Case{"0.0.0.0:80", true}, Case{":::80", true}, Case{"[::]:80", true},
                          Case{"127.0.0.1:631", false}, Case{"[::1]:631", false}, Case{"localhost", false},
                          Case{"192.168.1.4:22", false}})
        EXPECT_EQ(PortManagerSupport::listensOnAllInterfaces(QString::fromLatin1(c.address)), c.all) << c.address;

    std::array<std::uint8_t, 16> any{};
    std::array<std::uint8_t, 16> loop4{127, 0, 0, 1};
    std::array<std::uint8_t, 16> loop6{};
    loop6[15] = 1;
    std::array<std::uint8_t, 16> mapped{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 10, 0, 0, 7};
    EXPECT_EQ(PortManagerSupport::addressText(AF_INET, any, 8080), QStringLiteral("*:8080"));
    EXPECT_EQ(PortManagerSupport::addressText(AF_INET6, any, 8080), QStringLiteral("*:8080"));
    EXPECT_EQ(PortManagerSupport::addressText(AF_INET, loop4, 631), QStringLiteral("127.0.0.1:631"));
    EXPECT_EQ(PortManagerSupport::addressText(AF_INET6, loop6, 631), QStringLiteral("[::1]:631"));
    EXPECT_EQ(PortManagerSupport::addressText(AF_INET6, mapped, 65535), QStringLiteral("[::ffff:10.0.0.7]:65535"));
}

TEST(PortManagerSupportTest, KernelTablesBecomeEntries) {
    const QByteArray tcp = "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
                           "   0: 0100007F:0277 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 111 1\n"
                           "   1: 00000000:1F90 00000000:0000 0A 00000000:00000000 00:00000000 00000000  1000        0 222 1\n"
                           "   2: 0100007F:9C40 0100007F:1F90 01 00000000:00000000 00:00000000 00000000  1000        0 333 1\n";
    const QByteArray tcp6 = "  sl  local_address                         remote_address                        st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
                            "   0: 00000000000000000000000001000000:0277 00000000000000000000000000000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 444 1\n"
                            "   1: 00000000000000000000000000000000:1F90 00000000000000000000000000000000:0000 0A 00000000:00000000 00:00000000 00000000  1000        0 555 1\n";
    auto listeners = PortManagerSupport::parseProcNetTcp(tcp, AF_INET);
    ASSERT_EQ(listeners.size(), 2); // the established socket is left out
    EXPECT_EQ(listeners[0].port, 631);
    EXPECT_EQ(listeners[1].uid, 1000u);
    EXPECT_EQ(listeners[1].inode, 222u);
    listeners += PortManagerSupport::parseProcNetTcp(tcp6, AF_INET6);
    ASSERT_EQ(listeners.size(), 4);

    // 222 and 555 are one owner's dual-stack pair; 111 and 444 (cupsd) have no visible owner.
    const auto entries = PortManagerSupport::entriesFor(listeners, {{222, 40}, {555, 40}}, {{40, QStringLiteral("server")}});
    QStringList ids;
    for (const auto& e : entries)
        ids.append(e.id());
    EXPECT_EQ(ids, (QStringList{QStringLiteral("TCP-631-0-127.0.0.1:631"), QStringLiteral("TCP-631-0-[::1]:631"),
                                QStringLiteral("TCP-8080-40-*:8080")}));
    EXPECT_EQ(entries[2].processName, QStringLiteral("server"));
    EXPECT_FALSE(entries[0].hasOwner());

    EXPECT_EQ(PortManagerSupport::filtered(entries, QStringLiteral(" SERV ")).size(), 1);
    EXPECT_EQ(PortManagerSupport::filtered(entries, QStringLiteral("631")).size(), 2);
    EXPECT_EQ(PortManagerSupport::filtered(entries, QStringLiteral("40")).size(), 1);
    EXPECT_EQ(PortManagerSupport::filtered(entries, QString()).size(), 3);
}
