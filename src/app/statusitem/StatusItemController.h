#pragma once

#include "platform/core/Clock.h"
#include "platform/ui/StatusItem.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <functional>
#include <memory>
#include <optional>

namespace platform {
class UserDefaults;
}

// Owns what the application puts into the menu bar (the tray): the main item with its icon and
// keep-awake countdown. It follows the state it is given and the settings, redraws only on a real
// change, coalesces settings changes into one pass per main-queue turn, and hands clicks back
// through callbacks.
class StatusItemController : public QObject {
    Q_OBJECT
public:
    using ItemFactory = std::function<std::unique_ptr<platform::StatusItem>()>;

    StatusItemController(ItemFactory makeItem, platform::UserDefaults& defaults, platform::Clock& clock,
                         QObject* parent = nullptr);
    ~StatusItemController() override;

    std::function<void()> onLeftClick;
    // A right click on an item without a context menu.
    std::function<void(platform::StatusItem*)> onRightClick;
    // The context menu of an item is about to open.
    std::function<void(platform::StatusItem*)> onContextMenuWillOpen;

    // The menu a right click on any item opens, built anew by `provider` each time; none makes a
    // right click call onRightClick instead.
    void setContextMenu(std::function<platform::Menu()> provider);

    platform::StatusItem* mainItem() const { return m_main.get(); }
    // The item a panel or context menu attaches to: the clicked item when the main item is hidden,
    // else the main item.
    platform::StatusItem* menuHost(platform::StatusItem* clicked) const;

    bool mainItemHiddenByChoice() const { return m_mainItemHiddenByChoice; }
    bool islandHiddenInFullscreen() const { return m_islandHiddenInFullscreen; }

    // One refresh pass; a request during a pass turns into exactly one more pass.
    void refresh();
    // Removes the main item, forgets its remembered visibility and installs it again.
    void recreateStatusItem();
    // The same under a new placement identity, so that nothing remembered about the old one applies.
    void resetStatusItemPlacementIdentity();
    // Freezes the microphone badge while the menu panel is open (true), or returns to the live state.
    void setMicBadgeHeld(bool held);

    // --- the state the controller follows; each change is applied on the next main-queue turn.
    void setKeepAwakeState(bool active, std::optional<QDateTime> endDate);
    // While an automatic keep-awake session runs, the text that says why (the tooltip); none for
    // sessions started by hand.
    void setKeepAwakeAutomationStatus(std::optional<QString> status);
    void setUpdateAvailable(bool available);
    void setMicrophoneMuted(bool muted);
    void setIslandHiddenInFullscreen(bool hidden);

    // "∞" without end; "h:mm" from an hour on; else whole minutes with " min", never below 1.
    static QString countdownText(const std::optional<QDateTime>& endDate, const QDateTime& now);

    // What the icon shows; pure so the decision table is tested directly.
    struct IconInputs {
        bool updateAvailable = false;
        bool badge = false;
        bool keepAwakeActive = false;
        QString tintRaw;
        QString styleRaw;
        bool hideIconOption = false;
        bool separateMetrics = false;
        bool metricsShown = false;
        bool islandHidesIcon = false;
        int titleLength = 0;
        int renderedMetricItems = 0;
    };
    struct IconDecision {
        bool hideIcon = false;
        bool hideMainItem = false;
        QString stateKey;
    };
    static IconDecision decideIcon(const IconInputs& inputs);

    static constexpr double titleTimerInterval = 30;
    static constexpr double titleTimerTolerance = 5;

private:
    void installStatusItem();
    void replaceStatusItem();
    void performRefresh();
    void syncTitleTimer();
    void updateIconAppearance();
    void scheduleSettingsPass();
    bool badgeActive() const;
    bool iconForced() const;
    QString composedTitle(const QString& title) const;

    ItemFactory m_makeItem;
    platform::UserDefaults& m_defaults;
    platform::Clock& m_clock;
    std::unique_ptr<platform::StatusItem> m_main;
    std::function<platform::Menu()> m_contextMenu;

    bool m_keepAwakeActive = false;
    std::optional<QDateTime> m_keepAwakeEndDate;
    std::optional<QString> m_keepAwakeAutomationStatus;
    bool m_updateAvailable = false;
    bool m_microphoneMuted = false;

    std::optional<platform::TimerId> m_titleTimer;
    QString m_lastIconStateKey;
    bool m_islandHiddenInFullscreen = false;
    bool m_mainItemHiddenByChoice = false;
    std::optional<bool> m_heldMicBadgeActive;
    bool m_settingsSyncScheduled = false;
    bool m_isRefreshing = false;
    bool m_refreshRequestedWhileRunning = false;
};
