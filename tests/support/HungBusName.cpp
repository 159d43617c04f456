// A desktop service that hangs: owns bus names and never answers.
//
//   hung-bus-name [--bus ADDRESS] NAME...
//
// Takes each NAME on the session bus (or on the bus at ADDRESS), prints "owned" and stops itself:
// every call to those names waits out its caller's time-out. Whoever started it ends it.

#include <QtCore/QCoreApplication>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>
#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList names = app.arguments().mid(1);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (names.size() >= 2 && names.first() == QLatin1String("--bus")) {
        names.removeFirst();
        bus = QDBusConnection::connectToBus(names.takeFirst(), QStringLiteral("hung"));
    }
    if (names.isEmpty() || !bus.isConnected())
        return 2;
    for (const QString& name : std::as_const(names)) {
        if (bus.interface()->registerService(name, QDBusConnectionInterface::ReplaceExistingService,
                                             QDBusConnectionInterface::DontAllowReplacement)
                .value() != QDBusConnectionInterface::ServiceRegistered) {
            std::fprintf(stderr, "cannot own %s\n", qPrintable(name));
            return 1;
        }
    }
    std::puts("owned");
    std::fflush(stdout);
    std::raise(SIGSTOP);
    return 0;
}
