#pragma once

#include "platform/session/PowerManagement.h"

#include <QtCore/QVariantMap>
#include <QtDBus/QDBusConnection>

class QDBusMessage;
class QTimer;

namespace platform {

// logind's view of the lid and of sleep: the manager's LidClosed and HandleLidSwitch properties,
// its list of inhibitor locks and its Suspend call. logind does not announce every lid change, so
// while someone watches the lid it is read again every two seconds (and at once when logind does
// announce it); nothing is read while nobody watches.
class LinuxPowerManagement final : public PowerManagement {
    Q_OBJECT
public:
    explicit LinuxPowerManagement(QDBusConnection bus, QObject* parent = nullptr);
    ~LinuxPowerManagement() override;

    std::optional<bool> lidClosed() const override { return m_lidClosed; }
    void setWatchingLid(bool watching) override;
    void readLidSleepState(std::function<void(LidSleepState)> done) override;
    LidSleepState readLidSleepStateNow() override;
    void requestSleep(std::function<void(bool)> done) override;
    bool requestSleepNow() override;

    // How often the lid is read while watched.
    static constexpr int lidPollMs = 2000;

    // Parsers of logind's answers, public for tests.
    static std::optional<bool> sleepsOnLidClose(const QString& handleLidSwitch);
    static std::optional<QList<Inhibitor>> inhibitorsFrom(const QDBusMessage& reply);

private Q_SLOTS:
    void managerPropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);

private:
    void readLid();
    void storeLid(std::optional<bool> closed);

    QDBusConnection m_bus;
    QTimer* m_lidPoll;
    std::optional<bool> m_lidClosed;
    bool m_watching = false;
};

} // namespace platform
