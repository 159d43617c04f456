#pragma once

#include "platform/ui/Menu.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <functional>
#include <memory>

namespace platform {
class Clock;
class Platform;
class StatusItem;
class UserDefaults;
} // namespace platform

class PopoverController;
class StatusItemRecovery;
class StatusItemController;

// The application's delegate for its whole run: brings the services up in a fixed order at launch,
// owns the status item controller, defers a quit while a borrowed input source is given back, and
// stops the services in a fixed order at quit.
//
// Each step that belongs to another feature is a hook. A hook left empty is a step whose feature is
// not part of this build (docs/pending-wiring.md lists them); tests fill every hook with recorders
// to check the order.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    struct LaunchSteps {
        std::function<void()> setAccessoryActivationPolicy;    // 1
        std::function<void()> applyAppearance;                 // 2
        std::function<void()> observeKeyboardLayout;           // 3
        std::function<void()> becomeNotificationDelegate;      // 4 (only with a bundle identifier)
        std::function<void()> setAccessibilityTimeout;         // 6
        std::function<bool()> runBundleMigration;              // 7: true stops the start-up here
        std::function<void()> prepareFirstRunAvailability;     // 8
        std::function<void()> repairLoginItem;                 // 9
        std::function<void()> restoreDisplaysLeftOff;          // 10
        std::function<void()> installMainMenu;                 // 11
        std::function<void()> installHorizontalWheelScrolling; // 12
        std::function<void()> resetCollapsedPanelSections;     // 13
        std::function<std::unique_ptr<StatusItemController>()> makeStatusController; // 14
        std::function<void()> provideShelfStatusItemFrame;     // 15
        std::function<std::unique_ptr<PopoverController>()> setUpPopover; // 16
        std::function<void()> postKeepAwakeEndNotices;         // 17
        std::function<void()> recoverSystemShortcuts;          // 18
        std::function<void()> bindKeepAwakeHotKey;             // 19
        std::function<void()> recoverKeepAwake;                // 20
        std::function<void()> recoverFanControl;               // 21
        std::function<void()> startFeatures;                   // 22
        std::function<void()> probeBatteryCapacity;            // 23
        std::function<void()> startAutomaticUpdateChecks;      // 24
        std::function<void()> observeActivation;               // 25
        std::function<void()> subscribePermissionsAndLanguage; // 26
        // The deferred introduction step (27).
        std::function<void()> showOnboarding;
        std::function<void()> considerBrightnessPrompt;
        std::function<void(const QString& previousVersion)> recoverStatusItemAfterUpdate;
        std::function<void()> runIntroductionChain;
    };

    struct TerminationSteps {
        std::function<void()> restoreBorrowedInputSource;  // 2
        std::function<void()> stopIsland;                  // 3
        std::function<void()> restoreDisplays;             // 5
        std::function<void()> stopExtraBrightness;         // 6
        std::function<void()> stopNetworkMonitoring;       // 7
        std::function<void()> stopLinkCleaner;             // 8
        std::function<void()> stopFocusFollowsMouse;       // 9
        std::function<void()> stopWindowMaximizer;         // 10
        std::function<void()> suspendWindowLayout;         // 11
        std::function<void()> suspendKeyboardDebounce;     // 12
        std::function<void()> suspendMouseClickDebounce;   // 13
        std::function<void()> suspendTextSnippets;         // 14
        std::function<void()> suspendSuperKey;             // 15
        std::function<void()> suspendSwitcher;             // 16
        std::function<void()> suspendMouseButtonShortcuts; // 17
        std::function<void()> suspendMiddleClick;          // 18
        std::function<void()> suspendScrollInverter;       // 19
        std::function<void()> suspendSmoothScroll;         // 20
        std::function<void()> stopMouseAcceleration;       // 21
        std::function<void()> suspendMouseNavigation;      // 22
        std::function<void()> stopDockPreview;             // 23
        std::function<void()> stopSoundOutputSwitcher;     // 24
        std::function<void()> stopPreciseVolume;           // 25
        std::function<void()> stopMixer;                   // 26
        std::function<void()> restoreFanControl;           // 27
        std::function<void()> stopAudioInput;              // 28
        std::function<void()> suspendScratchpad;           // 29
        std::function<void()> restoreSystemShortcuts;      // 30
        std::function<void()> flushClipboardHistory;       // 31
        std::function<void()> endKeepAwake;                // 32
    };

    // The command bar's borrowed keyboard input source, which a quit waits for.
    struct InputSourceLoan {
        std::function<bool()> isBorrowed;
        std::function<void()> restore;
    };

    // What a reopen request needs of the status item, the popover and the app windows.
    struct ReopenSteps {
        std::function<bool()> iconIsOnScreen;
        std::function<void()> recreateStatusItem;
        std::function<bool()> isPopoverShown;
        // Opens the popover even right after it closed.
        std::function<void()> openPopover;
        std::function<void()> openSettingsWindow;
    };

    // The app windows that menu items open.
    struct WindowSteps {
        std::function<void()> openSettingsWindow;
        std::function<void()> showAbout;
    };

    enum class TerminateReply { Now, Later };

    AppDelegate(platform::Platform& platform, platform::UserDefaults& defaults, platform::Clock& clock,
                QObject* parent = nullptr);
    ~AppDelegate() override;

    LaunchSteps& launchSteps() { return m_launch; }
    TerminationSteps& terminationSteps() { return m_termination; }
    InputSourceLoan& inputSourceLoan() { return m_inputSourceLoan; }
    ReopenSteps& reopenSteps() { return m_reopen; }
    WindowSteps& windowSteps() { return m_windowSteps; }
    // What ends the process's event loop; QCoreApplication::quit unless a test says otherwise.
    void setQuitHandler(std::function<void()> handler) { m_quit = std::move(handler); }

    void applicationDidFinishLaunching();
    TerminateReply applicationShouldTerminate();
    void applicationWillTerminate();
    // Another launch, or the desktop, asks the running application to show itself. Always true.
    bool applicationShouldHandleReopen(bool hasVisibleWindows);

    bool isTerminating() const { return m_isTerminating; }
    bool startupOfPreviousRunDidNotFinish() const { return m_previousStartupDidNotFinish; }
    StatusItemController* statusController() const { return m_statusController.get(); }
    PopoverController* popover() const { return m_popover.get(); }
    // The post-update watch and the user's "Show menu bar icon".
    StatusItemRecovery* statusItemRecovery() const { return m_statusItemRecovery.get(); }

    // Menu actions.
    void quitApp();

    // The context menu of a right click, built anew for each showing.
    platform::Menu buildContextMenu();

    // Seconds after launch at which the crash guard counts the start as finished.
    static constexpr double startupWatchSeconds = 20;

private:
    void beginStartupWatch();
    void runDeferredIntroductionStep(bool previousStartupDidNotFinish);
    void replyToTermination(bool proceed);
    void onRightClick(platform::StatusItem* from);
    void presentContextMenu(platform::StatusItem* from);

    platform::Platform& m_platform;
    platform::UserDefaults& m_defaults;
    platform::Clock& m_clock;
    LaunchSteps m_launch;
    TerminationSteps m_termination;
    InputSourceLoan m_inputSourceLoan;
    ReopenSteps m_reopen;
    WindowSteps m_windowSteps;
    std::function<void()> m_quit;
    std::unique_ptr<StatusItemController> m_statusController;
    std::unique_ptr<PopoverController> m_popover;
    std::unique_ptr<StatusItemRecovery> m_statusItemRecovery;
    bool m_isTerminating = false;
    bool m_inputSourceRestorationPending = false;
    bool m_previousStartupDidNotFinish = false;
};

// The application's delegate while one exists.
AppDelegate* appDelegate();
