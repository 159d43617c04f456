#include "platform/session/LinuxPowerManagement.h"

#include "platform/session/Logind.h"
#include "platform/session/SystemBus.h"

#include <QtCore/QTimer>
#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusPendingReply>
#include <QtDBus/QDBusVariant>
#include <memory>

namespace platform {

namespace {
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
constexpr int quitWaitMs = 1000;

QDBusMessage getProperty(const QString& name) {
    QDBusMessage call = QDBusMessage::createMethodCall(logind::service, logind::managerPath, kProperties, QStringLiteral("Get"));
    call << logind::manager << name;
    return call;
}

QDBusMessage listInhibitors() {
    return QDBusMessage::createMethodCall(logind::service, logind::managerPath, logind::manager, QStringLiteral("ListInhibitors"));
}

QDBusMessage suspend() {
    QDBusMessage call = QDBusMessage::createMethodCall(logind::service, logind::managerPath, logind::manager, QStringLiteral("Suspend"));
    call << false; // never ask the user for anything
    return call;
}

// A property's value from a Get answer; invalid when the answer is an error.
QVariant propertyValue(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

std::optional<bool> boolProperty(const QDBusMessage& reply) {
    const QVariant value = propertyValue(reply);
    if (value.typeId() != QMetaType::Bool)
        return std::nullopt;
    return value.toBool();
}

std::optional<QString> stringProperty(const QDBusMessage& reply) {
    const QVariant value = propertyValue(reply);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}
} // namespace

LinuxPowerManagement::LinuxPowerManagement(QDBusConnection bus, QObject* parent)
    : PowerManagement(parent), m_bus(std::move(bus)), m_lidPoll(new QTimer(this)) {
    m_lidPoll->setInterval(lidPollMs);
    m_lidPoll->setTimerType(Qt::CoarseTimer);
    connect(m_lidPoll, &QTimer::timeout, this, &LinuxPowerManagement::readLid);
}

LinuxPowerManagement::~LinuxPowerManagement() { setWatchingLid(false); }

std::optional<bool> LinuxPowerManagement::sleepsOnLidClose(const QString& handleLidSwitch) {
    static const QStringList sleeping{QStringLiteral("suspend"), QStringLiteral("hibernate"), QStringLiteral("hybrid-sleep"),
                                      QStringLiteral("suspend-then-hibernate"), QStringLiteral("sleep")};
    static const QStringList staying{QStringLiteral("ignore"), QStringLiteral("lock")};
    if (sleeping.contains(handleLidSwitch))
        return true;
    if (staying.contains(handleLidSwitch))
        return false;
    // poweroff, reboot, halt, kexec: the machine goes away, but not to sleep.
    return handleLidSwitch.isEmpty() ? std::nullopt : std::optional<bool>(false);
}

std::optional<QList<PowerManagement::Inhibitor>> LinuxPowerManagement::inhibitorsFrom(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty() ||
        !reply.arguments().constFirst().canConvert<QDBusArgument>())
        return std::nullopt;
    const QDBusArgument argument = reply.arguments().constFirst().value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("a(ssssuu)"))
        return std::nullopt;
    QList<Inhibitor> inhibitors;
    argument.beginArray();
    while (!argument.atEnd()) {
        Inhibitor inhibitor;
        argument.beginStructure();
        argument >> inhibitor.what >> inhibitor.who >> inhibitor.why >> inhibitor.mode >> inhibitor.uid >> inhibitor.pid;
        argument.endStructure();
        inhibitors.append(inhibitor);
    }
    argument.endArray();
    return inhibitors;
}

void LinuxPowerManagement::setWatchingLid(bool watching) {
    if (watching == m_watching)
        return;
    m_watching = watching;
    if (watching) {
        m_bus.connect(logind::service, logind::managerPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                      SLOT(managerPropertiesChanged(QString, QVariantMap, QStringList)));
        m_lidPoll->start();
        readLid();
    } else {
        m_bus.disconnect(logind::service, logind::managerPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                         SLOT(managerPropertiesChanged(QString, QVariantMap, QStringList)));
        m_lidPoll->stop();
    }
}

