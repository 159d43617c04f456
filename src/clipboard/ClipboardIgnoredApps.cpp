#include "clipboard/ClipboardIgnoredApps.h"

#include "core/settings/Defaults.h"
#include "core/settings/DefaultsKey.h"
#include "platform/Platform.h"

#include <QtCore/QFileInfo>

namespace {

QString processExecutable(qint64 pid) {
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
}

} // namespace

ClipboardIgnoredApps::ClipboardIgnoredApps(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services)) {
    if (!m_services.executableOf)
        m_services.executableOf = processExecutable;
    reload();
}

ClipboardIgnoredApps::~ClipboardIgnoredApps() = default;

ClipboardIgnoredApps& ClipboardIgnoredApps::shared() {
    static ClipboardIgnoredApps* apps = [] {
        platform::Platform& p = platform::Platform::shared();
        return new ClipboardIgnoredApps(Services{p.userDefaults(), p.windowSystem(), {}});
    }();
    return *apps;
}

void ClipboardIgnoredApps::reload() {
    const QStringList stored = m_services.defaults.stringArrayValue(DefaultsKey::clipboardHistoryIgnoredApps).value_or(QStringList());
    const QStringList clean = Defaults::sanitizedBundleIdentifierList(stored);
    if (clean != stored)
        m_services.defaults.setValue(DefaultsKey::clipboardHistoryIgnoredApps, clean);
    const bool changed = clean != m_apps;
    m_apps = clean;
    m_lookup = QSet<QString>(clean.cbegin(), clean.cend());
    syncObserver();
    if (changed)
        Q_EMIT appsChanged();
}

void ClipboardIgnoredApps::add(const QString& identity) {
    const QString trimmed = identity.trimmed();
    if (trimmed.isEmpty() || m_apps.contains(trimmed))
        return;
    m_services.defaults.setValue(DefaultsKey::clipboardHistoryIgnoredApps, m_apps + QStringList{trimmed});
    reload();
}

void ClipboardIgnoredApps::remove(const QString& identity) {
    if (!m_apps.contains(identity))
        return;
    QStringList rest = m_apps;
    rest.removeAll(identity);
    m_services.defaults.setValue(DefaultsKey::clipboardHistoryIgnoredApps, rest);
    reload();
}

void ClipboardIgnoredApps::setHistoryRunning(bool running) {
    if (running == m_historyIsRunning)
        return;
    m_historyIsRunning = running;
    syncObserver();
}

QSet<QString> ClipboardIgnoredApps::identitiesOf(const platform::WindowInfo& window) const {
    QSet<QString> names;
    if (!window.applicationId.isEmpty())
        names.insert(window.applicationId);
    if (!window.appName.isEmpty())
        names.insert(window.appName);
    if (window.pid) {
        const QString program = m_services.executableOf(*window.pid);
        if (!program.isEmpty())
            names.insert(program);
    }
    return names;
}

QSet<QString> ClipboardIgnoredApps::frontmostIdentities() const {
    const std::optional<platform::WindowID> active = m_services.windows.activeWindow();
    if (!active)
        return {};
    const std::optional<platform::WindowInfo> window = m_services.windows.window(*active);
    return window ? identitiesOf(*window) : QSet<QString>();
}

void ClipboardIgnoredApps::syncObserver() {
    if (m_historyIsRunning && !m_lookup.isEmpty()) {
        if (m_watch)
            return;
        m_candidates = frontmostIdentities();
        m_watch = m_services.windows.makeWatch();
        connect(m_watch.get(), &platform::WindowWatch::activeWindowChanged, this,
                [this] { m_candidates.unite(frontmostIdentities()); });
    } else {
        m_watch.reset();
        m_candidates.clear();
    }
}

void ClipboardIgnoredApps::noteOwner(std::optional<qint64> pid) {
    if (!m_watch || !pid)
        return;
    // A password manager in the background owns the clipboard without coming to the front.
    const QString program = m_services.executableOf(*pid);
    if (!program.isEmpty())
        m_candidates.insert(program);
    for (const platform::WindowInfo& window : m_services.windows.windows()) {
        if (window.pid == pid)
            m_candidates.unite(identitiesOf(window));
    }
}

bool ClipboardIgnoredApps::excludedSourceSinceLastCheck() {
    if (!m_historyIsRunning || m_lookup.isEmpty())
        return false;
    const bool result = m_candidates.intersects(m_lookup);
    m_candidates = frontmostIdentities();
    return result;
}
