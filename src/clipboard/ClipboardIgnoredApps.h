#pragma once

#include "platform/settings/UserDefaults.h"
#include "platform/windows/WindowSystem.h"

#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <optional>

// The applications whose copies never enter the history. The clipboard does not say who wrote a
// change, so while capture runs this remembers every application that was in front at the last
// poll or came to the front since, and the clipboard's owner at each change; a change is refused
// when any of them is listed. An application is named by its desktop-file id (or its WM_CLASS
// where it gives none), or by the path of its program ("/…").
class ClipboardIgnoredApps : public QObject {
    Q_OBJECT
public:
    struct Services {
        platform::UserDefaults& defaults;
        platform::WindowSystem& windows;
        // The program a process runs (its /proc/<pid>/exe); empty when unknown.
        std::function<QString(qint64 pid)> executableOf;
    };

    explicit ClipboardIgnoredApps(Services services, QObject* parent = nullptr);
    ~ClipboardIgnoredApps() override;
    static ClipboardIgnoredApps& shared();

    const QStringList& apps() const { return m_apps; }
    void reload();
    void add(const QString& identity);
    void remove(const QString& identity);
    void setHistoryRunning(bool running);
    bool isTracking() const { return m_watch != nullptr; }
    // The process that owned the clipboard at a change joins the candidates.
    void noteOwner(std::optional<qint64> pid);
    // Whether a listed application may have written the clipboard since the last check; starts
    // the next window of candidates with the application in front now.
    bool excludedSourceSinceLastCheck();

    // The names an application's window answers to.
    QSet<QString> identitiesOf(const platform::WindowInfo& window) const;

Q_SIGNALS:
    void appsChanged();

private:
    void syncObserver();
    QSet<QString> frontmostIdentities() const;

    Services m_services;
    QStringList m_apps;
    QSet<QString> m_lookup;
    QSet<QString> m_candidates;
    std::unique_ptr<platform::WindowWatch> m_watch;
    bool m_historyIsRunning = false;
};
