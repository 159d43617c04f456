#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <functional>

// Clearing what the application registered with the system, and removing it altogether, as the
// Advanced page starts them. The removal feature provides the two operations; until it does,
// neither can start. One operation at most runs at a time, whichever page started it, so a page
// built again while one runs still shows it running.
class SelfRemoval : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isProvided READ isProvided NOTIFY providedChanged)
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY runningChanged)
public:
    // Calls `completion` once, on the main thread: true only when everything was cleared.
    using ClearPermissions = std::function<void(std::function<void(bool cleared)> completion)>;
    // On success the application quits and nothing is called; on failure `onFailure` is called
    // once, on the main thread, with the message to show.
    using UninstallCompletely = std::function<void(std::function<void(const QString& message)> onFailure)>;

    using QObject::QObject;

    static SelfRemoval& shared();

    void provide(ClearPermissions clearPermissions, UninstallCompletely uninstallCompletely);
    bool isProvided() const { return m_clear && m_uninstall; }
    bool isRunning() const { return m_running; }

    // False (and nothing runs) while not provided or while an operation runs.
    bool clearPermissions(std::function<void(bool cleared)> completion);
    bool uninstallCompletely(std::function<void(const QString& message)> onFailure);

Q_SIGNALS:
    void providedChanged();
    void runningChanged();

private:
    void setRunning(bool running);

    ClearPermissions m_clear;
    UninstallCompletely m_uninstall;
    bool m_running = false;
};
