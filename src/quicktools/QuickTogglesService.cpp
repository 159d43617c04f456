#include "quicktools/QuickTogglesService.h"

#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/settings/DefaultsKey.h"
#include "permissions/Permissions.h"
#include "platform/Platform.h"
#include "platform/desktop/SystemActions.h"
#include "platform/settings/UserDefaults.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DialogService.h"
#include "quicktools/QuickTogglesSupport.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>

Q_LOGGING_CATEGORY(lcQuickToggles, "quorvelle.quicktoggles")

namespace {
QuickTogglesService* g_shared = nullptr;

platform::FileManagerSetting settingOf(QuickToggleAction action) {
    return action == QuickToggleAction::hiddenFiles ? platform::FileManagerSetting::showHiddenFiles
                                                    : platform::FileManagerSetting::showDesktopIcons;
}
} // namespace

QuickTogglesService::QuickTogglesService(platform::UserDefaults& defaults, platform::SystemActions& actions,
                                         platform::Appearance& appearance, platform::Clock& clock,
                                         platform::DialogService& dialogs,
                                         std::function<FileManagerAccess()> fileManagerAccess, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_actions(actions), m_appearance(appearance), m_clock(clock),
      m_dialogs(dialogs), m_fileManagerAccess(std::move(fileManagerAccess)) {
    connect(&m_appearance, &platform::Appearance::changed, this, &QuickTogglesService::systemStateChanged);
    connect(&m_actions, &platform::SystemActions::volumesChanged, this, &QuickTogglesService::systemStateChanged);
    connect(&m_actions, &platform::SystemActions::fileManagerSettingsChanged, this,
            &QuickTogglesService::systemStateChanged);
}

QuickTogglesService& QuickTogglesService::shared() {
    if (g_shared)
        return *g_shared;
    static QuickTogglesService* made = [] {
        platform::Platform& platform = platform::Platform::shared();
        return new QuickTogglesService(platform.userDefaults(), platform.systemActions(), platform.appearance(),
                                       platform.clock(), platform.dialogs(), [] {
                                           switch (Permissions::shared().automationStatus(
                                               Permissions::AutomationTarget::finder)) {
                                           case Permissions::AutomationStatus::granted:
                                               return FileManagerAccess::granted;
                                           case Permissions::AutomationStatus::denied:
                                               return FileManagerAccess::denied;
                                           default:
                                               return FileManagerAccess::undetermined;
                                           }
                                       });
    }();
    return *made;
}

void QuickTogglesService::setShared(QuickTogglesService* service) { g_shared = service; }

bool QuickTogglesService::isInstalled() const { return isAvailable(AppFeature::quickToggles, m_defaults); }

std::optional<QuickTogglesService::RunState> QuickTogglesService::state(QuickToggleAction action) const {
    const auto found = m_states.constFind(action);
    return found == m_states.constEnd() ? std::nullopt : std::optional<RunState>(*found);
}

bool QuickTogglesService::canPerform(QuickToggleAction action) const {
    switch (action) {
    case QuickToggleAction::darkMode:
        return m_appearance.canRequestColorScheme();
    case QuickToggleAction::hiddenFiles:
    case QuickToggleAction::desktopIcons:
        return fileManagerSetting(action).has_value();
    case QuickToggleAction::displayOff:
        return m_actions.canTurnDisplaysOff();
    case QuickToggleAction::keyboardLight:
    case QuickToggleAction::micMute:
        // Their switches belong to other areas, which lend them to the panel.
        return false;
    default:
        return true;
    }
}

std::optional<bool> QuickTogglesService::systemAppearanceIsDark() const {
    return m_appearance.colorScheme() == platform::ColorScheme::dark;
}

std::optional<bool> QuickTogglesService::fileManagerSetting(QuickToggleAction action) const {
    return m_actions.fileManagerSetting(settingOf(action));
}

bool QuickTogglesService::fileManagerShows(QuickToggleAction action, std::optional<bool> setting) {
    // Hidden files stay hidden and desktop icons show unless the desktop says otherwise.
    return setting.value_or(action != QuickToggleAction::hiddenFiles);
}

bool QuickTogglesService::hiddenFilesShown() const {
    return fileManagerShows(QuickToggleAction::hiddenFiles, fileManagerSetting(QuickToggleAction::hiddenFiles));
}

bool QuickTogglesService::desktopIconsShown() const {
    return fileManagerShows(QuickToggleAction::desktopIcons, fileManagerSetting(QuickToggleAction::desktopIcons));
}

QList<platform::MountedVolume> QuickTogglesService::ejectableVolumes() const {
    QSet<QString> excluded;
    for (const QString& entry : m_defaults.stringArrayValue(DefaultsKey::diskEjectExcludedVolumes).value_or(QStringList()))
        excluded.insert(entry.toLower());
    QList<platform::MountedVolume> volumes;
    for (const platform::MountedVolume& v : m_actions.mountedVolumes()) {
        if (QuickTogglesSupport::shouldOfferEject(v.isInternal, v.isRemovable, v.isEjectable, v.isLocal,
                                                  v.isRootFileSystem, v.name, v.uuid, v.mountPath, excluded))
            volumes << v;
    }
    return volumes;
}

int QuickTogglesService::ejectableVolumeCount() const { return int(ejectableVolumes().size()); }

void QuickTogglesService::setState(QuickToggleAction action, std::optional<RunState> state) {
    if (this->state(action) == state)
        return;
    if (state)
        m_states.insert(action, *state);
    else
        m_states.remove(action);
    Q_EMIT statesChanged();
}

void QuickTogglesService::finishRun(QuickToggleAction action, std::optional<RunState> state) {
    setState(action, state);
    if (!state)
        return;
    QPointer<QuickTogglesService> self(this);
    m_clock.schedule(failureDisplaySeconds, [self, action, state] {
        if (self && self->state(action) == state)
            self->setState(action, std::nullopt);
    });
}

bool QuickTogglesService::begin(QuickToggleAction action) {
    if (!isInstalled() || state(action) == RunState::running)
        return false;
    setState(action, RunState::running);
    return true;
}

void QuickTogglesService::toggleDarkMode() {
    if (!begin(QuickToggleAction::darkMode))
        return;
    const bool dark = systemAppearanceIsDark().value_or(false);
    if (m_appearance.requestColorScheme(dark ? platform::ColorScheme::light : platform::ColorScheme::dark)) {
        setState(QuickToggleAction::darkMode, std::nullopt);
        return;
    }
    qCInfo(lcQuickToggles) << "dark mode: the desktop's colour scheme cannot be switched";
    finishRun(QuickToggleAction::darkMode, RunState::failed);
}

void QuickTogglesService::toggleHiddenFiles() { toggleFileManagerSetting(QuickToggleAction::hiddenFiles); }

void QuickTogglesService::toggleDesktopIcons() { toggleFileManagerSetting(QuickToggleAction::desktopIcons); }

void QuickTogglesService::toggleFileManagerSetting(QuickToggleAction action) {
    if (!begin(action))
        return;
    const bool shown = fileManagerShows(action, fileManagerSetting(action));
    // The desktop's file managers follow their settings as they change: nothing to restart.
    const bool written = m_actions.setFileManagerSetting(settingOf(action), !shown).ok();
    finishRun(action, written ? std::nullopt : std::optional<RunState>(RunState::failed));
}

void QuickTogglesService::emptyTrash() {
    if (!isInstalled() || state(QuickToggleAction::emptyTrash) == RunState::running)
        return;
    const QuickToggleFeatureStrings& texts = FeatureStrings::quickToggles(L10n::shared().language());
    QPointer<QuickTogglesService> self(this);
    const bool confirmed = m_dialogs.confirm(
        {texts.emptyTrashConfirmTitle, texts.emptyTrashConfirmMessage, texts.emptyTrashConfirmButton});
    if (confirmed && self)
        runEmptyTrash();
}

void QuickTogglesService::runEmptyTrash() {
    if (!begin(QuickToggleAction::emptyTrash))
        return;
    if (m_fileManagerAccess && m_fileManagerAccess() == FileManagerAccess::denied) {
        setState(QuickToggleAction::emptyTrash, RunState::needsPermission);
        return;
    }
    QPointer<QuickTogglesService> self(this);
    m_actions.emptyTrash([self](platform::Status<platform::SystemActions::Error> outcome) {
        if (!self)
            return;
        if (outcome.ok())
            self->setState(QuickToggleAction::emptyTrash, std::nullopt);
        else if (outcome.error() == platform::SystemActions::Error::refused)
            self->setState(QuickToggleAction::emptyTrash, RunState::needsPermission);
        else
            self->finishRun(QuickToggleAction::emptyTrash, RunState::failed);
    });
}

void QuickTogglesService::ejectAllDisks() {
    if (!begin(QuickToggleAction::ejectDisks))
        return;
    ejectNext(ejectableVolumes(), false);
}

void QuickTogglesService::ejectNext(QList<platform::MountedVolume> volumes, bool anyFailed) {
    if (volumes.isEmpty()) {
        finishRun(QuickToggleAction::ejectDisks, anyFailed ? std::optional<RunState>(RunState::failed) : std::nullopt);
        return;
    }
    const platform::MountedVolume volume = volumes.takeFirst();
    QPointer<QuickTogglesService> self(this);
    m_actions.eject(volume, [self, volumes, anyFailed, path = volume.mountPath](auto outcome) {
        if (!outcome.ok())
            qCInfo(lcQuickToggles).noquote() << "eject all: could not eject" << path;
        if (self)
            self->ejectNext(volumes, anyFailed || !outcome.ok());
    });
}

void QuickTogglesService::lockScreen() {
    if (!isInstalled())
        return;
    QPointer<QuickTogglesService> self(this);
    m_actions.lockScreen([self](auto outcome) {
        if (outcome.ok() || !self)
            return;
        qCInfo(lcQuickToggles) << "lock screen: nothing locks this desktop's screen; starting the screen saver";
        self->m_actions.startScreenSaver([](auto) {});
    });
}

void QuickTogglesService::startScreenSaver() {
    if (!isInstalled())
        return;
    m_actions.startScreenSaver([](auto outcome) {
        if (!outcome.ok())
            qCInfo(lcQuickToggles) << "screen saver: this desktop could not start it";
    });
}

void QuickTogglesService::turnDisplayOff() {
    if (!begin(QuickToggleAction::displayOff))
        return;
    QPointer<QuickTogglesService> self(this);
    m_actions.turnDisplaysOff([self](auto outcome) {
        if (self)
            self->finishRun(QuickToggleAction::displayOff,
                            outcome.ok() ? std::nullopt : std::optional<RunState>(RunState::failed));
    });
}

void QuickTogglesService::refreshPermissionStates() {
    if (state(QuickToggleAction::emptyTrash) != RunState::needsPermission || !m_fileManagerAccess)
        return;
    if (m_fileManagerAccess() == FileManagerAccess::granted)
        setState(QuickToggleAction::emptyTrash, std::nullopt);
}
