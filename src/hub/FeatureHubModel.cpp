#include "hub/FeatureHubModel.h"

#include "core/features/FeatureRuntime.h"
#include "core/localization/AppFeatureTexts.h"
#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/localization/TextFormat.h"
#include "hub/FeatureHubGroupModel.h"
#include "hub/FeatureHubRowModel.h"
#include "hub/FeatureHubSupport.h"
#include "permissions/PermissionTexts.h"
#include "permissions/Permissions.h"
#include "permissions/PermissionsModule.h"
#include "platform/Platform.h"
#include "platform/core/Clock.h"
#include "platform/settings/UserDefaults.h"
#include "settings/FeatureSettingsDestination.h"
#include "settings/FeatureVisibilitySupport.h"
#include "settings/SettingsRouter.h"

#include <algorithm>

namespace {

constexpr int revealAnimationMs = 300;
constexpr int clearAnimationMs = 250;

QString viewID(FeatureGroup group) { return QStringLiteral("group:") + rawValue(group); }
QString viewID(AppFeature feature) { return QStringLiteral("feature:") + rawValue(feature); }

FeatureHubModel::Services applicationServices() {
    platform::Platform& platform = platform::Platform::shared();
    platform::UserDefaults& defaults = platform.userDefaults();
    return {FeatureRuntime::shared(),
            defaults,
            SettingsRouter::shared(),
            L10n::shared(),
            platform.clock(),
            Permissions::shared(),
            PermissionsModule::applicationSources(defaults),
            {},
            &PermissionsModule::relaunchApp};
}

} // namespace

FeatureHubModel::FeatureHubModel(QObject* parent) : FeatureHubModel(applicationServices(), parent) {}

FeatureHubModel::FeatureHubModel(Services services, QObject* parent) : QObject(parent), m_services(std::move(services)) {
    makeCards();
    m_portal = new PermissionsPortalModel(m_services.permissions, m_services.defaults, m_services.clock,
                                          m_services.portalSources, PermissionsPortalModel::allPermissions, this);
    refreshTexts();
    refresh();
    connect(&m_services.runtime, &FeatureRuntime::revisionChanged, this, &FeatureHubModel::refresh);
    connect(&m_services.l10n, &L10n::languageChanged, this, [this] {
        refreshTexts();
        refresh();
    });
}

FeatureHubModel::~FeatureHubModel() = default;

bool FeatureHubModel::isAvailable(AppFeature feature) const { return ::isAvailable(feature, m_services.defaults); }

bool FeatureHubModel::reduceMotion() const { return m_services.reduceMotion && m_services.reduceMotion(); }

void FeatureHubModel::makeCards() {
    const auto rowsOf = [this](const QList<AppFeature>& features) {
        QList<FeatureHubRowModel*> rows;
        for (qsizetype i = 0; i < features.size(); ++i) {
            auto* row = new FeatureHubRowModel(features.at(i), i + 1 < features.size(), this);
            m_rows.append(row);
            rows.append(row);
        }
        return rows;
    };
    for (FeatureGroup group : allFeatureGroups) {
        QList<AppFeature> list = ::features(group);
        if (group == FeatureGroup::dynamicIsland) {
            // The island's row stands above its card's list; the list holds the extensions.
            list.removeAll(AppFeature::notch);
            m_islandRow = new FeatureHubRowModel(AppFeature::notch, false, this);
            m_rows.prepend(m_islandRow);
            m_islandGroup = new FeatureHubGroupModel(group, rowsOf(list), this);
        } else {
            m_groups.append(new FeatureHubGroupModel(group, rowsOf(list), this));
        }
    }
}

