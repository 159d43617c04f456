#pragma once

#include <QtCore/QString>
#include <cstdint>
#include <optional>

// One listening socket with the process that holds it.
struct PortManagerEntry {
    qint64 port = 0;
    QString protocolName = QStringLiteral("TCP");
    // Host and port as `lsof` writes them: "*:8080", "127.0.0.1:631", "[::1]:631".
    QString address;
    // 0 when the owner cannot be seen (another user's or the system's process, without root).
    qint32 pid = 0;
    QString processName;
    // Microseconds since 1970, when the owner was the same before and after the listing.
    std::optional<std::uint64_t> startedAt;

    QString id() const {
        return QStringLiteral("%1-%2-%3-%4").arg(protocolName).arg(port).arg(pid).arg(address);
    }
    bool hasOwner() const { return pid > 0; }
    bool operator==(const PortManagerEntry&) const = default;
};
