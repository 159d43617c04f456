#include "processes/KillProcessViewModel.h"

#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/localization/Strings.h"
#include "core/localization/TextFormat.h"
#include "core/settings/DefaultsKey.h"
#include "monitor/MetricFormat.h"
#include "platform/Platform.h"
#include "platform/pasteboard/GeneralPasteboardAccess.h"
#include "platform/ui/DialogService.h"
#include "processes/KillProcessService.h"
#include "processes/ProcessIconProvider.h"

#include <QtQml/QQmlEngine>

#include <algorithm>

namespace {

const KillProcessFeatureStrings& strings() { return FeatureStrings::killProcess(L10n::shared().language()); }

void copyToClipboard(const QString& text) { platform::Platform::shared().pasteboardAccess().writePlainText(text); }

QString cpuText(double percent) {
    QString text = QString::asprintf("%.1f", percent);
    const QString point = MetricFormat::locale().decimalPoint();
    if (point != QLatin1String("."))
        text.replace(QLatin1Char('.'), point);
    return text + QLatin1Char('%');
}

} // namespace

KillProcessViewModel::KillProcessViewModel(QObject* parent)
    : KillProcessViewModel(
          KillProcessService::shared(), platform::Platform::shared().userDefaults(),
          [](const platform::DialogService::Confirmation& c) { return platform::Platform::shared().dialogs().confirm(c); },
          copyToClipboard, parent) {}

KillProcessViewModel::KillProcessViewModel(KillProcessService& service, platform::UserDefaults& defaults, Confirm confirm,
                                           Copy copy, QObject* parent)
    : QObject(parent), m_service(service), m_settings(new SettingsBinding(defaults, this)), m_confirm(std::move(confirm)),
      m_copy(std::move(copy)) {
    m_settings->bind(DefaultsKey::killProcessCommandBarEnabled);
    m_timer.setInterval(refreshIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { m_service.refresh(false); });
    for (auto signal : {&KillProcessService::entriesChanged, &KillProcessService::queryChanged, &KillProcessService::sortChanged,
                        &KillProcessService::groupRelatedChanged, &KillProcessService::isRefreshingChanged,
                        &KillProcessService::hasLoadedOnceChanged})
        connect(&m_service, signal, this, &KillProcessViewModel::rowsChanged);
    connect(&L10n::shared(), &L10n::languageChanged, this, [this] {
        Q_EMIT textsChanged();
        Q_EMIT rowsChanged();
    });
}

void KillProcessViewModel::classBegin() {
    if (QQmlEngine* engine = qmlEngine(this))
        ProcessIconProvider::install(*engine);
}

QVariantMap KillProcessViewModel::texts() const {
    const KillProcessFeatureStrings& s = strings();
    return {{QStringLiteral("searchPlaceholder"), s.searchPlaceholder}, {QStringLiteral("columnProcess"), s.columnProcess},
            {QStringLiteral("columnCPU"), s.columnCPU},                 {QStringLiteral("columnMemory"), s.columnMemory},
            {QStringLiteral("columnPID"), s.columnPID},                 {QStringLiteral("groupToggle"), s.groupToggle},
            {QStringLiteral("groupCaption"), s.groupCaption},           {QStringLiteral("commandBarToggle"), s.commandBarToggle},
            {QStringLiteral("commandBarCaption"), s.commandBarCaption}, {QStringLiteral("refreshTooltip"), s.refreshTooltip},
            {QStringLiteral("killButton"), s.killButton},               {QStringLiteral("forceKillButton"), s.forceKillButton},
            {QStringLiteral("killTreeButton"), s.killTreeButton},       {QStringLiteral("restartButton"), s.restartButton},
            {QStringLiteral("copyPID"), s.copyPID},                     {QStringLiteral("copyPath"), s.copyPath},
            {QStringLiteral("emptyStateTitle"), s.emptyStateTitle}};
}

QVariantList KillProcessViewModel::rows() const {
    const KillProcessFeatureStrings& s = strings();
    QVariantList rows;
    for (const KillProcessEntry& entry : m_service.filteredEntries()) {
        rows.append(QVariantMap{
            {QStringLiteral("pid"), entry.pid},
            {QStringLiteral("name"), entry.name},
            {QStringLiteral("path"), entry.path},
            {QStringLiteral("groupLabel"),
             entry.groupedCount >= 2 ? TextFormat::fill(s.processCountFormat, {entry.groupedCount}) : QString()},
            {QStringLiteral("cpu"), cpuText(entry.cpuPercent)},
            {QStringLiteral("memory"), MetricFormat::bytes(std::uint64_t(std::max(0.0, entry.memoryBytes)))},
            {QStringLiteral("pidText"), QString::number(entry.pid)},
            {QStringLiteral("isProtected"), entry.isProtected},
            {QStringLiteral("canRestart"), m_service.canRestart(entry)},
            {QStringLiteral("killAllTitle"), TextFormat::fill(s.killAllFormat, {entry.name})},
        });
    }
    return rows;
}

