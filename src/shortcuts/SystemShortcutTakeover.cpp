#include "shortcuts/SystemShortcutTakeover.h"

#include "core/settings/DefaultsKey.h"
#include "platform/Platform.h"
#include "platform/core/Clock.h"
#include "platform/core/MainQueue.h"
#include "platform/desktop/SystemKeybindings.h"
#include "platform/session/SessionActivity.h"
#include "platform/settings/UserDefaults.h"
#include "shortcuts/ShortcutsLog.h"
#include "shortcuts/SymbolicHotKeys.h"
#include "shortcuts/SystemShortcutTakeoverSupport.h"

#include <QtCore/QCoreApplication>
#include <algorithm>

namespace Support = SystemShortcutTakeoverSupport;

const QString SystemShortcutTakeover::switcherSource = QStringLiteral("switcher");

SystemShortcutTakeover::SystemShortcutTakeover(platform::UserDefaults& defaults, platform::SystemKeybindings& table,
                                               platform::SessionActivity* session, platform::Clock& clock,
                                               QObject* parent)
    : QObject(parent), m_defaults(defaults), m_table(table), m_session(session), m_clock(clock) {}

SystemShortcutTakeover::~SystemShortcutTakeover() { observeWake(false); }

SystemShortcutTakeover& SystemShortcutTakeover::shared() {
    static SystemShortcutTakeover* takeover = [] {
        platform::Platform& p = platform::Platform::shared();
        auto* made = new SystemShortcutTakeover(p.userDefaults(), p.systemKeybindings(), &p.sessionActivity(), p.clock());
        if (auto* app = QCoreApplication::instance())
            made->moveToThread(app->thread());
        return made;
    }();
    return *takeover;
}

void SystemShortcutTakeover::ensureLoadedLocked() {
    if (m_loaded)
        return;
    m_loaded = true;
    if (const auto keys = m_defaults.stringArrayValue(DefaultsKey::systemShortcutTakeOverKeys))
        m_takeOverKeys = QSet<QString>(keys->begin(), keys->end());
    m_suppressed = Support::migratedMarker(m_defaults.arrayValue(DefaultsKey::switcherNativeHotkeysSuppressed),
                                           m_defaults.arrayValue(DefaultsKey::systemShortcutsSuppressed));
}

bool SystemShortcutTakeover::persistLocked(const QSet<qint32>& owned) {
    if (owned.isEmpty()) {
        m_defaults.removeValue(DefaultsKey::systemShortcutsSuppressed);
    } else {
        QList<qint32> sorted(owned.begin(), owned.end());
        std::sort(sorted.begin(), sorted.end());
        QVariantList ids;
        for (qint32 id : sorted)
            ids.append(static_cast<qlonglong>(id));
        m_defaults.setValue(DefaultsKey::systemShortcutsSuppressed, ids);
    }
    // On disk now, not at the next coalesced save: a crash right after the switch must find it.
    return m_defaults.synchronize();
}

void SystemShortcutTakeover::applyLocked(const QSet<qint32>& desired) {
    if (!m_table.canRead() || !m_table.canChange())
        return;
    QSet<qint32> currentlyEnabled;
    const QSet<qint32> asked = QSet<qint32>(desired).unite(m_suppressed);
    for (qint32 id : asked) {
        if (m_table.isEnabled(id))
            currentlyEnabled.insert(id);
    }
    const SystemShortcutTransition transition = Support::transition(m_suppressed, desired, currentlyEnabled);
    m_suppressed = Support::apply(
        transition, m_suppressed, [this](qint32 id, bool on) { return m_table.setEnabled(id, on); },
        [this](const QSet<qint32>& owned) { return persistLocked(owned); });
    observeWake(!m_suppressed.isEmpty());
}

void SystemShortcutTakeover::setWanted(const QSet<qint32>& ids, const QString& source) {
    QMutexLocker lock(&m_lock);
    ensureLoadedLocked();
    if (ids.isEmpty())
        m_wanted.remove(source);
    else
        m_wanted.insert(source, ids);
    applyLocked(Support::unionOf(m_wanted));
}

void SystemShortcutTakeover::refresh(const QString& key) {
    std::optional<GlobalShortcut> claimed;
    {
        QMutexLocker lock(&m_lock);
        ensureLoadedLocked();
        const auto it = m_claims.constFind(key);
        if (m_takeOverKeys.contains(key) && it != m_claims.constEnd())
            claimed = *it;
    }
    if (!claimed) {
        setWanted({}, key);
        return;
    }
    // The table is read outside the lock.
    const auto live = SymbolicHotKeys::liveEntries(m_table);
    if (!live)
        return;
    setWanted(Support::ids(*claimed, *live), key);
}