void FeatureHubModel::refresh() {
    const AppLanguage language = m_services.l10n.language();
    const PermissionTexts permissionTexts = PermissionTexts::of(language);
    const FeatureHubSupport::Texts texts{language, Strings::forLanguage(language), FeatureStrings::hub(language),
                                         permissionTexts};
    for (FeatureHubRowModel* row : m_rows) {
        const AppFeature feature = row->appFeature();
        row->setRow(FeatureHubSupport::row(feature, texts, m_services.defaults));
        row->setHighlighted(m_highlighted == feature);
    }
    const auto updateGroup = [&](FeatureHubGroupModel* card) {
        const FeatureGroup group = card->featureGroup();
        const QList<AppFeature> list = ::features(group);
        int installed = 0;
        for (AppFeature feature : list)
            installed += isAvailable(feature) ? 1 : 0;
        QString note;
        if (group == FeatureGroup::monitor) {
            const QList<AppFeature> monitor = FeatureVisibilitySupport::monitorFeatures();
            if (std::none_of(monitor.begin(), monitor.end(), [this](AppFeature f) { return isAvailable(f); }))
                note = texts.hub.monitorAllOffNote;
        }
        card->setHeader(AppFeatureTexts::groupTitle(group, language),
                        FeatureHubSupport::groupSymbol(group, m_services.defaults), installed, int(list.size()), note);
    };
    updateGroup(m_islandGroup);
    for (FeatureHubGroupModel* card : m_groups)
        updateGroup(card);
    Q_EMIT stateChanged();
    // The question names the extensions installed now.
    if (m_confirmingExtensions)
        Q_EMIT alertsChanged();
}

void FeatureHubModel::refreshTexts() {
    const AppLanguage language = m_services.l10n.language();
    const FeatureHubStrings& hub = FeatureStrings::hub(language);
    m_texts = {
        {QStringLiteral("tabFeatures"), hub.tabFeatures},
        {QStringLiteral("tabPermissions"), hub.tabPermissions},
        {QStringLiteral("restartNote"), hub.restartNote},
        {QStringLiteral("restartButton"), hub.restartButton},
        {QStringLiteral("installAllButton"), hub.installAllButton},
        {QStringLiteral("uninstallAllButton"), hub.uninstallAllButton},
        {QStringLiteral("presetsTitle"), hub.presetsTitle},
        {QStringLiteral("presetsCaption"), hub.presetsCaption},
        {QStringLiteral("presetApplyButton"), hub.presetApplyButton},
        {QStringLiteral("footerNote"), hub.footerNote},
        {QStringLiteral("energyHelp"), hub.energyHelp},
        {QStringLiteral("islandModules"), FeatureStrings::notch(language).modules},
        {QStringLiteral("experimentalBadge"), hub.experimentalBadge.toUpper()},
        {QStringLiteral("betaBadge"), Strings::forLanguage(language).betaBadge},
    };
    Q_EMIT textsChanged();
    Q_EMIT tabChanged();
    Q_EMIT alertsChanged();
}

void FeatureHubModel::setOnScreen(bool onScreen) {
    if (onScreen == m_onScreen)
        return;
    m_onScreen = onScreen;
    disconnect(m_routerWatch);
    if (onScreen) {
        // Requests made while the page is shown; the one pending as it appears is taken below.
        m_routerWatch = connect(&m_services.router, &SettingsRouter::requestIDChanged, this,
                                &FeatureHubModel::revealPendingFeatureTarget);
    }
    Q_EMIT onScreenChanged();
    if (onScreen)
        revealPendingFeatureTarget();
}

void FeatureHubModel::setTab(int tab) {
    const int wanted = tab == permissionsTab ? permissionsTab : featuresTab;
    if (wanted == m_tab)
        return;
    m_tab = wanted;
    Q_EMIT tabChanged();
}

QString FeatureHubModel::intro() const {
    const FeatureHubStrings& hub = FeatureStrings::hub(m_services.l10n.language());
    return m_tab == permissionsTab ? hub.permissionsIntro : hub.intro;
}

bool FeatureHubModel::showsRestartCard() const { return m_services.runtime.needsRestartToUnload(); }

QString FeatureHubModel::countText() const {
    return FeatureHubSupport::activeCountText(FeatureStrings::hub(m_services.l10n.language()),
                                              m_services.runtime.availableCount(), m_services.runtime.installableCount());
}

bool FeatureHubModel::installAllEnabled() const {
    return m_services.runtime.availableCount() != m_services.runtime.installableCount();
}

bool FeatureHubModel::uninstallAllEnabled() const { return m_services.runtime.availableCount() != 0; }

double FeatureHubModel::shareValue() const {
    return FeatureHubSupport::shareValue(m_services.runtime.availableCount(), m_services.runtime.installableCount());
}