QString KillProcessViewModel::countText() const {
    return TextFormat::fill(strings().processCountFormat, {qint64(m_service.filteredEntries().size())});
}

QString KillProcessViewModel::contentState() const {
    if (!m_service.filteredEntries().isEmpty())
        return QStringLiteral("list");
    return m_service.hasLoadedOnce() ? QStringLiteral("empty") : QStringLiteral("loading");
}

QString KillProcessViewModel::query() const { return m_service.query(); }
void KillProcessViewModel::setQuery(const QString& query) { m_service.setQuery(query); }
QString KillProcessViewModel::sortBy() const { return KillProcessSortByRaw::rawValue(m_service.sortBy()); }
bool KillProcessViewModel::sortAscending() const { return m_service.sortAscending(); }
bool KillProcessViewModel::groupRelated() const { return m_service.groupRelated(); }
void KillProcessViewModel::setGroupRelated(bool on) {
    if (on != m_service.groupRelated())
        m_service.setGroupRelated(on);
}
bool KillProcessViewModel::isRefreshing() const { return m_service.isRefreshing(); }

void KillProcessViewModel::setShown(bool shown) {
    if (shown == m_shown)
        return;
    m_shown = shown;
    if (shown)
        m_service.refresh(true);
    updateTimer();
    Q_EMIT shownChanged();
}

void KillProcessViewModel::setWindowActive(bool active) {
    if (active == m_windowActive)
        return;
    m_windowActive = active;
    updateTimer();
    Q_EMIT shownChanged();
}

void KillProcessViewModel::updateTimer() {
    if (!m_shown || !m_windowActive) {
        m_timer.stop();
        return;
    }
    if (m_timer.isActive())
        return;
    m_service.refresh(false);
    m_timer.start();
}

void KillProcessViewModel::toggleSort(const QString& column) { m_service.toggleSort(KillProcessSortByRaw::fromRaw(column)); }
void KillProcessViewModel::refresh() { m_service.refresh(true); }

std::optional<KillProcessEntry> KillProcessViewModel::listed(int pid) const {
    for (const KillProcessEntry& entry : m_service.entries())
        if (entry.pid == pid)
            return entry;
    return std::nullopt;
}

platform::DialogService::Confirmation KillProcessViewModel::confirmation(const PendingAction& action) {
    const KillProcessFeatureStrings& s = strings();
    switch (action.kind) {
    case ActionKind::kill:
        if (action.force)
            return {TextFormat::fill(s.confirmForceKillFormat, {action.entry.name}), action.entry.path, s.forceKillButton};
        return {TextFormat::fill(s.confirmKillFormat, {action.entry.name}), action.entry.path, s.killButton};
    case ActionKind::killAll: return {TextFormat::fill(s.confirmKillAllFormat, {action.name}), QString(), s.killButton};
    case ActionKind::killTree:
        return {TextFormat::fill(s.confirmKillTreeFormat, {action.entry.name}), action.entry.path, s.killTreeButton};
    }
    return {};
}

void KillProcessViewModel::ask(PendingAction action) {
    m_pending = std::move(action);
    const bool confirmed = m_confirm && m_confirm(confirmation(*m_pending));
    // The action as it was chosen, even when its process has ended meanwhile: the service checks
    // the identity before it signals anything.
    const PendingAction chosen = *m_pending;
    m_pending.reset();
    if (!confirmed)
        return;
    switch (chosen.kind) {
    case ActionKind::kill: m_service.kill(chosen.entry, chosen.force); break;
    case ActionKind::killAll: m_service.killAll(chosen.name, chosen.force); break;
    case ActionKind::killTree: m_service.killTree(chosen.entry, chosen.force); break;
    }
}

void KillProcessViewModel::requestKill(int pid, bool force) {
    if (const auto entry = listed(pid); entry && !entry->isProtected)
        ask({ActionKind::kill, *entry, entry->name, force});
}

void KillProcessViewModel::requestKillAll(int pid) {
    if (const auto entry = listed(pid); entry && !entry->isProtected)
        ask({ActionKind::killAll, *entry, entry->name, false});
}

void KillProcessViewModel::requestKillTree(int pid) {
    if (const auto entry = listed(pid); entry && !entry->isProtected)
        ask({ActionKind::killTree, *entry, entry->name, false});
}

void KillProcessViewModel::restart(int pid) {
    if (const auto entry = listed(pid))
        m_service.restart(*entry);
}

void KillProcessViewModel::copyPID(int pid) {
    if (m_copy)
        m_copy(QString::number(pid));
}

void KillProcessViewModel::copyPath(int pid) {
    if (const auto entry = listed(pid); entry && m_copy)
        m_copy(entry->path);
}
