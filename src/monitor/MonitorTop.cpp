#include "monitor/MonitorTop.h"

#include "monitor/NetworkProcessSamplingPolicy.h"
#include "monitor/ProcessUsageService.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QTextStream>
#include <QtCore/QThread>
#include <cstdio>

namespace MonitorTop {

namespace {

// The refresh the rates are measured over, in seconds.
constexpr double rateInterval = 1;

QString value(BreakdownKind kind, const ProcessUsage& row) {
    switch (kind) {
    case BreakdownKind::memory:
    case BreakdownKind::network:
        return QString::number(qint64(row.value));
    default:
        return QString::asprintf("%.1f", row.value);
    }
}

} // namespace

std::variant<Options, QString> parse(const QStringList& arguments) {
    Options options;
    const qsizetype at = arguments.indexOf(QStringLiteral("--monitor-top"));
    const QString kind = arguments.value(at + 1);
    const auto parsed = breakdownKindFromRaw(kind);
    if (at < 0 || !parsed)
        return QStringLiteral("expected one of cpu, gpu, memory, energy, network");
    options.kind = *parsed;
    const qsizetype limitAt = arguments.indexOf(QStringLiteral("--limit"));
    if (limitAt >= 0) {
        bool ok = false;
        options.limit = arguments.value(limitAt + 1).toInt(&ok);
        if (!ok || options.limit < 0)
            return QStringLiteral("--limit takes a whole number, 0 or more");
    }
    return options;
}

int run(ProcessUsageService& service, const Options& options, QTextStream& out, QTextStream& err) {
    QList<ProcessUsage> rows;
    switch (options.kind) {
    case BreakdownKind::memory:
        rows = service.topMemory(options.limit);
        break;
    case BreakdownKind::network: {
        // Rates need two readings a sample interval apart.
        service.startNetworkMonitoring();
        QDeadlineTimer deadline(int((NetworkProcessSamplingPolicy::sampleInterval * 3) * 1000));
        while (service.networkMonitoringIsWarmingUp() && !deadline.hasExpired())
            QThread::msleep(100);
        if (service.networkMonitoringIsWarmingUp()) {
            err << "--monitor-top: the network readings did not become ready\n";
            service.stopNetworkMonitoring(true);
            return 1;
        }
        rows = service.topNetwork(options.limit);
        service.stopNetworkMonitoring(true);
        break;
    }
    default:
        // The first call records the baseline; the second, a refresh later, has the rates.
        service.top(options.kind, options.limit, rateInterval);
        QThread::msleep(static_cast<unsigned long>(rateInterval * 1000));
        rows = service.top(options.kind, options.limit, rateInterval);
        break;
    }
    for (const ProcessUsage& row : rows)
        out << row.pid << '\t' << row.name << '\t' << value(options.kind, row) << '\n';
    out.flush();
    return 0;
}

int main(const QStringList& arguments) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    const auto parsed = parse(arguments);
    if (const QString* problem = std::get_if<QString>(&parsed)) {
        err << "--monitor-top: " << *problem << '\n';
        return 2;
    }
    return run(ProcessUsageService::shared(), std::get<Options>(parsed), out, err);
}

} // namespace MonitorTop
