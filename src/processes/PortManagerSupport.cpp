#include "processes/PortManagerSupport.h"

#include <QtCore/QSet>
#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>

namespace PortManagerSupport {

namespace {

QString key(const PortManagerEntry& entry) {
    return QStringLiteral("%1|%2|%3|%4").arg(entry.protocolName).arg(entry.port).arg(entry.address).arg(entry.pid);
}

// Appends the entry unless one with the same key is there.
void appendOnce(QList<PortManagerEntry>& entries, QSet<QString>& seen, PortManagerEntry entry) {
    const QString k = key(entry);
    if (seen.contains(k))
        return;
    seen.insert(k);
    entries.append(std::move(entry));
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// "0100007F:0277": the address as the kernel's words in host order, then the port.
bool parseEndpoint(const QByteArray& text, int family, Listener& listener) {
    const qsizetype colon = text.indexOf(':');
    const int bytes = family == AF_INET ? 4 : 16;
    if (colon != bytes * 2)
        return false;
    std::array<std::uint8_t, 16> raw{};
    for (int i = 0; i < bytes; ++i) {
        const int high = hexDigit(text.at(2 * i));
        const int low = hexDigit(text.at(2 * i + 1));
        if (high < 0 || low < 0)
            return false;
        raw[std::size_t(i)] = std::uint8_t(high * 16 + low);
    }
    // Each 32-bit word is printed as a host-order number: on this little-endian machine its
    // bytes come out reversed.
    for (int word = 0; word < bytes / 4; ++word)
        for (int i = 0; i < 4; ++i)
            listener.address[std::size_t(word * 4 + i)] = raw[std::size_t(word * 4 + 3 - i)];
    bool ok = false;
    const uint port = text.mid(colon + 1).toUInt(&ok, 16);
    if (!ok || port > 0xffff)
        return false;
    listener.port = std::uint16_t(port);
    listener.family = family;
    return true;
}

} // namespace

QList<PortManagerEntry> parseLsof(const QString& output) {
    qint32 pid = 0;
    QString command;
    QString protocol = QStringLiteral("TCP");
    QList<PortManagerEntry> entries;
    QSet<QString> seen;
    for (const QString& line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QChar tag = line.at(0);
        const QString value = line.mid(1);
        if (tag == QLatin1Char('p')) {
            bool ok = false;
            pid = value.toInt(&ok);
            if (!ok)
                pid = 0;
        } else if (tag == QLatin1Char('c')) {
            command = value;
        } else if (tag == QLatin1Char('P')) {
            protocol = value;
        } else if (tag == QLatin1Char('n')) {
            const QStringList pieces = value.split(QLatin1Char(':'), Qt::SkipEmptyParts);
            if (pieces.isEmpty() || pid < 1)
                continue;
            bool ok = false;
            const qint64 port = pieces.last().toLongLong(&ok);
            if (!ok || port < 1)
                continue;
            PortManagerEntry entry;
            entry.port = port;
            entry.protocolName = protocol;
            entry.address = value;
            entry.pid = pid;
            entry.processName = command;
            appendOnce(entries, seen, std::move(entry));
        }
    }
    sort(entries);
    return entries;
}

bool listensOnAllInterfaces(const QString& address) {
    const qsizetype colon = address.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    QString host = address.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')) && host.size() >= 2)
        host = host.mid(1, host.size() - 2);
    return host == QLatin1String("*") || host == QLatin1String("0.0.0.0") || host == QLatin1String("::");
}

QList<PortManagerEntry> filtered(const QList<PortManagerEntry>& entries, const QString& query) {
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty())
        return entries;
    QList<PortManagerEntry> kept;
    for (const PortManagerEntry& entry : entries) {
        const QString text = QStringLiteral("%1 %2 %3 %4").arg(entry.port).arg(entry.processName).arg(entry.pid).arg(entry.address);
        if (text.toLower().contains(needle))
            kept.append(entry);
    }
    return kept;
}

void sort(QList<PortManagerEntry>& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const PortManagerEntry& a, const PortManagerEntry& b) {
        if (a.port != b.port)
            return a.port < b.port;
        return QString::compare(a.processName, b.processName, Qt::CaseSensitive) < 0;
    });
}

QList<Listener> parseProcNetTcp(const QByteArray& table, int family) {
    QList<Listener> listeners;
    const QList<QByteArray> lines = table.split('\n');
    for (qsizetype index = 1; index < lines.size(); ++index) {
        const QList<QByteArray> fields = lines.at(index).simplified().split(' ');
        // sl local rem st tx:rx tr:when retrnsmt uid timeout inode
        if (fields.size() < 10 || fields.at(3) != "0A")
            continue;
        Listener listener;
        if (!parseEndpoint(fields.at(1), family, listener))
            continue;
        bool ok = false;
        listener.uid = fields.at(7).toUInt(&ok);
        if (!ok)
            continue;
        listener.inode = fields.at(9).toULongLong(&ok);
        if (!ok)
            continue;
        listeners.append(listener);
    }
    return listeners;
}

QString addressText(int family, const std::array<std::uint8_t, 16>& address, std::uint16_t port) {
    const int bytes = family == AF_INET ? 4 : 16;
    const bool unspecified = std::all_of(address.cbegin(), address.cbegin() + bytes, [](std::uint8_t b) { return b == 0; });
    QString host;
    if (unspecified) {
        host = QStringLiteral("*");
    } else {
        char text[INET6_ADDRSTRLEN] = {};
        ::inet_ntop(family == AF_INET ? AF_INET : AF_INET6, address.data(), text, sizeof text);
        host = family == AF_INET ? QString::fromLatin1(text) : QStringLiteral("[%1]").arg(QString::fromLatin1(text));
    }
    return QStringLiteral("%1:%2").arg(host).arg(port);
}

QList<PortManagerEntry> entriesFor(const QList<Listener>& listeners, const QHash<std::uint64_t, qint32>& owners,
                                   const QHash<qint32, QString>& names) {
    QList<PortManagerEntry> entries;
    QSet<QString> seen;
    for (const Listener& listener : listeners) {
        if (listener.port == 0)
            continue;
        PortManagerEntry entry;
        entry.port = listener.port;
        entry.address = addressText(listener.family, listener.address, listener.port);
        entry.pid = owners.value(listener.inode, 0);
        entry.processName = entry.pid > 0 ? names.value(entry.pid) : QString();
        appendOnce(entries, seen, std::move(entry));
    }
    sort(entries);
    return entries;
}

} // namespace PortManagerSupport
