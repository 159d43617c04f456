#include "panelcontent/UtilitiesModel.h"

#include "core/features/AppFeature.h"
#include "core/localization/L10n.h"
#include "core/settings/DefaultsKey.h"
#include "panel/PanelLayout.h"
#include "panelcontent/PanelContentSources.h"
#include "panelcontent/UtilityTileSupport.h"
#include "platform/Platform.h"
#include "platform/core/Clock.h"
#include "platform/settings/UserDefaults.h"

#include <algorithm>

UtilitiesModel::UtilitiesModel(QObject* parent)
    : UtilitiesModel({platform::Platform::shared().userDefaults(), platform::Platform::shared().clock(),
                      PanelInteractionState::shared(), PanelContentSources::shared(), PanelPermissions::shared()},
                     parent) {}

UtilitiesModel::UtilitiesModel(Services services, QObject* parent)
    : QObject(parent), m_defaults(services.defaults), m_clock(services.clock), m_interaction(services.interaction),
      m_sources(services.sources), m_permissions(std::move(services.permissions)) {
    connect(&m_defaults, &platform::UserDefaults::valuesChanged, this, &UtilitiesModel::refresh);
    connect(&m_sources, &PanelContentSources::changed, this, &UtilitiesModel::refresh);
    connect(&L10n::shared(), &L10n::languageChanged, this, &UtilitiesModel::refresh);
    if (m_permissions.observe)
        m_permissions.observe(this, [this] { refresh(); });
    refresh();
}

UtilitiesModel::~UtilitiesModel() {
    // The section leaves the panel: nothing of it keeps the popover open any more.
    if (m_hold)
        m_interaction.release(*m_hold);
    m_interaction.hostedSettingsPage.reset();
}

void UtilitiesModel::setEditing(bool editing) {
    if (editing == m_editing)
        return;
    m_editing = editing;
    refresh();
    Q_EMIT changed();
}

QString UtilitiesModel::title() const { return L10n::shared().s().utilitiesSection; }

QStringList UtilitiesModel::defaultOrder() const {
    QStringList order;
    for (UtilityPanelItem item : allUtilityPanelItems)
        order << rawValue(item);
    return order;
}

QString UtilitiesModel::orderKey() const { return DefaultsKey::panelUtilityOrder; }

QUrl UtilitiesModel::pageView() const { return m_openPage.isEmpty() ? QUrl() : m_sources.toolPage(m_openPage); }

bool UtilitiesModel::isProvided(const PanelContentSources& sources, UtilityPanelItem item) {
    if (facts(item).kind == UtilityTileKind::opensPage)
        return sources.toolPage(rawValue(item)).isValid();
    return bool(sources.toolStart(rawValue(item)));
}

bool UtilitiesModel::hasTiles(const platform::UserDefaults& defaults, const PanelContentSources& sources) {
    return std::any_of(allUtilityPanelItems.begin(), allUtilityPanelItems.end(), [&](UtilityPanelItem item) {
        return isAvailable(facts(item).feature, defaults) && isProvided(sources, item);
    });
}

void UtilitiesModel::refresh() {
    const AppLanguage language = L10n::shared().language();
    UtilityTileSupport::Inputs in;
    in.screenRecordingGranted = !m_permissions.screenRecording || m_permissions.screenRecording();
    in.accessibilityGranted = !m_permissions.accessibility || m_permissions.accessibility();
    in.cameraDenied = m_permissions.cameraDenied && m_permissions.cameraDenied();
    in.clipboardEnabled = m_defaults.boolValue(DefaultsKey::clipboardHistoryEnabled);
    if (m_sources.recorderStatus) {
        const PanelContentSources::RecorderStatus status = m_sources.recorderStatus();
        in.isRecording = status.isRecording;
        in.recordingElapsed = status.elapsedLabel;
    }
    in.cleaningShown = PanelLayout::isShown(m_defaults, facts(UtilityPanelItem::cleaning).visibilityKey);
    in.hasRecentCaptures = m_sources.toolPage(UtilityTileSupport::recentCapturesPage).isValid();
    QVariantMap rows;
    m_content.clear();
    for (UtilityPanelItem item : allUtilityPanelItems) {
        const UtilityTileFacts f = facts(item);
        in.shortcutHint = UtilityTileSupport::shortcutHint(item, m_defaults);
        const PanelRowContent content = UtilityTileSupport::row(item, in, language);
        m_content.insert(content.id, content);
        QVariantMap row = content.toMap();
        const bool shown = PanelLayout::isShown(m_defaults, f.visibilityKey);
        row.insert(QStringLiteral("shown"), shown);
        row.insert(QStringLiteral("listed"),
                   isAvailable(f.feature, m_defaults) && isProvided(m_sources, item) && (m_editing || shown));
        rows.insert(rawValue(item), row);
    }
    if (rows == m_rows)
        return;
    m_rows = rows;
    Q_EMIT changed();
}

