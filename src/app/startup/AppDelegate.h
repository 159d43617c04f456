#pragma once

#include "core/features/AppLifecycle.h"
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

class MenuPanelHost;
class PopoverController;
class StatusItemRecovery;
class StatusItemController;

// The application's delegate for its whole run: brings the services up in a fixed order at launch,
// owns the status item controller and the popover, defers a quit while a borrowed input source is
// given back, and stops the services in a fixed order at quit.
//
// Features take part through the life cycle: they register their work at the named steps (see
// AppModule), and the delegate runs the steps in order, calling whoever registered.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    // The shell's own parts; tests replace them.
    struct Parts {
        std::function<std::unique_ptr<StatusItemController>()> makeStatusController;
        std::function<std::unique_ptr<PopoverController>()> makePopover;
        std::function<void(const QString& previousVersion)> recoverStatusItemAfterUpdate;
    };

    // What a reopen request needs of the status item and the popover.
    struct ReopenSteps {
        std::function<bool()> iconIsOnScreen;
        std::function<void()> recreateStatusItem;
        std::function<bool()> isPopoverShown;
        // Opens the popover even right after it closed.
        std::function<void()> openPopover;
    };

    enum class TerminateReply { Now, Later };

    AppDelegate(platform::Platform& platform, platform::UserDefaults& defaults, platform::Clock& clock,
                QObject* parent = nullptr);
    ~AppDelegate() override;

    AppLifecycle& lifecycle() { return m_lifecycle; }
    Parts& parts() { return m_parts; }
    ReopenSteps& reopenSteps() { return m_reopen; }
    // What ends the process's event loop; QCoreApplication::quit unless a test says otherwise.
    void setQuitHandler(std::function<void()> handler) { m_quit = std::move(handler); }

    void applicationDidFinishLaunching();
    TerminateReply applicationShouldTerminate();
    void applicationWillTerminate();
    // Another launch, or the desktop, asks the running application to show itself. Always true.
    bool applicationShouldHandleReopen(bool hasVisibleWindows);

    bool isTerminating() const { return m_lifecycle.isTerminating(); }
    bool startupOfPreviousRunDidNotFinish() const { return m_previousStartupDidNotFinish; }
    StatusItemController* statusController() const { return m_statusController.get(); }
    PopoverController* popover() const { return m_popover.get(); }
    // The popover while it exists, for the shell's modules made before it.
    std::function<PopoverController*()> popoverSource() {
        return [this] { return m_popover.get(); };
    }
    // The menu panel in the popover.
    MenuPanelHost* panelHost() const { return m_panelHost.get(); }
    // The post-update watch and the user's "Show menu bar icon".
    StatusItemRecovery* statusItemRecovery() const { return m_statusItemRecovery.get(); }

    // Menu actions.
    void quitApp();

    // The context menu of a right click, built anew for each showing.
    platform::Menu buildContextMenu();

    // Seconds after launch at which the crash guard counts the start as finished.
    static constexpr double startupWatchSeconds = 20;
    // How long the quit waits for the desktop's settings service to confirm the last changes.
    static constexpr int desktopSettingsWaitMs = 1000;

private:
    void makePanelHost();
    void beginStartupWatch();
    void runDeferredIntroductionStep(bool previousStartupDidNotFinish);
    void replyToTermination(bool proceed);

    platform::Platform& m_platform;
    platform::UserDefaults& m_defaults;
    platform::Clock& m_clock;
    AppLifecycle m_lifecycle;
    Parts m_parts;
    ReopenSteps m_reopen;
    std::function<void()> m_quit;
    std::unique_ptr<StatusItemController> m_statusController;
    std::unique_ptr<PopoverController> m_popover;
    std::unique_ptr<MenuPanelHost> m_panelHost;
    std::unique_ptr<StatusItemRecovery> m_statusItemRecovery;
    bool m_inputSourceRestorationPending = false;
    bool m_previousStartupDidNotFinish = false;
    // Whether a feature takes the status item's right click, as last given to the status item.
    bool m_rightClickTaken = false;
    bool m_contextMenuSet = false;
};

// The application's delegate while one exists.
AppDelegate* appDelegate();
