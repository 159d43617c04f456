#include "monitor/NetworkSampler.h"

#include "monitor/MetricFormat.h"
#include "monitor/NetworkProcessSupport.h"

#include <QtCore/QList>
#include <cmath>
#include <limits>

namespace {

std::uint64_t saturatingAdd(std::uint64_t total, std::uint64_t add) {
    return add > std::numeric_limits<std::uint64_t>::max() - total ? std::numeric_limits<std::uint64_t>::max()
                                                                    : total + add;
}

// ⌊rate × elapsed⌋ added to the total; nothing for a product that is not a positive finite number,
// the maximum for one beyond 64 bits.
std::uint64_t addBytes(std::uint64_t total, double product) {
    if (!std::isfinite(product) || product <= 0)
        return total;
    if (product >= 18446744073709551616.0)
        return std::numeric_limits<std::uint64_t>::max();
    return saturatingAdd(total, static_cast<std::uint64_t>(std::floor(product)));
}

} // namespace

NetworkCounterFallback::Decision NetworkCounterFallback::observe(const NetworkCounters& previous,
                                                                 const NetworkCounters& current) {
    if (current.received < previous.received || current.sent < previous.sent || current.received > previous.received) {
        reset();
        return {false, false};
    }
    if (isActive)
        return {true, true};
    if (current.sent > previous.sent) {
        ++missingInboundSamples;
        if (missingInboundSamples == 1)
            return {true, false};
        isActive = true;
        return {true, true};
    }
    missingInboundSamples = 0;
    return {false, false};
}

NetworkSampler::NetworkSampler(CounterReader counterReader, ProcessReader processReader)
    : m_counterReader(counterReader ? std::move(counterReader) : CounterReader([] { return readCounters(); })),
      m_processReader(processReader ? std::move(processReader) : ProcessReader([] {
          return NetworkProcessSupport::currentExternalActivitySamples();
      })) {}

NetworkReading NetworkSampler::sample(double now) {
    const auto read = m_counterReader();
    if (!read)
        return {std::nullopt, std::nullopt, m_totalDown, m_totalUp};
    const NetworkCounters current = *read;
    if (!m_previous || !(m_previous->second < now) || now - m_previous->second > maximumGap) {
        m_counterFallback.reset();
        m_processDeltaTracker.reset();
        m_previous = {current, now};
        return {std::nullopt, std::nullopt, m_totalDown, m_totalUp};
    }
    const NetworkCounters previous = m_previous->first;
    const double elapsed = now - m_previous->second;
    const auto speed = MetricFormat::netSpeed(previous, current, elapsed);
    const auto decision = m_counterFallback.observe(previous, current);
    m_previous = {current, now};

    std::optional<QList<NetworkProcessSample>> processes;
    if (decision.sampleProcesses)
        processes = m_processReader();
    if (processes) {
        const bool baseline = m_processDeltaTracker.hasBaseline(now);
        const auto rates = m_processDeltaTracker.rates(*processes, now);
        if (decision.useProcessDownload && baseline) {
            double down = 0;
            for (const NetworkProcessSample& rate : rates)
                down += rate.bytesIn;
            m_totalDown = addBytes(m_totalDown, down * elapsed);
            if (current.sent >= previous.sent)
                m_totalUp = saturatingAdd(m_totalUp, current.sent - previous.sent);
            return {down, speed.up, m_totalDown, m_totalUp};
        }
    } else if (!decision.useProcessDownload) {
        m_processDeltaTracker.reset();
    }
    if (current.received >= previous.received)
        m_totalDown = saturatingAdd(m_totalDown, current.received - previous.received);
    if (current.sent >= previous.sent)
        m_totalUp = saturatingAdd(m_totalUp, current.sent - previous.sent);
    return {speed.down, speed.up, m_totalDown, m_totalUp};
}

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
