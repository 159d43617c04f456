#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <functional>

class QLocalServer;

namespace platform {

// One running application per user session. The first process holds a lock file for its whole
// life (relaunch and update helpers wait on that lock) and listens on a local socket; a later
// launch finds the lock taken, asks the first process to reopen, and ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `name` names the lock file and the socket; by default the bundle identifier.
    explicit SingleInstance(QString name = QString(), QObject* parent = nullptr);
    ~SingleInstance() override;

    enum class Role { Primary, Secondary, Failed };

    // Takes the lock. Primary: this process runs the application and hears reopen requests.
    // Secondary: another process runs it; reopen was asked of it. Failed: neither could be done.
    Role claim();
    // Why the last claim failed, in words for the user.
    QString failureReason() const { return m_failure; }

    // Called when another launch asks this process to reopen.
    std::function<void()> onReopenRequested;

    // The lock file the running application holds.
    static QString lockFilePath(const QString& name = QString());

private:
    bool askPrimaryToReopen() const;
    QString socketName() const;

    QString m_name;
    int m_lockFd = -1;
    QLocalServer* m_server = nullptr;
    QString m_failure;
};

} // namespace platform
