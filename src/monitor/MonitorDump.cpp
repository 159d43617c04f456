#include "monitor/MonitorDump.h"

#include "monitor/SystemMonitor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QJsonDocument>
#include <QtCore/QTextStream>

namespace MonitorDump {

std::variant<Options, QString> parse(const QStringList& arguments) {
    Options options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--background")) {
            options.background = true;
        } else if (argument == QLatin1String("--count") || argument == QLatin1String("--interval")) {
            bool ok = false;
            const int value = i + 1 < arguments.size() ? arguments.at(i + 1).toInt(&ok) : 0;
            ++i;
            if (argument == QLatin1String("--count")) {
                if (!ok || value < 1)
                    return QStringLiteral("--count takes a number of snapshots, 1 or more");
                options.count = value;
            } else {
                if (!ok || (value != 1 && value != 2 && value != 5))
                    return QStringLiteral("--interval takes 1, 2 or 5 seconds");
                options.intervalSeconds = value;
            }
        }
    }
    return options;
}

int run(SystemMonitor& monitor, const Options& options, QTextStream& out, QTextStream& err) {
    QEventLoop loop;
    int printed = 0;
    const auto connection = QObject::connect(&monitor, &SystemMonitor::snapshotChanged, &loop, [&] {
        out << QJsonDocument(monitor.snapshot().toJson()).toJson(QJsonDocument::Compact) << '\n';
        out.flush();
        if (++printed >= options.count)
            loop.quit();
    });
    monitor.setInterval(options.intervalSeconds);
    if (options.background) {
        monitor.setMenuBarActive(true);
        monitor.setAlertsActive(true);
    } else {
        monitor.setMenuPanelNeeds(SystemMonitorPanelNeeds::all());
    }
    if (monitor.currentPlan().isEmpty()) {
        err << (options.background ? "nothing to sample: no menu-bar metric or alert that the installed features "
                                     "offer is switched on\n"
                                   : "nothing to sample: no monitor feature is installed\n");
        err.flush();
        QObject::disconnect(connection);
        return 1;
    }
    if (printed < options.count)
        loop.exec();
    QObject::disconnect(connection);
    return 0;
}

int main(const QStringList& arguments) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    const auto parsed = parse(arguments);
    if (const QString* problem = std::get_if<QString>(&parsed)) {
        err << "--monitor-dump: " << *problem << '\n';
        return 2;
    }
    SystemMonitor& monitor = SystemMonitor::shared();
    const int status = run(monitor, std::get<Options>(parsed), out, err);
    // The pass in flight ends before the process does.
    monitor.shutDown();
    return status;
}

} // namespace MonitorDump
