#include "quicktools/QuickToggleRowSupport.h"

#include "core/localization/FeatureStrings.h"
#include "core/localization/Strings.h"

namespace QuickToggleRowSupport {

using RunState = QuickTogglesService::RunState;

QString caption(std::optional<RunState> state, const QString& idle, AppLanguage language) {
    if (state == RunState::failed)
        return FeatureStrings::quickToggles(language).actionFailed;
    if (state == RunState::needsPermission) {
        const Strings& s = Strings::forLanguage(language);
        return s.permissionRequired + QStringLiteral(": ") + FeatureStrings::hub(language).permAutomationFinder;
    }
    return idle;
}

PanelRowContent row(QuickToggleAction action, const States& states, AppLanguage language) {
    const Strings& s = Strings::forLanguage(language);
    const QuickToggleFeatureStrings& t = FeatureStrings::quickToggles(language);
    const auto found = states.runStates.constFind(action);
    const std::optional<RunState> state =
        found == states.runStates.constEnd() ? std::nullopt : std::optional<RunState>(*found);
    PanelRowContent r;
    r.id = rawValue(action);
    using A = QuickToggleAction;
    switch (action) {
    case A::darkMode:
        r.title = states.viewIsDark ? t.darkModeToLight : t.darkModeToDark;
        r.caption = caption(state, t.darkModeCaption, language);
        r.symbol = states.viewIsDark ? QStringLiteral("sun.max.fill") : QStringLiteral("moon.fill");
        break;
    case A::keyboardLight: {
        const auto& b = FeatureStrings::brightness(language);
        r.title = b.keyboardLight;
        r.caption = b.keyboardLightCaption;
        r.symbol = QStringLiteral("keyboard");
        r.isToggle = true;
        r.isOn = states.keyboardLightEnabled.value_or(false);
        break;
    }
    case A::micMute:
        r.title = states.microphoneMuted ? s.micUnmuteName : s.micMuteName;
        r.caption = s.micMuteCaption;
        r.symbol = states.microphoneMuted ? QStringLiteral("mic.slash.fill") : QStringLiteral("mic");
        r.shortcutHint = states.microphoneShortcutHint;
        break;
    case A::emptyTrash:
        r.title = t.emptyTrashTitle;
        r.caption = caption(state, t.emptyTrashCaption, language);
        r.symbol = QStringLiteral("trash");
        if (state == RunState::needsPermission) {
            r.needsAttention = true;
            r.permissionTitle = s.permissionOpenSettings;
            r.permissionAction = openAutomationSettings;
        }
        break;
    case A::ejectDisks:
        r.title = t.ejectTitle;
        if (state == RunState::running)
            r.caption = s.diskEjecting;
        else if (state == RunState::failed)
            r.caption = s.diskEjectFailed;
        else
            r.caption = states.ejectableVolumes < 1 ? s.diskNoExternal : t.ejectCaption;
        r.symbol = QStringLiteral("eject.fill");
        break;
    case A::hiddenFiles:
        r.title = states.hiddenFilesShown ? t.hiddenFilesHide : t.hiddenFilesShow;
        r.caption = caption(state, t.finderRestartCaption, language);
        r.symbol = states.hiddenFilesShown ? QStringLiteral("eye.slash") : QStringLiteral("eye");
        break;
    case A::desktopIcons:
        r.title = states.desktopIconsShown ? t.desktopIconsHide : t.desktopIconsShow;
        r.caption = caption(state, t.finderRestartCaption, language);
        r.symbol = QStringLiteral("desktopcomputer");
        break;
    case A::lockScreen:
        r.title = t.lockScreenTitle;
        r.caption = t.lockScreenCaption;
        r.symbol = QStringLiteral("lock.fill");
        break;
    case A::displayOff:
        r.title = t.displayOffTitle;
        r.caption = caption(state, t.displayOffCaption, language);
        r.symbol = QStringLiteral("display");
        break;
    case A::screenSaver:
        r.title = t.screenSaverTitle;
        r.caption = t.screenSaverCaption;
        r.symbol = QStringLiteral("sparkles.tv");
        break;
    }
    return r;
}

} // namespace QuickToggleRowSupport