void UtilitiesModel::trigger(const QString& id) {
    const auto item = utilityPanelItemFromRaw(id);
    if (!item || !m_rows.value(id).toMap().value(QStringLiteral("listed")).toBool())
        return;
    const UtilityTileFacts f = facts(*item);
    if (f.kind == UtilityTileKind::opensPage) {
        openPage(id);
        return;
    }
    const std::function<void()> start = m_sources.toolStart(id);
    if (!start)
        return;
    if (!f.startDelay) {
        start();
        return;
    }
    // The tool takes the screen: the popover goes first. The start does not depend on this
    // section, which may be gone with the popover by then.
    if (m_sources.closePopover)
        m_sources.closePopover();
    m_clock.schedule(*f.startDelay, start);
}

void UtilitiesModel::requestPermission(const QString& id) {
    const QString action = m_content.value(id).permissionAction;
    if (action == UtilityTileSupport::requestScreenRecording && m_permissions.requestScreenRecording)
        m_permissions.requestScreenRecording();
    else if (action == UtilityTileSupport::requestAccessibility && m_permissions.accessibilityAction)
        m_permissions.accessibilityAction();
    else if (action == UtilityTileSupport::openCameraSettings && m_permissions.openCameraSettings)
        m_permissions.openCameraSettings();
}

void UtilitiesModel::triggerAccessory(const QString& id) {
    if (m_content.value(id).accessoryAction == UtilityTileSupport::openRecentCaptures)
        openPage(UtilityTileSupport::recentCapturesPage);
}

void UtilitiesModel::setShown(const QString& id, bool shown) {
    if (const auto item = utilityPanelItemFromRaw(id))
        m_defaults.setValue(facts(*item).visibilityKey, shown);
}

void UtilitiesModel::reset() {
    PanelLayout::resetItemOrder(m_defaults, DefaultsKey::panelUtilityOrder);
    QVariantMap shown;
    for (UtilityPanelItem item : allUtilityPanelItems)
        shown.insert(facts(item).visibilityKey, true);
    m_defaults.applyChanges(shown);
}

void UtilitiesModel::openPage(const QString& page) {
    if (!m_openPage.isEmpty() || !m_sources.toolPage(page).isValid())
        return;
    m_openPage = page;
    if (page == UtilityTileSupport::recentCapturesPage) {
        publishPage(SettingsPage::screenshot, true);
    } else {
        const UtilityTileFacts f = facts(*utilityPanelItemFromRaw(page));
        publishPage(f.hostedSettingsPage, f.pageKeepsPopoverOpen);
    }
    Q_EMIT changed();
}

void UtilitiesModel::closePage() {
    if (m_openPage.isEmpty())
        return;
    m_openPage.clear();
    publishPage(std::nullopt, false);
    Q_EMIT changed();
}

void UtilitiesModel::publishPage(std::optional<SettingsPage> hosted, bool keepsOpen) {
    if (keepsOpen && !m_hold)
        m_hold = m_interaction.hold(PanelInteractionState::Hold::view);
    if (!keepsOpen && m_hold) {
        m_interaction.release(*m_hold);
        m_hold.reset();
    }
    m_interaction.hostedSettingsPage = hosted;
}
