#pragma once

#include "platform/ui/Menu.h"

#include <QtCore/QString>
#include <functional>
#include <map>
#include <vector>

// The named steps of the application's start-up, in the order the shell runs them. The shell's own
// work sits between them: the crash guard after becomeNotificationDelegate, the bundle migration
// after setAccessibilityTimeout, the status item after resetCollapsedPanelSections and the popover
// after provideShelfStatusItemFrame.
enum class LaunchStep {
    setActivationPolicy,
    applyAppearance,
    observeKeyboardLayout,
    becomeNotificationDelegate, // only when the application has a bundle identifier
    setAccessibilityTimeout,
    prepareFirstRunAvailability,
    repairLoginItem,
    restoreDisplaysLeftOff,
    installMainMenu,
    installHorizontalWheelScrolling,
    resetCollapsedPanelSections,
    provideShelfStatusItemFrame,
    postKeepAwakeEndNotices,
    recoverSystemShortcuts,
    bindKeepAwakeHotKey,
    recoverKeepAwake,
    recoverFanControl,
    startFeatures,
    probeBatteryCapacity,
    startAutomaticUpdateChecks,
    observeActivation,
    subscribePermissionsAndLanguage,
};

// One turn after start-up: onboarding for a new user, else the update introductions. The shell
// recovers its status item after an update between considerBrightnessPrompt and runIntroductionChain.
enum class IntroductionStep {
    showOnboarding,
    considerBrightnessPrompt,
    runIntroductionChain,
};

// The steps of the shutdown, in the order the shell runs them. The shell clears the crash guard
// after stopIsland and saves the settings after the last step.
enum class ShutdownStep {
    restoreBorrowedInputSource,
    stopIsland,
    restoreDisplays,
    stopExtraBrightness,
    stopNetworkMonitoring,
    stopLinkCleaner,
    stopFocusFollowsMouse,
    stopWindowMaximizer,
    suspendWindowLayout,
    suspendKeyboardDebounce,
    suspendMouseClickDebounce,
    suspendTextSnippets,
    suspendSuperKey,
    suspendSwitcher,
    suspendMouseButtonShortcuts,
    suspendMiddleClick,
    suspendScrollInverter,
    suspendSmoothScroll,
    stopMouseAcceleration,
    suspendMouseNavigation,
    stopDockPreview,
    stopSoundOutputSwitcher,
    stopPreciseVolume,
    stopMixer,
    restoreFanControl,
    stopAudioInput,
    suspendScratchpad,
    restoreSystemShortcuts,
    flushClipboardHistory,
    endKeepAwake,
};

// Where features put items into the status item's context menu: `leading` before "Settings…"
// (followed by a separator when anything is there), `tools` after "About Quorvelle".
enum class StatusMenuSection {
    leading,
    tools,
};

// What features and the shell ask of each other's windows and of the status item; whoever owns the
// window or the item provides the action, and the asker names only the action.
enum class ShellAction {
    openSettingsWindow,
    showAbout,
    // The feedback window with a bug report or a feature request chosen.
    reportBug,
    requestFeature,
    // The first-run introduction and this release's highlights, as a review.
    reviewIntroduction,
    reviewHighlights,
    // Brings the status item's icon back.
    reshowStatusItem,
    // Closes the status item's popover at once (animated, the island not kept).
    closePopover,
};

// Where features join the application's life: the work they do at the named start-up, introduction
// and shutdown steps, the windows they open for the shell, and the borrowed input source a quit waits
// for. The shell runs the steps in their fixed order; a step nobody registered for does nothing.
class AppLifecycle {
public:
    using Work = std::function<void()>;
    using IntroductionWork = std::function<void(const QString& previousVersion)>;

    // The command bar's borrowed keyboard input source, which a quit waits for.
    struct InputSourceLoan {
        std::function<bool()> isBorrowed;
        Work restore;
    };

    // Several registrations of one step run in the order they were made.
    void at(LaunchStep step, Work work) { m_launch[step].push_back(std::move(work)); }
    void at(IntroductionStep step, IntroductionWork work) { m_introduction[step].push_back(std::move(work)); }
    void at(ShutdownStep step, Work work) { m_shutdown[step].push_back(std::move(work)); }
    // A migration that answers true has handed the start-up to another process: nothing after it starts.
    void atBundleMigration(std::function<bool()> migrate) { m_bundleMigrations.push_back(std::move(migrate)); }
    // The last provider of an action wins.
    void provide(ShellAction action, Work work) { m_actions[action] = std::move(work); }
    void setInputSourceLoan(InputSourceLoan loan) { m_inputSourceLoan = std::move(loan); }
    // Items for the context menu, built anew for each showing; contributions of one section
    // follow each other in the order they were made.
    void contribute(StatusMenuSection section, std::function<platform::Menu()> items) {
        m_menuContributions[section].push_back(std::move(items));
    }
    // A feature that takes the status item's right click for itself while `wanted` says so: the
    // item then has no context menu and its right click runs `handle`.
    struct StatusRightClick {
        std::function<bool()> wanted;
        Work handle;
    };
    void takeStatusRightClick(StatusRightClick taker) { m_rightClickTakers.push_back(std::move(taker)); }

    void run(LaunchStep step) const;
    void run(IntroductionStep step, const QString& previousVersion) const;
    void run(ShutdownStep step) const;
    // True when a migration stopped the start-up.
    bool runBundleMigrations() const;

    platform::Menu menuItems(StatusMenuSection section) const;
    // Whether a feature wants the right click now; the shell then shows no context menu.
    bool statusRightClickTaken() const;
    // Gives a right click to the first feature that wants it; false when none does.
    bool handleStatusRightClick() const;

    bool provides(ShellAction action) const;
    void perform(ShellAction action) const;

    bool isInputSourceBorrowed() const { return m_inputSourceLoan.isBorrowed && m_inputSourceLoan.isBorrowed(); }
    void restoreInputSource() const;

    // True from the first shutdown step on; windows closing then record nothing.
    bool isTerminating() const { return m_isTerminating; }
    void setTerminating() { m_isTerminating = true; }

private:
    std::map<LaunchStep, std::vector<Work>> m_launch;
    std::map<IntroductionStep, std::vector<IntroductionWork>> m_introduction;
    std::map<ShutdownStep, std::vector<Work>> m_shutdown;
    std::vector<std::function<bool()>> m_bundleMigrations;
    std::map<ShellAction, Work> m_actions;
    std::map<StatusMenuSection, std::vector<std::function<platform::Menu()>>> m_menuContributions;
    std::vector<StatusRightClick> m_rightClickTakers;
    InputSourceLoan m_inputSourceLoan;
    bool m_isTerminating = false;
};