double FeatureHubModel::shareTotal() const {
    return FeatureHubSupport::shareTotal(m_services.runtime.installableCount());
}

void FeatureHubModel::setPresetsExpanded(bool expanded) {
    if (expanded == m_presetsExpanded)
        return;
    m_presetsExpanded = expanded;
    Q_EMIT presetsExpandedChanged();
}

QVariantList FeatureHubModel::presets() const {
    return FeatureHubSupport::presetEntries(FeatureStrings::hub(m_services.l10n.language()));
}

QList<QObject*> FeatureHubModel::groups() const {
    QList<QObject*> list;
    for (FeatureHubGroupModel* card : m_groups)
        list.append(card);
    return list;
}

QVariantMap FeatureHubModel::presetAlert() const {
    const FeatureHubStrings& hub = FeatureStrings::hub(m_services.l10n.language());
    if (!m_confirmingPreset)
        return {{QStringLiteral("shown"), false}};
    const QString name = AppFeatureTexts::presetName(*m_confirmingPreset, hub);
    return {{QStringLiteral("shown"), true},
            {QStringLiteral("title"), name},
            {QStringLiteral("message"), TextFormat::fill(hub.presetConfirmFormat, {name}, QLocale::c())},
            {QStringLiteral("applyTitle"), hub.presetConfirmApply},
            {QStringLiteral("cancelTitle"), hub.presetConfirmCancel}};
}

QVariantMap FeatureHubModel::islandAlert() const {
    if (!m_confirmingExtensions)
        return {{QStringLiteral("shown"), false}};
    const AppLanguage language = m_services.l10n.language();
    const FeatureHubStrings& hub = FeatureStrings::hub(language);
    QStringList titles;
    for (AppFeature extension :
         FeatureHubSupport::installedExtensions(AppFeature::notch, [this](AppFeature f) { return isAvailable(f); }))
        titles.append(AppFeatureTexts::hubTitle(extension, Strings::forLanguage(language), hub, language));
    return {{QStringLiteral("shown"), true},
            {QStringLiteral("title"), hub.notchUninstallTitle},
            {QStringLiteral("message"), FeatureHubSupport::extensionsAlertMessage(hub, titles)},
            {QStringLiteral("withExtensionsTitle"), hub.notchUninstallWithExtensions},
            {QStringLiteral("keepExtensionsTitle"), hub.notchUninstallKeepExtensions},
            {QStringLiteral("cancelTitle"), hub.presetConfirmCancel}};
}

bool FeatureHubModel::isExpanded(FeatureGroup group) const {
    if (group == FeatureGroup::dynamicIsland)
        return m_islandGroup->expanded();
    for (FeatureHubGroupModel* card : m_groups) {
        if (card->featureGroup() == group)
            return card->expanded();
    }
    return false;
}

FeatureHubRowModel* FeatureHubModel::rowModel(AppFeature feature) const {
    for (FeatureHubRowModel* row : m_rows) {
        if (row->appFeature() == feature)
            return row;
    }
    return nullptr;
}

void FeatureHubModel::setGroupExpanded(const QString& group, bool expanded) {
    const std::optional<FeatureGroup> wanted = featureGroupFromRaw(group);
    if (!wanted)
        return;
    if (*wanted == FeatureGroup::dynamicIsland) {
        m_islandGroup->setExpanded(expanded);
        return;
    }
    for (FeatureHubGroupModel* card : m_groups) {
        if (card->featureGroup() == *wanted)
            card->setExpanded(expanded);
    }
}

void FeatureHubModel::installAll() { m_services.runtime.setAllAvailable(true); }

void FeatureHubModel::uninstallAll() { m_services.runtime.setAllAvailable(false); }

void FeatureHubModel::askToApplyPreset(const QString& preset) {
    const std::optional<FeaturePreset> wanted = featurePresetFromRaw(preset);
    if (!wanted || wanted == m_confirmingPreset)
        return;
    m_confirmingPreset = wanted;
    Q_EMIT alertsChanged();
}

