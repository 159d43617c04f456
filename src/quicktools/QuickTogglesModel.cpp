#include "quicktools/QuickTogglesModel.h"

#include "core/features/AppFeature.h"
#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/settings/DefaultsKey.h"
#include "panel/PanelLayout.h"
#include "panelcontent/PanelContentSources.h"
#include "platform/Platform.h"
#include "platform/core/Clock.h"
#include "platform/settings/UserDefaults.h"
#include "quicktools/QuickToggleRowSupport.h"
#include "quicktools/QuickTogglesService.h"
#include "shortcuts/GlobalShortcutRole.h"

#include <QtCore/QPointer>

QuickTogglesModel::QuickTogglesModel(QObject* parent)
    : QuickTogglesModel({platform::Platform::shared().userDefaults(), platform::Platform::shared().clock(),
                         QuickTogglesService::shared(), PanelInteractionState::shared(), PanelContentSources::shared(),
                         PanelPermissions::shared()},
                        parent) {}

QuickTogglesModel::QuickTogglesModel(Services services, QObject* parent)
    : QObject(parent), m_defaults(services.defaults), m_clock(services.clock), m_toggles(services.toggles),
      m_interaction(services.interaction), m_sources(services.sources), m_permissions(std::move(services.permissions)) {
    connect(&m_defaults, &platform::UserDefaults::valuesChanged, this, &QuickTogglesModel::refresh);
    connect(&m_sources, &PanelContentSources::changed, this, &QuickTogglesModel::refresh);
    connect(&m_toggles, &QuickTogglesService::statesChanged, this, &QuickTogglesModel::refresh);
    connect(&m_toggles, &QuickTogglesService::systemStateChanged, this, &QuickTogglesModel::refresh);
    connect(&L10n::shared(), &L10n::languageChanged, this, &QuickTogglesModel::refresh);
    refresh();
}

QuickTogglesModel::~QuickTogglesModel() {
    if (m_hold)
        m_interaction.release(*m_hold);
}

void QuickTogglesModel::setEditing(bool editing) {
    if (editing == m_editing)
        return;
    m_editing = editing;
    refresh();
    Q_EMIT changed();
}

void QuickTogglesModel::setViewIsDark(bool dark) {
    if (dark == m_viewIsDark)
        return;
    m_viewIsDark = dark;
    refresh();
    Q_EMIT changed();
}

QStringList QuickTogglesModel::defaultOrder() const {
    QStringList order;
    for (QuickToggleAction action : allQuickToggleActions)
        order << rawValue(action);
    return order;
}

QString QuickTogglesModel::orderKey() const { return DefaultsKey::panelToggleOrder; }

QString QuickTogglesModel::visibilityKey(QuickToggleAction action) {
    using A = QuickToggleAction;
    namespace D = DefaultsKey;
    switch (action) {
    case A::darkMode:
        return D::panelToggleDarkMode;
    case A::keyboardLight:
        return D::panelToggleKeyboardLight;
    case A::micMute:
        // Stored under "panelUtilityMicMute".
        return D::panelToggleMicMute;
    case A::emptyTrash:
        return D::panelToggleEmptyTrash;
    case A::ejectDisks:
        return D::panelToggleEjectDisks;
    case A::hiddenFiles:
        return D::panelToggleHiddenFiles;
    case A::desktopIcons:
        return D::panelToggleDesktopIcons;
    case A::lockScreen:
        return D::panelToggleLockScreen;
    case A::displayOff:
        return D::panelToggleDisplayOff;
    case A::screenSaver:
        return D::panelToggleScreenSaver;
    }
    return {};
}

bool QuickTogglesModel::isListedAt(QuickToggleAction action, bool shown,
                                   std::optional<bool> fileManagerSetting) const {
    if (!isAvailable(feature(action), m_defaults))
        return false;
    if (const PanelContentSources::Toggle* lent = m_sources.toggle(rawValue(action))) {
        // A lent switch is listed while its state can be read, in edit mode too.
        if (!lent->state || !lent->set || !lent->state().has_value())
            return false;
    } else if (action == QuickToggleAction::hiddenFiles || action == QuickToggleAction::desktopIcons) {
        // Without the desktop's setting there is nothing to toggle.
        if (!fileManagerSetting)
            return false;
    } else if (!m_toggles.canPerform(action)) {
        return false;
    }
    return m_editing || shown;
}

QString QuickTogglesModel::microphoneShortcutHint() const {
    const GlobalShortcutRole role = GlobalShortcutRole::micMute;
    if (!role.isActive(GlobalShortcutRole::isOnIn(m_defaults)))
        return {};
    return role.savedShortcut(m_defaults).displayString();
}

