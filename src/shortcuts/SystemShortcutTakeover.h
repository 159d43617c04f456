#pragma once

#include "shortcuts/GlobalShortcut.h"
#include "shortcuts/GlobalShortcutRole.h"

#include <QtCore/QMap>
#include <QtCore/QMetaObject>
#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QSet>

namespace platform {
class Clock;
class SessionActivity;
class SystemKeybindings;
class UserDefaults;
} // namespace platform

// Switches desktop shortcuts off while an application shortcut that the user let take them over is
// live, and on again as soon as nothing needs them. Every id it switches off is written to the
// settings ("systemShortcutsSuppressed", saved at once) before it is switched off, and is switched
// on again when its last wanter lets go, at quit, and after a crash at the next launch. Ids the user
// had already switched off are never owned, so never switched on.
//
// May be called from any thread; one lock guards the state and is never held while the desktop's
// table is read.
class SystemShortcutTakeover : public QObject {
    Q_OBJECT
public:
    // The app switcher's source of wanted ids.
    static const QString switcherSource;
    // How long after a wake the claims are applied again.
    static constexpr double reconcileDelayAfterWake = 3.0;

    SystemShortcutTakeover(platform::UserDefaults& defaults, platform::SystemKeybindings& table,
                           platform::SessionActivity* session, platform::Clock& clock, QObject* parent = nullptr);
    ~SystemShortcutTakeover() override;

    // The one made from the platform's services.
    static SystemShortcutTakeover& shared();

    // A feature registered `shortcut` as a live hot key under its settings key, or no longer has.
    void claim(const QString& key, const GlobalShortcut& shortcut);
    void release(const QString& key);
    // The user accepts or withdraws the take-over for a settings key.
    void setTakeOver(const QString& key, bool on);
    bool isTakenOver(const QString& key);
    // The conflict test of settings rows: also the desktop shortcuts this application holds off.
    bool conflictsWithMacOS(const GlobalShortcut& shortcut, std::optional<GlobalShortcutRole> role);
    // A source (a settings key, or switcherSource) wants these ids off; empty lets go.
    void setWanted(const QSet<qint32>& ids, const QString& source);
    // Re-derives every claimed key's ids from the table as it is now and applies them.
    void reconcile();
    // Quit: everything owned goes back on (what cannot stays recorded for the next launch).
    void restoreAll();
    // Launch: gives back what an earlier run left off, except the kept ids still off, which become
    // the switcher's wants.
    void recoverIfNeeded(const QSet<qint32>& keeping);

    // The ids switched off by this application now.
    QSet<qint32> suppressed();
    bool isObservingWake() const { return static_cast<bool>(m_wakeConnection); }

private:
    void ensureLoadedLocked();
    void applyLocked(const QSet<qint32>& desired);
    bool persistLocked(const QSet<qint32>& owned);
    void refresh(const QString& key);
    void observeWake(bool on);

    platform::UserDefaults& m_defaults;
    platform::SystemKeybindings& m_table;
    platform::SessionActivity* m_session;
    platform::Clock& m_clock;

    QMutex m_lock;
    bool m_loaded = false;
    QMap<QString, GlobalShortcut> m_claims;
    QSet<QString> m_takeOverKeys;
    QMap<QString, QSet<qint32>> m_wanted;
    QSet<qint32> m_suppressed;
    QMetaObject::Connection m_wakeConnection;
};
