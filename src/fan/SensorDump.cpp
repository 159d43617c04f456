#include "fan/SensorDump.h"

#include "fan/SMCClient.h"

#include <QtCore/QTextStream>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

bool isBatteryKey(const QString& name) {
    return name.size() == 4 && name.startsWith(QLatin1String("TB")) && name.at(2) >= QLatin1Char('0') &&
           name.at(2) <= QLatin1Char('9') && name.at(3) == QLatin1Char('T');
}

} // namespace

int SensorDump::run(QTextStream& out, SMCClient* client, CPUTemperaturePlatform platform) {
    if (!client) {
        out << "AppleSMC unavailable\n";
        out.flush();
        return 1;
    }
    QList<SMCClient::Key> keys = client->keys([](const QString& name) {
        return name.startsWith(QLatin1String("Tp")) || name.startsWith(QLatin1String("Te")) ||
               name.startsWith(QLatin1String("Tg")) || isBatteryKey(name);
    });
    const bool hasCoreSet = TemperatureSensorSelector::hasCPUCoreSet(platform);

    out << QString::fromUtf8("component    key   type   °C\n");
    // Plain character-code order, the way the names compare as bytes.
    std::sort(keys.begin(), keys.end(), [](const SMCClient::Key& a, const SMCClient::Key& b) {
        return QString::compare(a.name, b.name, Qt::CaseSensitive) < 0;
    });
    for (const SMCClient::Key& key : keys) {
        const auto value = client->readValue(key);
        if (!value || !(*value > 1 && *value < 125))
            continue;
        QString label;
        if (key.name.startsWith(QLatin1String("TB")))
            label = QStringLiteral("battery");
        else if (key.name.startsWith(QLatin1String("Tg")))
            label = QStringLiteral("gpu");
        else if (!hasCoreSet)
            label = QStringLiteral("cpu");
        else
            label = TemperatureSensorSelector::isCPUCoreKey(key.name, platform) ? QStringLiteral("cpu-core")
                                                                                 : QStringLiteral("cpu-aux");
        out << QString::asprintf("%-11s  %s  %s  %6.2f\n", label.toUtf8().constData(), key.name.toUtf8().constData(),
                                 key.dataType.toUtf8().constData(), *value);
    }
    out.flush();
    return 0;
}

void SensorDump::runAndExit() {
    QTextStream out(stdout);
    const auto client = SMCClient::open();
    const int status = run(out, client.get());
    out.flush();
    std::fflush(stdout);
    std::exit(status);
}
