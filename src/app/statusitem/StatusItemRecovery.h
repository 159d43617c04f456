#pragma once

#include "platform/core/Bundle.h"
#include "platform/core/Geometry.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <functional>
#include <optional>

namespace platform {
class Clock;
class DialogService;
class Screens;
class SessionActivity;
class StatusItem;
class UserDefaults;
} // namespace platform

class StatusItemController;

// Brings the menu-bar icon back when the desktop keeps it out of sight although it exists and
// says it is visible:
// - after an update, a watch at start-up checks for a while whether the icon found its place,
//   re-creates the item once when it did not, and logs the outcome;
// - on the user's request ("Show menu bar icon"), the hiding settings are switched off, the item
//   is made again and watched, then moved to a new placement identity, and when even that fails
//   the user is told why.
// Every outcome is one line in the "menubar" log category. All of it runs on the main thread.
//
// What it needs of services that live elsewhere comes through the functions below; a missing one
// answers "no" (or nothing).
class StatusItemRecovery : public QObject {
    Q_OBJECT
public:
    static constexpr double checkInterval = 0.8;
    static constexpr double postUpdateWatchSeconds = 30;
    static constexpr int postUpdateAttempts = 12;
    static constexpr int reshowAttempts = 6;
    static constexpr int reshowSettlingGrace = 8;

    // Whether the desktop lets the application into the menu bar at all.
    enum class MenuBarAllowance { Allowed, Disallowed, Unknown };

    StatusItemRecovery(platform::Clock& clock, platform::Screens& screens, platform::UserDefaults& defaults,
                       platform::DialogService& dialogs, platform::SessionActivity& session,
                       platform::Bundle bundle = platform::Bundle::main(), QObject* parent = nullptr);

    std::function<StatusItemController*()> statusController;
    std::function<bool()> isPopoverShown;
    std::function<bool()> isTerminating;
    // A mouse button is held down; QGuiApplication's button state unless replaced.
    std::function<bool()> mouseButtonsPressed;
    // The desktop's panel is out of sight (a full-screen window in front of it). No reader of this
    // exists yet: without one the panel counts as visible.
    std::function<bool()> menuBarHidden;
    // The name of a running app that hides or rearranges tray icons; runningMenuBarManagerName()
    // unless replaced.
    std::function<std::optional<QString>()> runningMenuBarManager;
    // Linux desktops have no per-application switch for tray icons: unknown unless replaced.
    std::function<MenuBarAllowance()> menuBarAllowance;
    // The tray host shows items without telling where they are (StatusNotifierItem hosts): a
    // visible item without a frame then counts as placed, as there is nothing more to check.
    std::function<bool()> trayShowsItemsWithoutFrames;

    // The watch after an update, given the version the previous launch recorded. Starts only when
    // both versions parse and this one is newer, outside development builds.
    void recoverStatusItemAfterUpdate(const std::optional<QString>& previousVersion);
    // The user asks for the icon back. A request while one runs only switches the settings off.
    void reshowStatusItem();
    bool isReshowingStatusItem() const { return m_isReshowingStatusItem; }

    // The main item is visible and its frame lies in the menu-bar band of a screen.
    bool iconIsOnScreen() const;

    // Tray organisers of the kind that hide icons in a section of their own do not exist on Linux
    // desktops: there is never one to name.
    static std::optional<QString> runningMenuBarManagerName();
    // One diagnostic line: the reason, the main item's frame, visibility, the screens, the organiser.
    void logStatusItemPlacement(const QString& reason) const;

private:
    void verifyPostUpdateStatusItem(QPointer<platform::StatusItem> item, QList<platform::Rect> screenFrames,
                                    QDateTime deadline, int attemptsLeft, bool recreated);
    void checkPostUpdateStatusItem(const QPointer<platform::StatusItem>& item, const QList<platform::Rect>& screenFrames,
                                   const QDateTime& deadline, int attemptsLeft, bool recreated);
    bool postUpdateWatchMayGoOn(const QPointer<platform::StatusItem>& item, const QList<platform::Rect>& screenFrames,
                                const QDateTime& deadline) const;
    void verifyIconReappeared(int attemptsLeft, int settlingGraceLeft, bool placementWasReset);
    void checkIconReappeared(int attemptsLeft, int settlingGraceLeft, bool placementWasReset);
    void resetStatusItemPlacementIdentity();
    void showStillHiddenAlert(const QString& body);

    StatusItemController* controller() const;
    platform::StatusItem* mainItem() const;
    QList<platform::Rect> screenFrames() const;
    std::optional<QString> organizer() const;

    platform::Clock& m_clock;
    platform::Screens& m_screens;
    platform::UserDefaults& m_defaults;
    platform::DialogService& m_dialogs;
    platform::SessionActivity& m_session;
    platform::Bundle m_bundle;
    bool m_isReshowingStatusItem = false;
};
