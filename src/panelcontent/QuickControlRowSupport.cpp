#include "panelcontent/QuickControlRowSupport.h"

#include "core/localization/FeatureStrings.h"
#include "core/localization/Strings.h"
#include "core/localization/TextFormat.h"
#include "core/settings/Defaults.h"
#include "core/settings/DefaultsKey.h"
#include "input/SuperKeySource.h"
#include "platform/settings/UserDefaults.h"
#include "shortcuts/GlobalShortcut.h"
#include "shortcuts/GlobalShortcutModifiers.h"

namespace QuickControlRowSupport {

namespace {
using I = ControlPanelItem;

struct Texts {
    QString title;
    QString caption;
};

Texts texts(ControlPanelItem item, const platform::UserDefaults& defaults, AppLanguage language) {
    const Strings& s = Strings::forLanguage(language);
    switch (item) {
    case I::mouseScroll:
        return {s.invertMouseScroll, s.invertMouseScrollCaption};
    case I::focusFollowsMouse:
        return {s.focusFollowsMouseName, s.focusFollowsMouseCaption};
    case I::mouseAcceleration:
        return {s.mouseAccelerationName, s.mouseAccelerationCaption};
    case I::mouseNavigation:
        return {s.mouseNavigationEnable, s.mouseNavigationCaption};
    case I::switcher:
        return {s.switcherSection, s.switcherEnableCaption};
    case I::cutPaste:
        return {s.cutPasteName, s.cutPasteEnableCaption};
    case I::autoQuit:
        return {s.autoQuitName, s.autoQuitEnableCaption};
    case I::shelf:
        return {s.shelfName, s.shelfEnableCaption};
    case I::windowMaximize:
        return {s.windowMaximizeName, s.windowMaximizeCaption};
    case I::dockPreview:
        return {s.dockPreviewName, s.dockPreviewEnableCaption};
    case I::keyDebounce:
        return {s.keyDebounceName, s.keyDebounceCaption};
    case I::dockClick:
        return {s.dockClickMinimize, s.dockClickMinimizeCaption};
    case I::dockClickHide:
        return {s.dockClickHide, s.dockClickHideCaption};
    case I::dockClickCycle:
        return {s.dockClickCycleWindows, s.dockClickCycleWindowsCaption};
    case I::middleClick:
        return {s.middleClickEnable, s.middleClickEnableCaption};
    case I::textSnippets: {
        const auto& t = FeatureStrings::snippets(language);
        return {t.pageTitle, t.enableCaption};
    }
    case I::radialMenu: {
        const auto& t = FeatureStrings::radialMenu(language);
        return {t.pageTitle, t.panelCaption};
    }
    case I::mouseButtonShortcuts: {
        const auto& t = FeatureStrings::mouseButtons(language);
        return {t.pageTitle, t.panelCaption};
    }
    case I::superKey: {
        const auto& t = FeatureStrings::superKey(language);
        const SuperKeySource source =
            SuperKeySourceSupport::sanitized(defaults.stringValue(DefaultsKey::superKeySource));
        const GlobalShortcutModifiers modifiers =
            GlobalShortcutModifiers::fromStorageValue(defaults.stringValue(DefaultsKey::superKeyModifiers).value_or(QString()))
                .value_or(GlobalShortcutModifiers());
        return {t.pageTitle, TextFormat::fill(t.panelCaptionFormat,
                                              {t.sourceLabel(SuperKeySourceSupport::symbol(source)),
                                               modifiers.keyCaps().join(u'+')})};
    }
    case I::mouseClickDebounce: {
        const auto& t = FeatureStrings::mouseClickDebounce(language);
        return {t.title, t.caption};
    }
    case I::notch: {
        const auto& t = FeatureStrings::notch(language);
        return {t.title, t.description};
    }
    }
    return {};
}

QString notice(const Strings& s, const QString& permission) {
    return s.permissionRequired + QStringLiteral(": ") + permission;
}

// The rows that follow the standard accessibility pattern.
bool isAccessibilityRow(ControlPanelItem item) {
    switch (item) {
    case I::mouseScroll:
    case I::focusFollowsMouse:
    case I::mouseNavigation:
    case I::cutPaste:
    case I::autoQuit:
    case I::windowMaximize:
    case I::keyDebounce:
    case I::dockClick:
    case I::dockClickHide:
    case I::dockClickCycle:
    case I::textSnippets:
    case I::mouseButtonShortcuts:
    case I::superKey:
    case I::mouseClickDebounce:
        return true;
    default:
        return false;
    }
}

// The switcher asks for screen recording unless it runs in its simple mode.
bool switcherNeedsScreenRecording(const platform::UserDefaults& defaults) {
    return !defaults.boolValue(DefaultsKey::switcherSimpleMode);
}

QString openSettings(SettingsPage page) { return openSettingsPrefix + rawValue(page); }
} // namespace

bool isOn(ControlPanelItem item, const platform::UserDefaults& defaults) {
    for (const QString& key : facts(item).switchKeys) {
        if (defaults.boolValue(key))
            return true;
    }
    return false;
}

bool isActive(ControlPanelItem item, const platform::UserDefaults& defaults) {
    if (item == I::mouseButtonShortcuts && defaults.boolValue(DefaultsKey::mouseSpacesGestureEnabled))
        return true;
    return isOn(item, defaults);
}

PanelRowContent row(ControlPanelItem item, const platform::UserDefaults& defaults, const States& states,
                    AppLanguage language) {
    const Strings& s = Strings::forLanguage(language);
    const ControlRowFacts f = facts(item);
    const Texts t = texts(item, defaults, language);
    const bool on = isActive(item, defaults);
    const bool ax = states.accessibility;
    const bool sr = states.screenRecording;
    const QString axNotice = notice(s, s.permissionAccessibility);
    const QString srNotice = notice(s, s.permissionScreenRecording);

    PanelRowContent r;
    r.id = rawValue(item);
    r.title = t.title;
    r.caption = t.caption;
    r.symbol = item == I::superKey ? SuperKeySourceSupport::systemImage(SuperKeySourceSupport::sanitized(
                                         defaults.stringValue(DefaultsKey::superKeySource)))
                                   : f.symbol;
    r.isToggle = true;
    r.isOn = isOn(item, defaults);
    if (isAccessibilityRow(item)) {
        r.permissionTitle = s.permissionRequest;
        if (on && !ax) {
            r.caption = axNotice;
            r.needsAttention = true;
            r.permissionAction = accessibilityAction;
        }
    }
    switch (item) {
    case I::keyDebounce:
        if (on && ax)
            r.caption = s.keyDebounceGlobalWindow + QStringLiteral(": ") + debounceWindowText(defaults);
        break;
    case I::switcher: {
        const bool needsSR = switcherNeedsScreenRecording(defaults);
        r.permissionTitle = s.permissionRequest;
        if (on && !ax) {
            r.caption = axNotice;
            r.permissionAction = accessibilityAction;
        } else if (on && needsSR && !sr) {
            r.caption = srNotice;
            r.permissionAction = screenRecordingAction;
        }
        r.needsAttention = on && (!ax || (needsSR && !sr));
        break;
    }
    case I::dockPreview:
        r.permissionTitle = s.permissionRequest;
        if (on && !ax) {
            r.caption = axNotice;
            r.permissionAction = accessibilityAction;
        } else if (on && !sr) {
            r.caption = srNotice;
            r.permissionAction = screenRecordingAction;
        } else if (on && states.dockPreviewBlocked == PanelContentSources::DockPreviewBlock::dockUnavailable) {
            r.caption = s.dockPreviewDockUnavailable;
        }
        r.needsAttention = on && (!ax || !sr || states.dockPreviewBlocked.has_value());
        break;
    case I::middleClick:
        r.permissionTitle = s.permissionRequest;
        if (on && !ax) {
            r.caption = axNotice;
            r.permissionAction = accessibilityAction;
        } else if (on && states.middleClickDragConflict) {
            // A conflict with the desktop's own gesture: marked, but nothing to grant.
            r.caption = s.middleClickDragConflict;
        }
        r.needsAttention = on && (!ax || states.middleClickDragConflict);
        break;
    case I::radialMenu:
        r.permissionTitle = s.permissionRequest;
        if (on && states.radialMenuNeedsAccessibility && !ax) {
            r.caption = axNotice;
            r.needsAttention = true;
            r.permissionAction = accessibilityAction;
        }
        if (on) {
            r.accessoryTitle = FeatureStrings::radialMenu(language).manageButton;
            r.accessoryAction = openSettings(SettingsPage::radialMenu);
        }
        break;
    case I::mouseButtonShortcuts:
        if (on) {
            r.accessoryTitle = FeatureStrings::mouseButtons(language).manageButton;
            r.accessoryAction = openSettings(SettingsPage::mouse);
        }
        break;
    case I::superKey:
        if (on) {
            r.accessoryTitle = FeatureStrings::superKey(language).manageButton;
            r.accessoryAction = openSettings(SettingsPage::superKey);
        }
        break;
    case I::textSnippets:
        if (on) {
            r.accessoryTitle = FeatureStrings::snippets(language).manageButton;
            r.accessoryAction = openSettings(SettingsPage::textSnippets);
        }
        break;
    case I::shelf:
        if (on && states.shelfItems >= 1 && states.canOpenShelf) {
            r.accessoryTitle = s.shelfMenuItem + QStringLiteral(" (") + QString::number(states.shelfItems) +
                               QLatin1Char(')');
            r.accessoryAction = openShelf;
        }
        break;
    case I::notch:
        r.accessoryTitle = s.menuSettings;
        r.accessoryAction = openSettings(SettingsPage::notch);
        break;
    default:
        break;
    }
    return r;
}

QVariantMap switchWrites(ControlPanelItem item, bool on) {
    QVariantMap writes;
    if (on && item == I::dockClick)
        writes.insert(DefaultsKey::dockClickHide, false);
    if (on && item == I::dockClickHide)
        writes.insert(DefaultsKey::dockClickMinimize, false);
    for (const QString& key : facts(item).switchKeys)
        writes.insert(key, on);
    return writes;
}

QString permissionAfterSwitching(ControlPanelItem item, bool on, const platform::UserDefaults& defaults,
                                 const States& states) {
    if (!on)
        return {};
    switch (item) {
    case I::switcher:
        if (!states.accessibility)
            return accessibilityAction;
        return switcherNeedsScreenRecording(defaults) && !states.screenRecording ? screenRecordingAction : QString();
    case I::dockPreview:
        if (!states.accessibility)
            return accessibilityAction;
        return states.screenRecording ? QString() : screenRecordingAction;
    case I::middleClick:
        return states.accessibility ? QString() : accessibilityAction;
    case I::radialMenu:
        return states.radialMenuNeedsAccessibility && !states.accessibility ? accessibilityAction : QString();
    default:
        return isAccessibilityRow(item) && !states.accessibility ? accessibilityAction : QString();
    }
}

bool showsIconRowOption(const platform::UserDefaults& defaults, bool editing) {
    return !editing && defaults.boolValue(DefaultsKey::switcherEnabled);
}

QString iconRowTitle(const platform::UserDefaults& defaults, AppLanguage language) {
    const std::optional<GlobalShortcut> stored =
        GlobalShortcut::fromStorageValue(defaults.stringValue(DefaultsKey::switcherShortcut).value_or(QString()));
    const GlobalShortcut shortcut = stored.value_or(GlobalShortcut::switcherDefault);
    return TextFormat::fill(Strings::forLanguage(language).switcherIconRowMode, {shortcut.displayString()});
}

bool showsDebounceStepper(const platform::UserDefaults& defaults, bool editing) {
    return !editing && defaults.boolValue(DefaultsKey::keyboardDebounceEnabled);
}

qint64 debounceWindow(const platform::UserDefaults& defaults) {
    return Defaults::sanitizedKeyboardDebounceWindow(defaults.integerValue(DefaultsKey::keyboardDebounceWindowMs));
}

QString debounceWindowText(const platform::UserDefaults& defaults) {
    return QString::number(debounceWindow(defaults)) + QStringLiteral(" ms");
}

} // namespace QuickControlRowSupport
