#include "monitor/NetworkSampler.h"

#include "monitor/MetricFormat.h"

#include <QtCore/QList>

std::optional<NetworkCounters> NetworkSampler::readCounters(const platform::SystemRoot& root) {
    const auto table = root.read(QStringLiteral("/proc/net/dev"));
    if (!table || !table->startsWith("Inter-|"))
        return std::nullopt;
    NetworkCounters sum;
    const QList<QByteArray> lines = table->split('\n');
    // Two header lines, then "name: rx_bytes rx_packets … (8 receive columns) tx_bytes …".
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (line.trimmed().isEmpty())
            continue;
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            return std::nullopt;
        const QList<QByteArray> columns = line.mid(colon + 1).simplified().split(' ');
        if (columns.size() < 16)
            return std::nullopt;
        bool receivedOk = false, sentOk = false;
        const std::uint64_t received = columns[0].toULongLong(&receivedOk);
        const std::uint64_t sent = columns[8].toULongLong(&sentOk);
        if (!receivedOk || !sentOk)
            return std::nullopt;
        if (!MetricFormat::includeNetworkInterface(QString::fromUtf8(line.left(colon).trimmed())))
            continue;
        sum.received += received;
        sum.sent += sent;
    }
    return sum;
}