void QuickTogglesModel::refresh() {
    QuickToggleRowSupport::States states;
    for (QuickToggleAction action : allQuickToggleActions) {
        if (const auto state = m_toggles.state(action))
            states.runStates.insert(action, *state);
    }
    states.viewIsDark = m_viewIsDark;
    states.microphoneMuted = lentState(QuickToggleAction::micMute).value_or(false);
    states.keyboardLightEnabled = lentState(QuickToggleAction::keyboardLight);
    // Each file manager setting is read once per refresh: a read goes to the desktop's settings.
    using A = QuickToggleAction;
    const std::optional<bool> hiddenFiles = m_toggles.fileManagerSetting(A::hiddenFiles);
    const std::optional<bool> desktopIcons = m_toggles.fileManagerSetting(A::desktopIcons);
    states.hiddenFilesShown = QuickTogglesService::fileManagerShows(A::hiddenFiles, hiddenFiles);
    states.desktopIconsShown = QuickTogglesService::fileManagerShows(A::desktopIcons, desktopIcons);
    states.ejectableVolumes = m_toggles.ejectableVolumeCount();
    states.microphoneShortcutHint = microphoneShortcutHint();
    const AppLanguage language = L10n::shared().language();
    QVariantMap rows;
    m_content.clear();
    for (QuickToggleAction action : allQuickToggleActions) {
        const PanelRowContent content = QuickToggleRowSupport::row(action, states, language);
        m_content.insert(content.id, content);
        const bool shown = PanelLayout::isShown(m_defaults, visibilityKey(action));
        QVariantMap row = content.toMap();
        row.insert(QStringLiteral("shown"), shown);
        row.insert(QStringLiteral("listed"),
                   isListedAt(action, shown, action == A::hiddenFiles ? hiddenFiles : desktopIcons));
        row.insert(QStringLiteral("enabled"), m_toggles.state(action) != QuickTogglesService::RunState::running);
        rows.insert(content.id, row);
    }
    if (rows == m_rows)
        return;
    m_rows = rows;
    Q_EMIT changed();
}

void QuickTogglesModel::trigger(const QString& id) {
    const auto action = quickToggleActionFromRaw(id);
    const QVariantMap row = m_rows.value(id).toMap();
    if (!action || !row.value(QStringLiteral("listed")).toBool() || !row.value(QStringLiteral("enabled")).toBool())
        return;
    using A = QuickToggleAction;
    QuickTogglesService* toggles = &m_toggles;
    switch (*action) {
    case A::darkMode:
        toggles->toggleDarkMode();
        break;
    case A::micMute:
        if (const PanelContentSources::Toggle* lent = m_sources.toggle(id); lent && lent->set)
            lent->set(!lentState(*action).value_or(false));
        break;
    case A::emptyTrash: {
        // The confirmation is a window of its own: the popover stays while it is up. This model
        // may be gone once it has been answered.
        PanelInteractionState& interaction = m_interaction;
        const PanelInteractionState::Token modal = interaction.hold(PanelInteractionState::Hold::modal);
        toggles->emptyTrash();
        interaction.release(modal);
        break;
    }
    case A::ejectDisks:
        toggles->ejectAllDisks();
        break;
    case A::hiddenFiles:
        toggles->toggleHiddenFiles();
        break;
    case A::desktopIcons:
        toggles->toggleDesktopIcons();
        break;
    case A::lockScreen:
    case A::displayOff:
    case A::screenSaver: {
        // Both may take this list off the screen: only locals from here on.
        PanelContentSources& sources = m_sources;
        platform::Clock& clock = m_clock;
        // The surface goes first, then the screen; the service outlives this list.
        const bool closesPopover = m_dismissesPopover;
        Q_EMIT dismissRequested();
        if (closesPopover && sources.closePopover)
            sources.closePopover();
        QPointer<QuickTogglesService> service(toggles);
        const A screenAction = *action;
        clock.schedule(screenActionDelay, [service, screenAction] {
            if (!service)
                return;
            if (screenAction == A::lockScreen)
                service->lockScreen();
            else if (screenAction == A::displayOff)
                service->turnDisplayOff();
            else
                service->startScreenSaver();
        });
        break;
    }
    case A::keyboardLight:
        break;
    }
}

void QuickTogglesModel::setOn(const QString& id, bool on) {
    const PanelContentSources::Toggle* lent = m_sources.toggle(id);
    if (!lent || !lent->set || !m_rows.value(id).toMap().value(QStringLiteral("listed")).toBool())
        return;
    lent->set(on);
}

std::optional<bool> QuickTogglesModel::lentState(QuickToggleAction action) const {
    const PanelContentSources::Toggle* lent = m_sources.toggle(rawValue(action));
    return lent && lent->state ? lent->state() : std::nullopt;
}

void QuickTogglesModel::requestPermission(const QString& id) {
    if (m_content.value(id).permissionAction == QuickToggleRowSupport::openAutomationSettings &&
        m_permissions.openAutomationSettings)
        m_permissions.openAutomationSettings();
}

void QuickTogglesModel::setShown(const QString& id, bool shown) {
    if (const auto action = quickToggleActionFromRaw(id))
        m_defaults.setValue(visibilityKey(*action), shown);
}

void QuickTogglesModel::reset() {
    PanelLayout::resetItemOrder(m_defaults, DefaultsKey::panelToggleOrder);
    QVariantMap shown;
    for (QuickToggleAction action : allQuickToggleActions)
        shown.insert(visibilityKey(action), true);
    m_defaults.applyChanges(shown);
}

void QuickTogglesModel::contentShown() {
    // The panel's list keeps the popover open while it is on screen.
    if (m_dismissesPopover && !m_hold)
        m_hold = m_interaction.hold(PanelInteractionState::Hold::view);
    m_toggles.refreshPermissionStates();
    for (const QString& id : m_sources.lentToggles()) {
        if (const PanelContentSources::Toggle* lent = m_sources.toggle(id); lent && lent->refresh)
            lent->refresh();
    }
    refresh();
}
