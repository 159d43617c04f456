#pragma once

#include "processes/PortManagerEntry.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <array>
#include <cstdint>

// The port manager's pure rules: reading `lsof` field output and /proc/net/tcp, writing addresses,
// the all-interfaces test, order and filter.
namespace PortManagerSupport {

// A listening socket as the kernel reports it.
struct Listener {
    int family = 0; // AF_INET or AF_INET6
    std::array<std::uint8_t, 16> address{}; // network order
    std::uint16_t port = 0;
    std::uint32_t uid = 0;
    std::uint64_t inode = 0;
};

// Entries from `lsof -nP +c0 -iTCP -sTCP:LISTEN -F pcnPT` output, without start times, each
// protocol, port, address and PID once, sorted.
QList<PortManagerEntry> parseLsof(const QString& output);
// Whether the host before the last ":" is a wildcard ("*", "0.0.0.0", "::", "[::]").
bool listensOnAllInterfaces(const QString& address);
// The entries whose port, process name, PID or address contain the query.
QList<PortManagerEntry> filtered(const QList<PortManagerEntry>& entries, const QString& query);
// By port, then by process name in plain order; equal ones keep their order.
void sort(QList<PortManagerEntry>& entries);

// The listening sockets of a /proc/net/tcp or tcp6 table (state 0A).
QList<Listener> parseProcNetTcp(const QByteArray& table, int family);
// Host and port as `lsof` writes them: wildcards as "*", IPv6 hosts in brackets.
QString addressText(int family, const std::array<std::uint8_t, 16>& address, std::uint16_t port);
// One entry per listener (a dual-stack pair of one owner on one port becomes one), with its owner
// from `owners` (socket inode → PID) and the owner's name from `names`; sorted.
QList<PortManagerEntry> entriesFor(const QList<Listener>& listeners, const QHash<std::uint64_t, qint32>& owners,
                                   const QHash<qint32, QString>& names);

} // namespace PortManagerSupport
