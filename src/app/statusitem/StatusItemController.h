#pragma once

#include "app/services/StatusItemContributions.h"
#include "monitor/MenuBarMetric.h"
#include "monitor/SystemSnapshot.h"
#include "platform/core/Clock.h"
#include "platform/ui/StatusItem.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace platform {
class UserDefaults;
}
struct Strings;

// Owns what the application puts into the menu bar (the tray): the main item with its icon, title
// and tooltip, which show what areas contribute (StatusItemContributions), and one square item per
// metric group with the monitor's readings. It follows the contributions, the settings and the
// monitor's snapshots, redraws only on a real change, coalesces changes into one pass per
// main-queue turn, and hands clicks back through callbacks.
//
// A tray shows each item as a square of its icon size, which cannot hold a strip of readings: the
// metric groups always get squares of their own, in stored order, whether or not the user asked
// for separate items. With shared items (the default) the squares stand for the main item's title
// when the icon hides beside metrics; a main item left with neither glyph nor countdown hides.
class StatusItemController : public QObject {
    Q_OBJECT
public:
    using ItemFactory = std::function<std::unique_ptr<platform::StatusItem>()>;

    StatusItemController(ItemFactory makeItem, platform::UserDefaults& defaults, platform::Clock& clock,
                         StatusItemContributions& contributions = StatusItemContributions::shared(),
                         QObject* parent = nullptr);
    ~StatusItemController() override;

    std::function<void()> onLeftClick;
    // A left click on a metric item, with the metric its group opens.
    std::function<void(MenuBarMetric, platform::StatusItem*)> onMetricClick;
    // A right click on an item without a context menu.
    std::function<void(platform::StatusItem*)> onRightClick;
    // The context menu of an item is about to open.
    std::function<void(platform::StatusItem*)> onContextMenuWillOpen;

    // The menu a right click on any item opens, built anew by `provider` each time; none makes a
    // right click call onRightClick instead.
    void setContextMenu(std::function<platform::Menu()> provider);

    // What the metric items need of the monitor engine; the application passes the shared engine.
    struct MetricSource {
        std::function<SystemSnapshot()> snapshot;
        std::function<void(int seconds)> setInterval;
        std::function<void(bool active)> setMenuBarActive;
        std::function<MenuBarMetricSupport::Hardware()> hardware;
    };
    // Tells the monitor what the menu bar needs now and shows its readings from then on.
    void setMetricSource(MetricSource source);
    // A new snapshot: the items follow it while a metric is shown.
    void snapshotChanged();

    // One metric item: the metrics it shows, the one a click opens, and its tool tip's title.
    struct MetricStatusGroup {
        QString id;
        QList<MenuBarMetric> metrics;
        MenuBarMetric focusMetric = MenuBarMetric::cpu;
        QString title;
        bool operator==(const MetricStatusGroup&) const = default;
    };
    // The groups of the enabled metrics in order: with values and combined temperatures a chip's
    // usage and temperature share one group ("cpu", "gpu", "battery"); otherwise one per metric.
    static QList<MetricStatusGroup> metricStatusGroups(const QList<MenuBarMetric>& metrics, const Strings& strings,
                                                       const platform::UserDefaults& defaults);

    platform::StatusItem* mainItem() const { return m_main.get(); }
    // The metric items by group id.
    platform::StatusItem* metricItem(const QString& id) const;
    // The group ids of the metric items, in the order they were made.
    QStringList metricItemIds() const { return m_metricOrder; }
    int renderedMetricItemCount() const { return m_renderedMetricItemCount; }
    // Whether a point lies on one of the visible items (slightly grown, as a pointer near the edge
    // still means the item).
    bool containsStatusItem(platform::Point point) const;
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
    // Freezes the badges while the menu panel is open (true), or returns to the live state.
    void setBadgesHeld(bool held);

    // Applied on the next main-queue turn.
    void setIslandHiddenInFullscreen(bool hidden);

    // What the icon shows; pure so the decision table is tested directly.
    struct IconInputs {
        // A contribution asks for the icon to show.
        bool forcesIcon = false;
        bool badge = false;
        // The key of the contributed icon that shows; empty for the application's mark.
        QString iconKey;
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
    void schedulePass();
    void syncMonitor();
    void refreshMetricItems();
    void removeMetricItem(const QString& id);
    platform::StatusItem* makeMetricItem(const QString& id);
    QList<MenuBarMetric> enabledMetrics() const;
    // The contributions whose badge shows, held while the menu panel is open.
    QStringList activeBadges() const;
    bool iconForced() const;
    // The contribution whose icon shows; none for the application's mark.
    const StatusItemContribution* iconContribution() const;
    QString composedTitle(const QString& title) const;

    ItemFactory m_makeItem;
    platform::UserDefaults& m_defaults;
    platform::Clock& m_clock;
    StatusItemContributions& m_contributions;
    std::unique_ptr<platform::StatusItem> m_main;
    std::function<platform::Menu()> m_contextMenu;

    MetricSource m_metricSource;
    std::map<QString, std::unique_ptr<platform::StatusItem>> m_metricItems;
    QStringList m_metricOrder;
    QHash<QString, MenuBarMetric> m_metricFocus;
    QHash<QString, int> m_metricEmptyRenders;
    int m_renderedMetricItemCount = 0;

    std::optional<platform::TimerId> m_titleTimer;
    QString m_lastIconStateKey;
    bool m_islandHiddenInFullscreen = false;
    bool m_mainItemHiddenByChoice = false;
    std::optional<QStringList> m_heldBadges;
    bool m_passScheduled = false;
    bool m_isRefreshing = false;
    bool m_refreshRequestedWhileRunning = false;
};
