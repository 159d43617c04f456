#include "FakeScreenSaver.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QSemaphore>
#include <QtCore/QThread>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusContext>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusServiceWatcher>

namespace testsupport {

struct FakeScreenSaver::State {
    mutable QMutex mutex;
    QStringList calls;
    QHash<uint, QString> cookies; // cookie → the caller's unique name
    uint next = 1;
    int locks = 0;
    int activations = 0;
    QString address;
    QString connectionName;
    QThread thread;
    bool running = false;
};

namespace {
class ScreenSaver final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    ScreenSaver(FakeScreenSaver::State* state, const QDBusConnection& bus)
        : m_state(state), m_watcher(new QDBusServiceWatcher(QString(), bus, QDBusServiceWatcher::WatchForUnregistration, this)) {
        connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this](const QString& name) {
            QMutexLocker lock(&m_state->mutex);
            m_state->cookies.removeIf([&](const auto& entry) { return entry.value() == name; });
            m_watcher->removeWatchedService(name);
        });
    }

public Q_SLOTS:
    uint Inhibit(const QString& application, const QString& reason) {
        QMutexLocker lock(&m_state->mutex);
        m_state->calls.append(application + QLatin1Char('|') + reason);
        const uint cookie = m_state->next++;
        m_state->cookies.insert(cookie, message().service());
        m_watcher->addWatchedService(message().service());
        return cookie;
    }

    void UnInhibit(uint cookie) {
        QMutexLocker lock(&m_state->mutex);
        m_state->cookies.remove(cookie);
    }

    void Lock() {
        QMutexLocker lock(&m_state->mutex);
        ++m_state->locks;
    }

    bool SetActive(bool active) {
        QMutexLocker lock(&m_state->mutex);
        m_state->activations += active ? 1 : 0;
        return true;
    }

private:
    FakeScreenSaver::State* m_state;
    QDBusServiceWatcher* m_watcher;
};
} // namespace

FakeScreenSaver::FakeScreenSaver(const QString& address) : d(std::make_unique<State>()) {
    d->address = address.isEmpty() ? qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS") : address;
    d->connectionName = QStringLiteral("fake-screensaver-%1").arg(reinterpret_cast<quintptr>(this));
    QSemaphore ready;
    State* state = d.get();
    QObject::connect(&d->thread, &QThread::started, [state, &ready] {
        QDBusConnection bus = QDBusConnection::connectToBus(state->address, state->connectionName);
        auto* saver = new ScreenSaver(state, bus);
        QObject::connect(&state->thread, &QThread::finished, saver, &QObject::deleteLater);
        state->running = bus.isConnected() &&
                         bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), saver,
                                            QDBusConnection::ExportAllSlots) &&
                         bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver"));
        ready.release();
    });
    d->thread.start();
    ready.acquire();
}

FakeScreenSaver::~FakeScreenSaver() {
    d->thread.quit();
    d->thread.wait();
    QDBusConnection::disconnectFromBus(d->connectionName);
}

bool FakeScreenSaver::isRunning() const { return d->running; }

QStringList FakeScreenSaver::inhibitCalls() const {
    QMutexLocker lock(&d->mutex);
    return d->calls;
}

int FakeScreenSaver::activeInhibitions() const {
    QMutexLocker lock(&d->mutex);
    return int(d->cookies.size());
}

int FakeScreenSaver::lockRequests() const {
    QMutexLocker lock(&d->mutex);
    return d->locks;
}

int FakeScreenSaver::activations() const {
    QMutexLocker lock(&d->mutex);
    return d->activations;
}

} // namespace testsupport

#include "FakeScreenSaver.moc"
