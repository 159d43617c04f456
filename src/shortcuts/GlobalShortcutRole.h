#pragma once

#include "core/features/AppFeature.h"
#include "core/localization/AppLanguage.h"
#include "shortcuts/GlobalShortcut.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <array>
#include <functional>
#include <optional>

namespace platform {
class UserDefaults;
}

// The application-wide shortcuts of the Shortcuts settings page: for each, the setting that stores
// it, its default, the switches that must be on for it to be live, the feature that governs it and
// the desktop shortcuts it may replace. Also answers which other role already uses a shortcut.
// Nothing is cached: every answer reads the settings as they are.
class GlobalShortcutRole {
public:
    enum Case {
        keepAwake,
        shelf,
        switcher,
        switcherWindow,
        clipboard,
        soundOutputSwitcher,
        pastePlain,
        finderRename,
        colorPicker,
        screenOCR,
        micMute,
        quickLauncher,
        screenshot,
        screenshotFullScreen,
        screenshotLastCapture,
        recentCaptures,
        screenshotClipboard,
        cameraPreview,
        radialMenu,
        scratchpad,
        snippetLibrary,
        commandBar,
        screenRecorder,
        displayBrightnessDecrease,
        displayBrightnessIncrease,
        keyboardBrightnessDecrease,
        keyboardBrightnessIncrease,
        pointerNextDisplay,
    };
    static constexpr int caseCount = 28;

    constexpr GlobalShortcutRole(Case c) : m_case(c) {}
    constexpr Case value() const { return m_case; }
    friend constexpr bool operator==(GlobalShortcutRole, GlobalShortcutRole) = default;

    // Every role, in catalogue order.
    static const std::array<GlobalShortcutRole, caseCount>& allCases();

    // The settings key of the shortcut; also the role's identity.
    QString storageKey() const;
    QString id() const { return storageKey(); }
    GlobalShortcut defaultShortcut() const;
    // The role's name in the settings: a field of `strings`, or of a feature's catalog in the
    // current interface language.
    QString title(AppLanguage language) const;
    // The stored shortcut when it reads (a modifier required), else the default.
    GlobalShortcut savedShortcut(const platform::UserDefaults& defaults) const;
    QStringList requiredEnableKeys() const;
    AppFeature feature() const;
    // The feature group the role is listed under: mouse and keyboard for the keyboard-brightness
    // roles, else the group of its feature.
    FeatureGroup group() const;
    // Features of which at least one must be installed: the screenshot and recorder features for
    // the recent captures, the role's own feature otherwise.
    QList<AppFeature> availabilityFeatures() const;
    bool isAvailable(const std::function<bool(AppFeature)>& isAvailable) const;
    // Desktop shortcuts (by id) the role may equal without that being a conflict: the switcher's
    // own application and window switching.
    QSet<qint32> permittedSystemShortcutIDs() const;
    // Whether its settings row may offer to take an equal desktop shortcut over.
    bool supportsTakeOver() const;
    bool isKeyboardBrightness() const;

    using IsOn = std::function<bool(const QString& key)>;
    using IsAvailable = std::function<bool(AppFeature)>;
    // The tests the settings give: a switch's stored Bool, a feature's installed flag.
    static IsOn isOnIn(const platform::UserDefaults& defaults);
    static IsAvailable isAvailableIn(const platform::UserDefaults& defaults);
    // Whether every switch in requiredEnableKeys() is on (availability aside).
    bool isActive(const IsOn& isOn) const;

    static QList<GlobalShortcutRole> availableRoles(const IsAvailable& isAvailable);
    static QList<GlobalShortcutRole> activeRoles(const IsOn& isOn, const IsAvailable& isAvailable);
    // The first role (active ones, or every available one with includeInactive) other than
    // `excluding` whose saved shortcut equals `shortcut`.
    static std::optional<GlobalShortcutRole> conflict(const GlobalShortcut& shortcut,
                                                      std::optional<GlobalShortcutRole> excluding,
                                                      const platform::UserDefaults& defaults, const IsOn& isOn,
                                                      const IsAvailable& isAvailable, bool includeInactive = false);
    static std::optional<GlobalShortcutRole> conflict(const GlobalShortcut& shortcut,
                                                      std::optional<GlobalShortcutRole> excluding,
                                                      const platform::UserDefaults& defaults,
                                                      bool includeInactive = false);

    // The screenshot, recorder, text and colour features.
    static const QList<AppFeature>& captureFeatures();
    static const QList<GlobalShortcutRole>& captureDisplayOrder();
    // The roles of capture features, in display order (others last, in their order).
    static QList<GlobalShortcutRole> captureRoles(const QList<GlobalShortcutRole>& roles);
    // Every feature that owns a role, in catalogue order, then window layout: what a recording
    // silences and re-syncs afterwards.
    static QList<AppFeature> featuresToSilenceWhileRecording();

private:
    Case m_case;
};