void LinuxPowerManagement::managerPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                                    const QStringList& invalidated) {
    if (interface != logind::manager)
        return;
    const QString lid = QStringLiteral("LidClosed");
    if (changed.contains(lid) && changed.value(lid).typeId() == QMetaType::Bool)
        storeLid(changed.value(lid).toBool());
    else if (invalidated.contains(lid))
        readLid();
}

void LinuxPowerManagement::readLid() {
    if (!m_bus.isConnected())
        return;
    callWithoutBlocking(m_bus, getProperty(QStringLiteral("LidClosed")), this, [this](QDBusPendingCallWatcher* w) {
        storeLid(boolProperty(w->reply()));
    });
}

void LinuxPowerManagement::storeLid(std::optional<bool> closed) {
    if (closed == m_lidClosed)
        return;
    m_lidClosed = closed;
    Q_EMIT lidChanged();
}

void LinuxPowerManagement::readLidSleepState(std::function<void(LidSleepState)> done) {
    struct Gathering {
        LidSleepState state;
        int pending = 3;
        std::function<void(LidSleepState)> done;
    };
    auto gathering = std::make_shared<Gathering>();
    gathering->done = std::move(done);
    if (!m_bus.isConnected()) {
        QTimer::singleShot(0, this, [gathering] { gathering->done(gathering->state); });
        return;
    }
    const auto finishOne = [gathering] {
        if (--gathering->pending == 0)
            gathering->done(gathering->state);
    };
    callWithoutBlocking(m_bus, getProperty(QStringLiteral("LidClosed")), this, [this, gathering, finishOne](QDBusPendingCallWatcher* w) {
        gathering->state.lidClosed = boolProperty(w->reply());
        storeLid(gathering->state.lidClosed);
        finishOne();
    });
    callWithoutBlocking(m_bus, getProperty(QStringLiteral("HandleLidSwitch")), this, [gathering, finishOne](QDBusPendingCallWatcher* w) {
        if (const auto handle = stringProperty(w->reply()))
            gathering->state.sleepsOnLidClose = sleepsOnLidClose(*handle);
        finishOne();
    });
    callWithoutBlocking(m_bus, listInhibitors(), this, [gathering, finishOne](QDBusPendingCallWatcher* w) {
        gathering->state.inhibitors = inhibitorsFrom(w->reply());
        finishOne();
    });
}

PowerManagement::LidSleepState LinuxPowerManagement::readLidSleepStateNow() {
    LidSleepState state;
    if (!m_bus.isConnected())
        return state;
    // All three asked at once: a logind that does not answer costs the quit one wait, not three.
    QDBusPendingCall lid = m_bus.asyncCall(getProperty(QStringLiteral("LidClosed")), quitWaitMs);
    QDBusPendingCall handle = m_bus.asyncCall(getProperty(QStringLiteral("HandleLidSwitch")), quitWaitMs);
    QDBusPendingCall inhibitors = m_bus.asyncCall(listInhibitors(), quitWaitMs);
    for (QDBusPendingCall* call : {&lid, &handle, &inhibitors})
        call->waitForFinished();
    state.lidClosed = boolProperty(lid.reply());
    if (const auto action = stringProperty(handle.reply()))
        state.sleepsOnLidClose = sleepsOnLidClose(*action);
    state.inhibitors = inhibitorsFrom(inhibitors.reply());
    return state;
}

void LinuxPowerManagement::requestSleep(std::function<void(bool)> done) {
    if (!m_bus.isConnected()) {
        QTimer::singleShot(0, this, [done = std::move(done)] { done(false); });
        return;
    }
    callWithoutBlocking(m_bus, suspend(), this, [done = std::move(done)](QDBusPendingCallWatcher* w) {
        done(w->reply().type() == QDBusMessage::ReplyMessage);
    });
}

bool LinuxPowerManagement::requestSleepNow() {
    return m_bus.isConnected() && m_bus.call(suspend(), QDBus::Block, quitWaitMs).type() == QDBusMessage::ReplyMessage;
}

} // namespace platform
