#include "processes/PortManagerViewModel.h"

#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/localization/Strings.h"
#include "core/localization/TextFormat.h"
#include "panelcontent/PanelContentSources.h"
#include "platform/Platform.h"
#include "processes/KillProcessSupport.h"
#include "processes/PortManagerService.h"
#include "processes/PortManagerSupport.h"
#include "settings/SettingsRouter.h"

namespace {

const PortManagerFeatureStrings& strings() { return FeatureStrings::portManager(L10n::shared().language()); }

} // namespace

PortManagerViewModel::PortManagerViewModel(QObject* parent)
    : PortManagerViewModel(
          PortManagerService::shared(),
          [](const platform::DialogService::Confirmation& c) { return platform::Platform::shared().dialogs().confirm(c); },
          [] {
              SettingsRouter::shared().setPage(SettingsPage::portManager);
              if (const auto& open = PanelContentSources::shared().openSettingsWindow)
                  open();
          },
          parent) {}

PortManagerViewModel::PortManagerViewModel(PortManagerService& service, Confirm confirm, std::function<void()> openSettings,
                                           QObject* parent)
    : QObject(parent), m_service(service), m_confirm(std::move(confirm)), m_openSettings(std::move(openSettings)) {
    connect(&m_service, &PortManagerService::entriesChanged, this, &PortManagerViewModel::changed);
    connect(&m_service, &PortManagerService::stateChanged, this, &PortManagerViewModel::changed);
    connect(&m_service, &PortManagerService::queryChanged, this, &PortManagerViewModel::changed);
    connect(&L10n::shared(), &L10n::languageChanged, this, [this] {
        Q_EMIT textsChanged();
        Q_EMIT changed();
    });
}

void PortManagerViewModel::setInPanel(bool inPanel) {
    if (inPanel == m_inPanel)
        return;
    m_inPanel = inPanel;
    Q_EMIT changed();
}

QVariantMap PortManagerViewModel::texts() const {
    const PortManagerFeatureStrings& s = strings();
    const Strings& central = L10n::shared().s();
    return {{QStringLiteral("title"), s.title},
            {QStringLiteral("filter"), s.filter},
            {QStringLiteral("empty"), s.empty},
            {QStringLiteral("emptyHint"), s.emptyHint},
            {QStringLiteral("listeningCaption"), s.listeningCaption},
            {QStringLiteral("kill"), s.kill},
            {QStringLiteral("forceKill"), s.forceKill},
            {QStringLiteral("loadFailed"), s.loadFailed},
            {QStringLiteral("refresh"), s.refresh},
            {QStringLiteral("allInterfaces"), s.allInterfaces},
            {QStringLiteral("allInterfacesHelp"), s.allInterfacesHelp},
            {QStringLiteral("unownedNote"), s.unownedNote},
            {QStringLiteral("unknownOwner"), s.unknownOwner},
            {QStringLiteral("settings"), central.menuSettings},
            {QStringLiteral("cancel"), central.uninstallerCancel}};
}

bool PortManagerViewModel::canTerminate(const PortManagerEntry& entry) const {
    return m_service.killerInstalled() && entry.hasOwner() && entry.startedAt &&
           !KillProcessSupport::isProtected(entry.pid, entry.processName, QString());
}

QVariantList PortManagerViewModel::rows() const {
    const PortManagerFeatureStrings& s = strings();
    const bool actions = m_service.killerInstalled();
    QVariantList rows;
    for (const PortManagerEntry& entry : m_service.filteredEntries()) {
        const QString owner = entry.hasOwner() ? QStringLiteral("PID %1").arg(entry.pid) : s.unknownOwner;
        rows.append(QVariantMap{
            {QStringLiteral("id"), entry.id()},
            {QStringLiteral("port"), QString::number(entry.port)},
            {QStringLiteral("protocolName"), entry.protocolName},
            {QStringLiteral("processName"), entry.hasOwner() ? entry.processName : s.unknownOwner},
            {QStringLiteral("pidLine"), owner + QStringLiteral("  •  ") + entry.address},
            {QStringLiteral("allInterfaces"), PortManagerSupport::listensOnAllInterfaces(entry.address)},
            {QStringLiteral("showsActions"), actions},
            {QStringLiteral("actionsEnabled"), canTerminate(entry)},
        });
    }
    return rows;
}

QString PortManagerViewModel::countText() const {
    return TextFormat::fill(strings().openFormat, {qint64(m_service.filteredEntries().size())});
}

QString PortManagerViewModel::contentState() const {
    if (!m_service.filteredEntries().isEmpty())
        return QStringLiteral("list");
    if (m_service.refreshFailed())
        return QStringLiteral("failed");
    return m_service.hasLoadedOnce() ? QStringLiteral("empty") : QStringLiteral("loading");
}

bool PortManagerViewModel::refreshFailed() const { return m_service.refreshFailed(); }
bool PortManagerViewModel::isRefreshing() const { return m_service.isRefreshing(); }
QString PortManagerViewModel::query() const { return m_service.query(); }
void PortManagerViewModel::setQuery(const QString& query) { m_service.setQuery(query); }

bool PortManagerViewModel::showsUnownedNote() const {
    const auto entries = m_service.filteredEntries();
    return std::any_of(entries.cbegin(), entries.cend(), [](const PortManagerEntry& e) { return !e.hasOwner(); });
}

platform::DialogService::Confirmation PortManagerViewModel::confirmation(const PortManagerEntry& entry, bool force) {
    const PortManagerFeatureStrings& s = strings();
    return {TextFormat::fill(s.terminateFormat, {entry.processName}),
            TextFormat::fill(s.terminateMessageFormat, {entry.port, qint64(entry.pid)}), force ? s.forceKill : s.kill};
}

QVariantMap PortManagerViewModel::pendingTexts() const {
    if (!m_pending)
        return {};
    const auto c = confirmation(*m_pending, m_force);
    return {{QStringLiteral("title"), c.title}, {QStringLiteral("message"), c.text}, {QStringLiteral("action"), c.actionTitle}};
}

void PortManagerViewModel::appeared() { m_service.refresh(); }
void PortManagerViewModel::refresh() { m_service.refresh(); }

std::optional<PortManagerEntry> PortManagerViewModel::listed(const QString& id) const {
    for (const PortManagerEntry& entry : m_service.entries())
        if (entry.id() == id)
            return entry;
    return std::nullopt;
}

void PortManagerViewModel::requestTerminate(const QString& id, bool force) {
    const auto entry = listed(id);
    if (!entry || !canTerminate(*entry))
        return;
    if (m_inPanel) {
        // Inside the popover the confirmation is part of the page, so the popover stays open.
        m_force = force;
        m_pending = entry;
        Q_EMIT changed();
        return;
    }
    if (m_confirm && m_confirm(confirmation(*entry, force)))
        m_service.terminate(*entry, force);
}

void PortManagerViewModel::confirmPending() {
    if (!m_pending)
        return;
    const PortManagerEntry entry = *m_pending;
    m_pending.reset();
    Q_EMIT changed();
    m_service.terminate(entry, m_force);
}

void PortManagerViewModel::cancelPending() {
    if (!m_pending)
        return;
    m_pending.reset();
    Q_EMIT changed();
}

void PortManagerViewModel::openSettings() {
    if (m_openSettings)
        m_openSettings();
}