void FeatureHubModel::applyPendingPreset() {
    const std::optional<FeaturePreset> preset = std::exchange(m_confirmingPreset, std::nullopt);
    if (!preset)
        return;
    Q_EMIT alertsChanged();
    m_services.runtime.apply(*preset);
}

void FeatureHubModel::cancelPendingPreset() {
    if (!std::exchange(m_confirmingPreset, std::nullopt))
        return;
    Q_EMIT alertsChanged();
}

void FeatureHubModel::setFeatureInstalled(const QString& raw, bool installed) {
    const std::optional<AppFeature> feature = appFeatureFromRaw(raw);
    if (!feature || installed == isAvailable(*feature))
        return;
    if (installed && AppFeatureTexts::installBlockedReason(*feature, m_services.defaults, m_services.l10n.language()))
        return;
    if (!installed &&
        !FeatureHubSupport::installedExtensions(*feature, [this](AppFeature f) { return isAvailable(f); }).isEmpty()) {
        m_confirmingExtensions = true;
        Q_EMIT alertsChanged();
        return;
    }
    m_services.runtime.setAvailable({*feature}, installed, true);
}

void FeatureHubModel::uninstallIsland(bool withExtensions) {
    if (!std::exchange(m_confirmingExtensions, false))
        return;
    Q_EMIT alertsChanged();
    QList<AppFeature> features{AppFeature::notch};
    if (withExtensions)
        features += FeatureHubSupport::installedExtensions(AppFeature::notch, [this](AppFeature f) { return isAvailable(f); });
    m_services.runtime.setAvailable(features, false, true);
}

void FeatureHubModel::cancelIslandUninstall() {
    if (!std::exchange(m_confirmingExtensions, false))
        return;
    Q_EMIT alertsChanged();
}

void FeatureHubModel::openFeatureSettings(const QString& raw) {
    const std::optional<AppFeature> feature = appFeatureFromRaw(raw);
    if (!feature || !isAvailable(*feature) || !hasNavigableSettingsDestination(*feature))
        return;
    m_services.router.request(settingsDestination(*feature), std::nullopt, *feature, false);
}

void FeatureHubModel::restart() {
    if (m_services.relaunch)
        m_services.relaunch();
}

void FeatureHubModel::revealPendingFeatureTarget() {
    const std::optional<SettingsFeatureTargetRequest> target = m_services.router.pendingFeatureTarget();
    if (!target)
        return;
    const QUuid id = target->id;
    const AppFeature feature = target->feature;
    m_services.router.consumeFeatureTarget(id);
    m_revealID = id;
    setTab(featuresTab);
    const FeatureGroup group = ::group(feature);
    if (group != FeatureGroup::dynamicIsland || feature != AppFeature::notch)
        setGroupExpanded(rawValue(group), true);

    QPointer<FeatureHubModel> self(this);
    platform::Clock& clock = m_services.clock;
    // Each step runs only while this is still the newest request.
    clock.schedule(0, [self, id, group, feature, &clock] {
        if (!self || self->m_revealID != id)
            return;
        Q_EMIT self->scrollToTopRequested(viewID(group));
        clock.schedule(revealDelay, [self, id, feature, &clock] {
            if (!self || self->m_revealID != id)
                return;
            self->reveal(feature);
            clock.schedule(revealAgainDelay, [self, id, feature] {
                if (self && self->m_revealID == id)
                    self->reveal(feature);
            });
            clock.schedule(highlightSeconds, [self, id] {
                if (self && self->m_revealID == id)
                    self->setHighlighted(std::nullopt, self->reduceMotion() ? 0 : clearAnimationMs);
            });
        });
    });
}

void FeatureHubModel::reveal(AppFeature feature) {
    const int duration = reduceMotion() ? 0 : revealAnimationMs;
    setHighlighted(feature, duration);
    Q_EMIT centerRequested(viewID(feature), duration);
}

void FeatureHubModel::setHighlighted(std::optional<AppFeature> feature, int durationMs) {
    if (durationMs != m_highlightDuration) {
        m_highlightDuration = durationMs;
        Q_EMIT highlightDurationChanged();
    }
    m_highlighted = feature;
    for (FeatureHubRowModel* row : m_rows)
        row->setHighlighted(feature == row->appFeature());
}
