#include "core/settings/Defaults.h"

#include "core/features/AppFeature.h"

using platform::UserDefaults;

namespace Defaults {

namespace {

// Shortcuts are compared in their stored form ("control+option+command:21"); a tool's default is
// the one the key table registers.
struct CaptureTool {
    AppFeature feature;
    const QString& enabledKey;
    const QString& shortcutKey;

    QString defaultShortcut() const { return registeredDefaults().value(shortcutKey).toString(); }
    QString featureKey() const { return DefaultsKey::featureAvailable(feature); }
    bool isOn(const UserDefaults& defaults) const { return defaults.boolValue(enabledKey); }
    std::optional<QString> shortcut(const UserDefaults& defaults) const { return defaults.stringValue(shortcutKey); }
    QString shortcutOrDefault(const UserDefaults& defaults) const {
        return shortcut(defaults).value_or(defaultShortcut());
    }
};

const CaptureTool& screenshotTool() {
    static const CaptureTool tool{AppFeature::screenshot, DefaultsKey::screenshotShortcutEnabled,
                                  DefaultsKey::screenshotShortcut};
    return tool;
}

// The tools that can hand their shortcut to the screenshot tool or take it over, in the order
// they are tried.
const std::array<CaptureTool, 3>& candidateTools() {
    static const std::array<CaptureTool, 3> tools{{
        {AppFeature::screenRecorder, DefaultsKey::recorderShortcutEnabled, DefaultsKey::recorderShortcut},
        {AppFeature::screenOCR, DefaultsKey::screenOCRShortcutEnabled, DefaultsKey::screenOCRShortcut},
        {AppFeature::colorPicker, DefaultsKey::colorPickerShortcutEnabled, DefaultsKey::colorPickerShortcut},
    }};
    return tools;
}

} // namespace

// The switcher's window shortcut was control-option-command and the key left of 1 (code 50).
void migrateLegacySwitcherWindowShortcut(UserDefaults& defaults) {
    static const QString legacyDefault = QStringLiteral("control+option+command:50");
    if (defaults.stringValue(DefaultsKey::switcherWindowShortcut) == legacyDefault)
        defaults.setValue(DefaultsKey::switcherWindowShortcut,
                          registeredDefaults().value(DefaultsKey::switcherWindowShortcut).toString());
}

// The screenshot shortcut replaced a single screen-capture shortcut: a user who had switched on
// the shortcut of another capture tool gets it on the screenshot tool.
void migrateUnifiedScreenCaptureShortcut(UserDefaults& defaults) {
    if (defaults.boolValue(DefaultsKey::unifiedScreenCaptureShortcutMigrated))
        return;
    const CaptureTool& screenshot = screenshotTool();
    if (!screenshot.isOn(defaults)) {
        for (const CaptureTool& tool : candidateTools()) {
            if (tool.isOn(defaults)) {
                defaults.applyChanges(
                    {{screenshot.enabledKey, true}, {screenshot.shortcutKey, tool.shortcutOrDefault(defaults)}});
                break;
            }
        }
    }
    defaults.setValue(DefaultsKey::unifiedScreenCaptureShortcutMigrated, true);
}

// A screenshot shortcut that duplicates another capture tool's switched-on shortcut is switched off.
void migrateRestoredScreenCaptureShortcuts(UserDefaults& defaults) {
    if (defaults.boolValue(DefaultsKey::restoredScreenCaptureShortcutsMigrated))
        return;
    const CaptureTool& screenshot = screenshotTool();
    const std::optional<QString> text = screenshot.shortcut(defaults);
    if (screenshot.isOn(defaults) && text) {
        const auto& tools = candidateTools();
        const bool duplicated = std::any_of(tools.begin(), tools.end(), [&](const CaptureTool& tool) {
            return tool.isOn(defaults) && tool.shortcut(defaults) == *text;
        });
        if (duplicated)
            defaults.setValue(screenshot.enabledKey, false);
    }
    defaults.setValue(DefaultsKey::restoredScreenCaptureShortcutsMigrated, true);
}

// A switched-on screenshot shortcut whose feature is not installed moves to the first installed
// capture tool whose own shortcut is off and untouched.
void migrateOrphanedCaptureShortcut(UserDefaults& defaults) {
    if (defaults.boolValue(DefaultsKey::orphanedCaptureShortcutMigrated))
        return;
    const CaptureTool& screenshot = screenshotTool();
    if (screenshot.isOn(defaults) && !defaults.boolValue(screenshot.featureKey())) {
        const QString text = screenshot.shortcutOrDefault(defaults);
        for (const CaptureTool& tool : candidateTools()) {
            if (!defaults.boolValue(tool.featureKey()) || tool.isOn(defaults))
                continue;
            if (tool.shortcutOrDefault(defaults) != tool.defaultShortcut())
                continue;
            defaults.applyChanges(
                {{tool.enabledKey, true}, {tool.shortcutKey, text}, {screenshot.enabledKey, false}});
            break;
        }
    }
    defaults.setValue(DefaultsKey::orphanedCaptureShortcutMigrated, true);
}

} // namespace Defaults
