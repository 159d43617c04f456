#include "PrivateBus.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

namespace testsupport {

struct PrivateBus::State {
    QTemporaryDir folder{QStringLiteral("/tmp/quorvelle-bus-XXXXXX")}; // short: socket paths are limited
    QProcess daemon;
    QString address;
};

PrivateBus::PrivateBus() : d(std::make_unique<State>()) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (program.isEmpty() || !d->folder.isValid())
        return;
    const QString config = d->folder.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
                   .arg(d->folder.path())
                   .toUtf8());
    file.close();

    d->daemon.setProgram(program);
    d->daemon.setArguments({QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                            QStringLiteral("--nopidfile"), QStringLiteral("--print-address")});
    d->daemon.setProcessChannelMode(QProcess::SeparateChannels);
    d->daemon.start();
    if (!d->daemon.waitForStarted(5000))
        return;
    QByteArray line;
    while (!line.contains('\n') && d->daemon.waitForReadyRead(5000))
        line += d->daemon.readAllStandardOutput();
    d->address = QString::fromUtf8(line).trimmed();
}

PrivateBus::~PrivateBus() {
    if (d->daemon.state() == QProcess::NotRunning)
        return;
    d->daemon.terminate();
    if (!d->daemon.waitForFinished(3000)) {
        d->daemon.kill();
        d->daemon.waitForFinished(3000);
    }
}

bool PrivateBus::isRunning() const { return d->daemon.state() == QProcess::Running && !d->address.isEmpty(); }

QString PrivateBus::address() const { return d->address; }

} // namespace testsupport
