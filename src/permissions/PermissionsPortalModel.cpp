#include "permissions/PermissionsPortalModel.h"

#include "core/localization/L10n.h"
#include "core/localization/TextFormat.h"
#include "permissions/PermissionTexts.h"
#include "permissions/Permissions.h"
#include "platform/core/Clock.h"
#include "platform/core/MainQueue.h"
#include "platform/settings/UserDefaults.h"

namespace {
QString statusName(PermissionPortalSupport::Status status) {
    switch (status) {
    case PermissionPortalSupport::Status::granted:
        return QStringLiteral("granted");
    case PermissionPortalSupport::Status::missing:
        return QStringLiteral("missing");
    case PermissionPortalSupport::Status::unknown:
        break;
    }
    return QStringLiteral("unknown");
}
} // namespace

const QList<AppPermission> PermissionsPortalModel::allPermissions(allAppPermissions.begin(), allAppPermissions.end());

PermissionsPortalModel::PermissionsPortalModel(Permissions& permissions, platform::UserDefaults& defaults,
                                               platform::Clock& clock, Sources sources,
                                               QList<AppPermission> visiblePermissions,
                                               QObject* parent)
    : QObject(parent),
      m_permissions(&permissions),
      m_defaults(defaults),
      m_clock(clock),
      m_sources(std::move(sources)),
      m_visiblePermissions(std::move(visiblePermissions)) {
    m_probeThread.setMaxThreadCount(1);
    for (auto signal : {&Permissions::accessibilityChanged, &Permissions::screenRecordingChanged,
                        &Permissions::fullDiskAccessChanged, &Permissions::requestingCalendarChanged})
        connect(&permissions, signal, this, &PermissionsPortalModel::rebuild);
    connect(&permissions, &Permissions::notificationsChanged, this, &PermissionsPortalModel::rebuild);
    connect(&permissions, &Permissions::cameraChanged, this, &PermissionsPortalModel::rebuild);
    connect(&permissions, &Permissions::microphoneChanged, this, &PermissionsPortalModel::rebuild);
    connect(&permissions, &Permissions::calendarAccessChanged, this, &PermissionsPortalModel::rebuild);
    // Installing or removing a feature changes who uses a permission.
    connect(&m_defaults, &platform::UserDefaults::valuesChanged, this, &PermissionsPortalModel::rebuild);
    connect(&L10n::shared(), &L10n::languageChanged, this, &PermissionsPortalModel::rebuild);
    rebuild();
}

PermissionsPortalModel::~PermissionsPortalModel() {
    m_probeThread.waitForDone();
    if (m_onScreen && m_permissions)
        m_permissions->setActivePermissionSurface(m_pollingDemandID, false);
}

void PermissionsPortalModel::setOnScreen(bool onScreen) {
    if (onScreen == m_onScreen)
        return;
    m_onScreen = onScreen;
    if (onScreen)
        appear();
    else if (m_permissions)
        m_permissions->setActivePermissionSurface(m_pollingDemandID, false);
    Q_EMIT onScreenChanged();
}

void PermissionsPortalModel::appear() {
    if (!m_permissions)
        return;
    m_permissions->refresh();
    if (m_visiblePermissions.contains(AppPermission::accessibility) ||
        m_visiblePermissions.contains(AppPermission::screenRecording))
        m_permissions->setActivePermissionSurface(m_pollingDemandID, true);
    probeAutomation();
}

void PermissionsPortalModel::probeAutomation() {
    Permissions* permissions = m_permissions;
    QPointer<PermissionsPortalModel> self(this);
    m_probeThread.start([permissions, self] {
        const Permissions::AutomationStatus finder = permissions->automationStatus(Permissions::AutomationTarget::finder);
        const Permissions::AutomationStatus terminal =
            permissions->automationStatus(Permissions::AutomationTarget::terminal);
        platform::MainQueue::post([self, finder, terminal] {
            if (!self)
                return;
            self->m_automationFinder = finder;
            self->m_automationTerminal = terminal;
            self->rebuild();
        });
    });
}

