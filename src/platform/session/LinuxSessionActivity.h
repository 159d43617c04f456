#pragma once

#include <functional>

#include "platform/session/SessionActivity.h"

#include <QtCore/QStringList>
#include <QtCore/QVariantMap>
#include <QtDBus/QDBusConnection>

class QDBusServiceWatcher;

class QDBusMessage;
class QDBusPendingCallWatcher;

namespace platform {

// The login session from logind: the session this process belongs to (else the one named by
// $XDG_SESSION_ID, else the user's display session), with its "Active" and "LockedHint"
// properties, followed through their change signals. Nothing blocks: the state is unknown until
// logind has answered, and again whenever logind leaves the bus. Wakes from sleep come from the
// manager's PrepareForSleep signal.
class LinuxSessionActivity final : public SessionActivity {
    Q_OBJECT
public:
    explicit LinuxSessionActivity(QDBusConnection bus, QObject* parent = nullptr);
    ~LinuxSessionActivity() override;

    // The session's object path, once found.
    QString sessionPath() const { return m_sessionPath; }

private Q_SLOTS:
    void sessionPropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);
    void prepareForSleep(bool start);

private:
    void findSession();
    void ask(const QDBusMessage& call, std::function<void(QDBusPendingCallWatcher*)> onReply);
    void findSessionById();
    void findDisplaySession();
    void follow(const QString& path);
    void readProperties();
    void unfollow();
    void forget();

    QDBusConnection m_bus;
    QDBusServiceWatcher* m_watcher;
    QString m_sessionPath;
    // Replies that arrive after logind came and went, or after a newer request, are dropped.
    quint64 m_generation = 0;
};

} // namespace platform
