#include "monitor/NetworkAddressService.h"

#include <QtDBus/QDBusConnection>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>
#include <net/if.h>
#include <sys/socket.h>

namespace {
constexpr unsigned upRunning = IFF_UP | IFF_RUNNING;
}

TEST(NetworkAddressService, FilterNamesAndOrder) {
    using E = NetworkAddressService::Entry;
    const QList<E> entries{
        {"wlp2s0", upRunning, AF_INET, "192.168.1.20"},
        {"enp3s0", upRunning, AF_INET, "10.0.0.5"},
        {"enp3s0", upRunning, AF_INET, "10.0.0.5"},       // the same text twice
        {"eth1", upRunning, AF_INET, "172.16.0.9"},        // no display name known
        {"lo", upRunning, AF_INET, "127.0.0.1"},
        {"tun0", upRunning, AF_INET, "10.8.0.2"},
        {"docker0", upRunning, AF_INET, "172.17.0.1"},
        {"eth2", IFF_UP, AF_INET, "192.168.9.9"},          // up, not running
        {"wlp2s0", upRunning, AF_INET6, "fe80::1"},
    };
    const QHash<QString, QString> names{{"wlp2s0", "Wi-Fi"}, {"enp3s0", "Ethernet"}, {"tun0", "VPN"}};
    EXPECT_EQ(NetworkAddressService::localAddresses(entries, names),
              (QStringList{"10.0.0.5 (Ethernet)", "172.16.0.9", "192.168.1.20 (Wi-Fi)"}));
}

TEST(NetworkAddressService, PublishesOnlyChangesAndEmptiesOnCancel) {
    NetworkAddressService service(nullptr);
    QSignalSpy changed(&service, &NetworkAddressService::localAddressesChanged);
    service.refreshLocalAddresses();
    service.refreshLocalAddresses();
    const bool any = !service.localAddresses().isEmpty();
    EXPECT_EQ(changed.count(), any ? 1 : 0);
    service.cancel();
    EXPECT_TRUE(service.localAddresses().isEmpty());
    EXPECT_EQ(changed.count(), any ? 2 : 0);
}