void PermissionsPortalModel::rebuild() {
    if (!m_permissions)
        return;
    PermissionPortalSupport::Facts facts;
    facts.automationFinder = m_automationFinder;
    facts.automationTerminal = m_automationTerminal;
    facts.downloadsCleanupOn = isAvailable(AppFeature::cleaner, m_defaults) && m_sources.whatsAppDownloadsEnabled &&
                               m_sources.whatsAppDownloadsEnabled();
    if (facts.downloadsCleanupOn && m_sources.downloadsFolderAccess)
        facts.downloadsFolderAccess = m_sources.downloadsFolderAccess();
    facts.mixerNeedsPermission = isAvailable(AppFeature::mixer, m_defaults) && m_sources.mixerNeedsPermission &&
                                 m_sources.mixerNeedsPermission();
    facts = PermissionPortalSupport::withServiceStates(facts, *m_permissions);

    const PermissionTexts texts = PermissionTexts::current();
    QVariantList rows;
    for (qsizetype i = 0; i < m_visiblePermissions.size(); ++i)
        rows.append(row(m_visiblePermissions.at(i), facts, texts, i == m_visiblePermissions.size() - 1));
    if (rows == m_rows)
        return;
    m_rows = rows;
    Q_EMIT rowsChanged();
}

QVariantMap PermissionsPortalModel::row(AppPermission permission, const PermissionPortalSupport::Facts& facts,
                                        const PermissionTexts& texts, bool last) const {
    using namespace PermissionPortalSupport;
    const Status status = PermissionPortalSupport::status(permission, facts);
    const QList<AppFeature> users =
        usedBy(permission, m_sources.activeFeatures ? m_sources.activeFeatures(permission) : QList<AppFeature>(),
               m_sources.hasInternalBattery && m_sources.hasInternalBattery());
    QStringList titles;
    for (AppFeature feature : users)
        titles.append(m_sources.featureTitle ? m_sources.featureTitle(feature) : rawValue(feature));

    QString statusText = texts.hub.statusUnknown;
    if (status == Status::granted)
        statusText = texts.hub.statusGranted;
    else if (status == Status::missing)
        statusText = texts.hub.statusMissing;

    return {
        {QStringLiteral("permission"), rawValue(permission)},
        {QStringLiteral("symbol"), m_sources.symbolName ? m_sources.symbolName(permission) : QString()},
        {QStringLiteral("name"), name(permission, texts)},
        {QStringLiteral("explainer"), explainer(permission, texts)},
        {QStringLiteral("status"), statusName(status)},
        {QStringLiteral("statusText"), statusText},
        {QStringLiteral("usedByText"), titles.isEmpty() ? texts.hub.usedByNone
                                                         : TextFormat::fill(texts.hub.usedByFormat,
                                                                            {titles.join(QStringLiteral(", "))})},
        {QStringLiteral("showsUnusedBanner"), status == Status::granted && users.isEmpty()},
        {QStringLiteral("unusedBanner"), texts.hub.unusedBanner},
        {QStringLiteral("showsRequest"), showsRequestButton(permission, status, facts)},
        {QStringLiteral("requestTitle"), texts.hub.requestButton},
        {QStringLiteral("openSettingsTitle"), texts.hub.openSystemSettings},
        {QStringLiteral("showsOpenSettings"),
         m_permissions && m_permissions->canOpenSettings(PermissionPortalSupport::settingsPane(permission))},
        {QStringLiteral("showsDivider"), !last},
    };
}

void PermissionsPortalModel::request(const QString& permission) {
    if (const std::optional<AppPermission> known = appPermissionFromRaw(permission))
        request(*known);
}

void PermissionsPortalModel::openSettings(const QString& permission) {
    if (const std::optional<AppPermission> known = appPermissionFromRaw(permission))
        openSettings(*known);
}

void PermissionsPortalModel::request(AppPermission permission) {
    if (!m_permissions)
        return;
    Permissions& permissions = *m_permissions;
    switch (PermissionPortalSupport::request(permission)) {
    case PermissionPortalSupport::Request::accessibility:
        permissions.requestAccessibility();
        return;
    case PermissionPortalSupport::Request::screenRecording:
        permissions.requestScreenRecording();
        return;
    case PermissionPortalSupport::Request::fullDiskAccess:
        permissions.requestFullDiskAccess();
        return;
    case PermissionPortalSupport::Request::notifications: {
        if (m_sources.requestNotificationPermission)
            m_sources.requestNotificationPermission();
        // The answer comes from the notification centre without a signal: read it again shortly.
        QPointer<Permissions> service = m_permissions;
        m_clock.schedule(notificationRefreshDelay, [service] {
            if (service)
                service->refresh();
        });
        return;
    }
    case PermissionPortalSupport::Request::microphone:
        permissions.requestMicrophone();
        return;
    case PermissionPortalSupport::Request::camera:
        permissions.requestCamera();
        return;
    case PermissionPortalSupport::Request::calendar:
        permissions.requestCalendar();
        return;
    case PermissionPortalSupport::Request::none:
        return;
    }
}

void PermissionsPortalModel::openSettings(AppPermission permission) {
    if (m_permissions)
        m_permissions->openSettings(PermissionPortalSupport::settingsPane(permission));
}