void SystemShortcutTakeover::claim(const QString& key, const GlobalShortcut& shortcut) {
    {
        QMutexLocker lock(&m_lock);
        m_claims.insert(key, shortcut);
    }
    refresh(key);
}

void SystemShortcutTakeover::release(const QString& key) {
    {
        QMutexLocker lock(&m_lock);
        m_claims.remove(key);
    }
    setWanted({}, key);
}

void SystemShortcutTakeover::setTakeOver(const QString& key, bool on) {
    {
        QMutexLocker lock(&m_lock);
        ensureLoadedLocked();
        if (on)
            m_takeOverKeys.insert(key);
        else
            m_takeOverKeys.remove(key);
        QStringList keys(m_takeOverKeys.begin(), m_takeOverKeys.end());
        std::sort(keys.begin(), keys.end());
        // An empty list stays stored: the user has decided about every key.
        m_defaults.setValue(DefaultsKey::systemShortcutTakeOverKeys, keys);
    }
    refresh(key);
}

bool SystemShortcutTakeover::isTakenOver(const QString& key) {
    QMutexLocker lock(&m_lock);
    ensureLoadedLocked();
    return m_takeOverKeys.contains(key);
}

bool SystemShortcutTakeover::conflictsWithMacOS(const GlobalShortcut& shortcut, std::optional<GlobalShortcutRole> role) {
    QSet<qint32> held;
    {
        QMutexLocker lock(&m_lock);
        ensureLoadedLocked();
        held = m_suppressed;
    }
    return Support::conflictsWithMacOS(shortcut, SymbolicHotKeys::liveEntries(m_table),
                                       &GlobalShortcut::systemSymbolicHotKeys, held, role);
}

void SystemShortcutTakeover::reconcile() {
    QStringList keys;
    {
        QMutexLocker lock(&m_lock);
        keys = m_claims.keys();
    }
    for (const QString& key : keys)
        refresh(key);
}

void SystemShortcutTakeover::restoreAll() {
    QMutexLocker lock(&m_lock);
    ensureLoadedLocked();
    m_wanted.clear();
    m_claims.clear();
    applyLocked({});
}

void SystemShortcutTakeover::recoverIfNeeded(const QSet<qint32>& keeping) {
    QMutexLocker lock(&m_lock);
    ensureLoadedLocked();
    persistLocked(m_suppressed);
    m_defaults.removeValue(DefaultsKey::switcherNativeHotkeysSuppressed);
    if (!m_table.canChange()) {
        m_defaults.synchronize();
        return;
    }
    const QSet<qint32> keep = QSet<qint32>(keeping).unite(Support::unionOf(m_wanted));
    m_suppressed = Support::apply(
        Support::recoveryTransition(m_suppressed, keep), m_suppressed,
        [this](qint32 id, bool on) { return m_table.setEnabled(id, on); },
        [this](const QSet<qint32>& owned) { return persistLocked(owned); });
    m_defaults.synchronize();
    observeWake(!m_suppressed.isEmpty());
    QSet<qint32> adopted;
    const QSet<qint32> keptOff = QSet<qint32>(m_suppressed).intersect(keeping);
    for (qint32 id : keptOff) {
        if (!m_table.canRead() || !m_table.isEnabled(id))
            adopted.insert(id);
    }
    if (!adopted.isEmpty())
        m_wanted.insert(switcherSource, adopted);
    if (!m_suppressed.isEmpty())
        qCInfo(lcShortcuts) << "desktop shortcuts still switched off after launch:" << m_suppressed.size();
}

QSet<qint32> SystemShortcutTakeover::suppressed() {
    QMutexLocker lock(&m_lock);
    ensureLoadedLocked();
    return m_suppressed;
}

void SystemShortcutTakeover::observeWake(bool on) {
    if (on == static_cast<bool>(m_wakeConnection) || !m_session)
        return;
    if (!on) {
        disconnect(m_wakeConnection);
        m_wakeConnection = {};
        return;
    }
    // The desktop may have put shortcuts back while asleep: look again a little after the wake.
    m_wakeConnection = connect(m_session, &platform::SessionActivity::didWake, this, [this] {
        m_clock.schedule(reconcileDelayAfterWake, [this] { reconcile(); });
    });
}
