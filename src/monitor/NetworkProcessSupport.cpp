#include "monitor/NetworkProcessSupport.h"

#include "platform/net/SocketOwners.h"

#include <QtCore/QLocale>

namespace NetworkProcessSupport {

namespace {

using platform::TcpSocketDiag::Socket;

QString processName(const platform::SystemRoot& root, qint32 pid) {
    return root.readLine(QStringLiteral("/proc/%1/comm").arg(pid)).value_or(QString());
}

std::optional<QList<NetworkProcessSample>> read(const platform::SystemRoot& root, bool externalOnly) {
    const auto sockets = platform::TcpSocketDiag::dump();
    if (!sockets)
        return std::nullopt;
    const auto owners = platform::SocketOwners::byInode(root);
    return samplesFromSockets(*sockets, owners, externalOnly, [&root](qint32 pid) { return processName(root, pid); });
}

// Decimal in the C locale, the whole field consumed; anything else counts as 0.
double number(const QString& field) {
    bool ok = false;
    const double value = QLocale::c().toDouble(field, &ok);
    return ok ? value : 0;
}

std::optional<std::pair<QString, qint32>> processNameAndPID(const QString& field) {
    const qsizetype dot = field.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return std::nullopt;
    const QString digits = field.mid(dot + 1);
    bool ok = false;
    const qint32 pid = digits.toInt(&ok, 10);
    if (digits.isEmpty() || !ok)
        return std::nullopt;
    QString name = field.left(dot).trimmed();
    if (name.isEmpty())
        name = QStringLiteral("pid %1").arg(pid);
    return std::pair{name, pid};
}

} // namespace

QList<NetworkProcessSample> currentActivitySamples(const platform::SystemRoot& root) {
    return read(root, false).value_or(QList<NetworkProcessSample>{});
}

std::optional<QList<NetworkProcessSample>> currentExternalActivitySamples(const platform::SystemRoot& root) {
    return read(root, true);
}

QList<NetworkProcessSample> samplesFromSockets(const QList<Socket>& sockets, const QHash<std::uint64_t, qint32>& owners,
                                               bool externalOnly, const std::function<QString(qint32)>& name) {
    QList<NetworkProcessSample> samples;
    QHash<qint32, qsizetype> index;
    for (const Socket& socket : sockets) {
        if (!socket.bytesReceived || !socket.bytesAcked || socket.inode == 0)
            continue;
        if (externalOnly && (socket.remote.isLoopback() || socket.remote.isUnspecified()))
            continue;
        const auto owner = owners.constFind(socket.inode);
        if (owner == owners.constEnd())
            continue;
        auto at = index.constFind(*owner);
        if (at == index.constEnd()) {
            at = index.insert(*owner, samples.size());
            samples.append({*owner, QString(), 0, 0});
        }
        NetworkProcessSample& sample = samples[*at];
        sample.bytesIn += double(*socket.bytesReceived);
        // The kernel counts the acknowledged SYN as a byte sent.
        sample.bytesOut += double(*socket.bytesAcked > 0 ? *socket.bytesAcked - 1 : 0);
    }
    QList<NetworkProcessSample> moved;
    for (NetworkProcessSample& sample : samples) {
        if (sample.bytesIn <= 0 && sample.bytesOut <= 0)
            continue;
        sample.name = name(sample.pid).trimmed();
        if (sample.name.isEmpty())
            sample.name = QStringLiteral("pid %1").arg(sample.pid);
        moved.append(sample);
    }
    return moved;
}

QStringList csvColumns(const QString& line) {
    QStringList columns = line.split(QLatin1Char(','), Qt::KeepEmptyParts);
    for (QString& column : columns)
        column = column.trimmed();
    return columns;
}

std::optional<NetworkProcessSample> sample(const QStringList& columns) {
    if (columns.size() < 4 || columns.at(0) == QLatin1String("time"))
        return std::nullopt;
    const auto process = processNameAndPID(columns.at(1));
    if (!process)
        return std::nullopt;
    const double in = number(columns.at(2));
    const double out = number(columns.at(3));
    if (in <= 0 && out <= 0)
        return std::nullopt;
    return NetworkProcessSample{process->second, process->first, in, out};
}

std::optional<NetworkProcessSample> sample(const QString& line) { return sample(csvColumns(line)); }

QList<NetworkProcessSample> parseNettopCSV(const QString& text) {
    QList<NetworkProcessSample> samples;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList columns = csvColumns(line);
        if (!columns.isEmpty() && columns.at(0) == QLatin1String("time")) {
            samples.clear();
            continue;
        }
        if (auto parsed = sample(columns))
            samples.append(*parsed);
    }
    return samples;
}

} // namespace NetworkProcessSupport
