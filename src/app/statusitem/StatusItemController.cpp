#include "app/statusitem/StatusItemController.h"

#include "app/services/BlackHoleGlyph.h"
#include "app/statusitem/StatusItemPlacementSupport.h"
#include "core/localization/L10n.h"
#include "core/settings/Defaults.h"
#include "core/settings/DefaultsKey.h"
#include "core/localization/Strings.h"
#include "monitor/MenuBarPictures.h"
#include "monitor/MenuBarRenderer.h"
#include "monitor/MenuBarSpacingSupport.h"
#include "platform/core/MainQueue.h"
#include "platform/settings/UserDefaults.h"

#include <QtCore/QLocale>
#include <QtCore/QPointer>

namespace {
QString flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
bool holds(const std::function<bool()>& part) { return part && part(); }
QString text(const std::function<QString()>& part) { return part ? part() : QString(); }
} // namespace

StatusItemController::StatusItemController(ItemFactory makeItem, platform::UserDefaults& defaults,
                                           platform::Clock& clock, StatusItemContributions& contributions,
                                           QObject* parent)
    : QObject(parent), m_makeItem(std::move(makeItem)), m_defaults(defaults), m_clock(clock),
      m_contributions(contributions) {
    installStatusItem();
    connect(&m_defaults, &platform::UserDefaults::valuesChanged, this, [this] { schedulePass(); });
    connect(&m_contributions, &StatusItemContributions::changed, this, [this] { schedulePass(); });
    connect(&L10n::shared(), &L10n::languageChanged, this, &StatusItemController::refresh);
}

StatusItemController::~StatusItemController() {
    if (m_titleTimer)
        m_clock.cancel(*m_titleTimer);
    for (auto& [id, item] : m_metricItems)
        item->setVisible(false);
}

void StatusItemController::setMetricSource(MetricSource source) {
    m_metricSource = std::move(source);
    syncMonitor();
    refresh();
}

void StatusItemController::snapshotChanged() {
    if (!enabledMetrics().isEmpty() || !m_metricItems.empty())
        refresh();
}

void StatusItemController::syncMonitor() {
    if (m_metricSource.setInterval)
        m_metricSource.setInterval(static_cast<int>(
            Defaults::sanitizedMonitorInterval(m_defaults.integerValue(DefaultsKey::monitorInterval))));
    if (m_metricSource.setMenuBarActive)
        m_metricSource.setMenuBarActive(!enabledMetrics().isEmpty());
}

QList<MenuBarMetric> StatusItemController::enabledMetrics() const {
    if (!m_metricSource.snapshot)
        return {};
    return MenuBarMetricSupport::enabled(m_defaults, m_metricSource.hardware ? m_metricSource.hardware()
                                                                             : MenuBarMetricSupport::Hardware{});
}

QList<StatusItemController::MetricStatusGroup>
StatusItemController::metricStatusGroups(const QList<MenuBarMetric>& metrics, const Strings& strings,
                                         const platform::UserDefaults& defaults) {
    using M = MenuBarMetric;
    const bool combined = MenuBarStyles::currentAppearance(defaults) == MenuBarMetricAppearance::values &&
                          defaults.boolValue(DefaultsKey::menuBarCombineTemperatures);
    struct Pair {
        M usage;
        M temperature;
        const char* id;
        QString title;
    };
    const Pair pairs[] = {{M::cpu, M::cpuTemperature, "cpu", strings.monitorShowCPU},
                          {M::gpu, M::gpuTemperature, "gpu", strings.monitorShowGPU},
                          {M::battery, M::batteryTemperature, "battery", strings.batteryLabel}};
    QList<MetricStatusGroup> groups;
    QStringList made;
    for (const M metric : metrics) {
        const Pair* pair = nullptr;
        for (const Pair& p : pairs)
            if (combined && (metric == p.usage || metric == p.temperature))
                pair = &p;
        if (!pair) {
            groups.append({MenuBarMetricSupport::rawValue(metric), {metric}, metric,
                           MenuBarMetricSupport::title(metric, strings)});
            continue;
        }
        const QString id = QString::fromLatin1(pair->id);
        if (made.contains(id))
            continue;
        made << id;
        MetricStatusGroup group{id, {}, metric, {}};
        for (const M member : {pair->usage, pair->temperature})
            if (metrics.contains(member))
                group.metrics << member;
        group.focusMetric = group.metrics.first();
        group.title = group.metrics.size() == 1 ? MenuBarMetricSupport::title(group.metrics.first(), strings)
                                                : pair->title;
        groups << group;
    }
    return groups;
}

platform::StatusItem* StatusItemController::metricItem(const QString& id) const {
    const auto found = m_metricItems.find(id);
    return found == m_metricItems.end() ? nullptr : found->second.get();
}

bool StatusItemController::containsStatusItem(platform::Point point) const {
    QList<platform::StatusItem*> candidates{m_main.get()};
    for (const QString& id : m_metricOrder)
        candidates << metricItem(id);
    for (platform::StatusItem* item : candidates) {
        if (!item || !item->isVisible())
            continue;
        const auto frame = item->frame();
        if (!frame)
            continue;
        const platform::Rect grown{frame->origin.x - 4, frame->origin.y - 8, frame->size.width + 8,
                                   frame->size.height + 16};
        if (grown.contains(point))
            return true;
    }
    return false;
}

platform::StatusItem* StatusItemController::makeMetricItem(const QString& id) {
    std::unique_ptr<platform::StatusItem> made = m_makeItem();
    platform::StatusItem* item = made.get();
    connect(item, &platform::StatusItem::clicked, this,
            [this, item, id](platform::StatusItem::MouseButton button, platform::Point) {
                if (button == platform::StatusItem::MouseButton::Right) {
                    if (onRightClick)
                        onRightClick(item);
                    return;
                }
                const auto focus = m_metricFocus.constFind(id);
                if (focus == m_metricFocus.constEnd()) {
                    if (onLeftClick)
                        onLeftClick();
                } else if (onMetricClick) {
                    onMetricClick(*focus, item);
                }
            });
    connect(item, &platform::StatusItem::menuWillOpen, this, [this, item] {
        if (onContextMenuWillOpen)
            onContextMenuWillOpen(item);
    });
    if (m_contextMenu)
        item->setMenuProvider(m_contextMenu);
    m_metricItems[id] = std::move(made);
    m_metricOrder << id;
    return item;
}

void StatusItemController::removeMetricItem(const QString& id) {
    m_metricFocus.remove(id);
    m_metricEmptyRenders.remove(id);
    m_metricOrder.removeAll(id);
    const auto found = m_metricItems.find(id);
    if (found == m_metricItems.end())
        return;
    found->second->setVisible(false);
    m_metricItems.erase(found);
}

void StatusItemController::refreshMetricItems() {
    const QList<MenuBarMetric> metrics = enabledMetrics();
    const QList<MetricStatusGroup> groups =
        metrics.isEmpty() ? QList<MetricStatusGroup>() : metricStatusGroups(metrics, L10n::shared().s(), m_defaults);
    QStringList ids;
    for (const MetricStatusGroup& group : groups)
        ids << group.id;
    for (const QString& id : QStringList(m_metricOrder))
        if (!ids.contains(id))
            removeMetricItem(id);

    const SystemSnapshot snapshot = groups.isEmpty() ? SystemSnapshot{} : m_metricSource.snapshot();
    struct Shown {
        const MetricStatusGroup* group;
        std::optional<MenuBarSegment> block;
    };
    QList<Shown> kept;
    for (const MetricStatusGroup& group : groups) {
        std::optional<MenuBarSegment> block;
        for (const MenuBarSegment& segment : MenuBarRenderer::segments(snapshot, group.metrics, m_defaults))
            if (segment.isBlock()) {
                block = segment;
                break;
            }
        const int empty = block ? 0 : m_metricEmptyRenders.value(group.id, 0) + 1;
        m_metricEmptyRenders[group.id] = empty;
        if (MenuBarSpacingSupport::keepsMetricStatusItem(block.has_value(), metricItem(group.id) != nullptr, empty))
            kept.append({&group, block});
        else
            removeMetricItem(group.id);
    }

    // Trays place items in the order they were made: an item that must come before existing ones
    // makes those behind it anew.
    QStringList keptIds;
    for (const Shown& shown : kept)
        keptIds << shown.group->id;
    for (qsizetype i = 0; i < m_metricOrder.size(); ++i) {
        if (i < keptIds.size() && m_metricOrder[i] == keptIds[i])
            continue;
        for (const QString& id : m_metricOrder.mid(i)) {
            const int empty = m_metricEmptyRenders.value(id);
            removeMetricItem(id);
            m_metricEmptyRenders[id] = empty;
        }
        break;
    }

    int rendered = 0;
    for (const Shown& shown : kept) {
        const MetricStatusGroup& group = *shown.group;
        platform::StatusItem* item = metricItem(group.id);
        if (!item && !shown.block)
            continue;
        if (!item)
            item = makeMetricItem(group.id);
        m_metricFocus[group.id] = group.focusMetric;
        QString toolTip = group.title;
        if (shown.block) {
            ++rendered;
            const MenuBarSegment block = *shown.block;
            platform::UserDefaults& defaults = m_defaults;
            const QString key = MenuBarPictures::request(block, 0, QColor(), defaults).key();
            item->setPictureDrawer(
                [block, &defaults](int pixels, const QColor& labelColor) {
                    return MenuBarPictures::shared().picture(block, pixels, labelColor, defaults);
                },
                key);
            const QString value = MenuBarRenderer::plainText(block);
            if (!value.isEmpty())
                toolTip += QStringLiteral(": ") + value;
        } else {
            item->setPictureDrawer(
                [](int pixels, const QColor&) {
                    QImage blank(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
                    blank.fill(Qt::transparent);
                    return blank;
                },
                QStringLiteral("empty"));
        }
        if (item->toolTip() != toolTip)
            item->setToolTip(toolTip);
        if (!item->isVisible())
            item->setVisible(true);
    }
    m_renderedMetricItemCount = rendered;
}

void StatusItemController::installStatusItem() {
    m_lastIconStateKey.clear();
    m_main = m_makeItem();
    platform::StatusItem* item = m_main.get();
    connect(item, &platform::StatusItem::clicked, this,
            [this, item](platform::StatusItem::MouseButton button, platform::Point) {
                if (button == platform::StatusItem::MouseButton::Right) {
                    if (onRightClick)
                        onRightClick(item);
                } else if (onLeftClick) {
                    onLeftClick();
                }
            });
    connect(item, &platform::StatusItem::menuWillOpen, this, [this, item] {
        if (onContextMenuWillOpen)
            onContextMenuWillOpen(item);
    });
    // The badge beside a template glyph is drawn in the panel's text colour.
    connect(item, &platform::StatusItem::labelColorChanged, this, [this] {
        if (activeBadges().isEmpty())
            return;
        m_lastIconStateKey.clear();
        updateIconAppearance();
    });
    if (m_contextMenu)
        item->setMenuProvider(m_contextMenu);
    // Shown by the first icon pass, once it has its picture: a tray host shows an item without
    // one as an empty slot.
    refresh();
    updateIconAppearance();
}

void StatusItemController::replaceStatusItem() {
    if (m_main)
        m_main->setVisible(false);
    m_main.reset();
    installStatusItem();
}

void StatusItemController::setContextMenu(std::function<platform::Menu()> provider) {
    m_contextMenu = std::move(provider);
    if (m_main)
        m_main->setMenuProvider(m_contextMenu);
}

void StatusItemController::recreateStatusItem() {
    StatusItemPlacementSupport::clearRememberedVisibility(m_defaults);
    replaceStatusItem();
}

void StatusItemController::resetStatusItemPlacementIdentity() {
    StatusItemPlacementSupport::bumpPlacementGeneration(m_defaults);
    replaceStatusItem();
}

platform::StatusItem* StatusItemController::menuHost(platform::StatusItem* clicked) const {
    if (clicked && clicked != m_main.get() && !m_main->isVisible())
        return clicked;
    return m_main.get();
}

void StatusItemController::refresh() {
    if (m_isRefreshing) {
        m_refreshRequestedWhileRunning = true;
        return;
    }
    m_isRefreshing = true;
    performRefresh();
    m_isRefreshing = false;
    if (m_refreshRequestedWhileRunning) {
        m_refreshRequestedWhileRunning = false;
        QPointer<StatusItemController> self(this);
        platform::MainQueue::post([self] {
            if (self)
                self->refresh();
        });
    }
}

void StatusItemController::performRefresh() {
    if (!m_main)
        return;
    syncTitleTimer();
    QStringList titles;
    const QDateTime now = m_clock.now();
    for (const auto& [id, contribution] : m_contributions.all()) {
        const QString part = contribution.title ? contribution.title(now) : QString();
        if (!part.isEmpty())
            titles << part;
    }
    const QString title = titles.join(QLatin1Char(' '));
    const QString composed = title.isEmpty() ? QString() : composedTitle(title);
    if (m_main->title() != composed)
        m_main->setTitle(composed);

    QString tooltip;
    for (const auto& [id, contribution] : m_contributions.all()) {
        tooltip = text(contribution.tooltip);
        if (!tooltip.isEmpty())
            break;
    }
    if (tooltip.isEmpty())
        tooltip = L10n::shared().s().statusIdleTooltip;
    if (m_main->toolTip() != tooltip)
        m_main->setToolTip(tooltip);
    refreshMetricItems();
    updateIconAppearance();
    // The menu shows the same state as the icon; a host holding its exported copy gets it now.
    m_main->invalidateMenu();
}

QString StatusItemController::composedTitle(const QString& title) const {
    // One space keeps the text off the icon when the icon shows beside it.
    bool iconShows = true;
    if (MenuBarSpacingSupport::islandHidesStatusIcon(m_defaults, m_islandHiddenInFullscreen) && !iconForced())
        iconShows = false;
    else if (MenuBarSpacingSupport::shouldHideStatusIcon(m_defaults.boolValue(DefaultsKey::menuBarHideIconWithMetrics),
                                                         m_defaults.boolValue(DefaultsKey::menuBarSeparateMetrics),
                                                         !enabledMetrics().isEmpty(), 1, iconForced()))
        iconShows = false;
    return iconShows ? QLatin1Char(' ') + title : title;
}

void StatusItemController::syncTitleTimer() {
    bool needed = false;
    for (const auto& [id, contribution] : m_contributions.all())
        needed = needed || holds(contribution.titleTicks);
    if (needed && !m_titleTimer) {
        QPointer<StatusItemController> self(this);
        m_titleTimer = m_clock.schedule(titleTimerInterval, [self] {
            if (self)
                self->refresh();
        }, {.repeating = true, .tolerance = titleTimerTolerance});
    } else if (!needed && m_titleTimer) {
        m_clock.cancel(*m_titleTimer);
        m_titleTimer.reset();
    }
}

QStringList StatusItemController::activeBadges() const {
    if (m_heldBadges)
        return *m_heldBadges;
    QStringList ids;
    for (const auto& [id, contribution] : m_contributions.all()) {
        if (contribution.badge && holds(contribution.hasBadge))
            ids << id;
    }
    return ids;
}

bool StatusItemController::iconForced() const {
    if (!activeBadges().isEmpty())
        return true;
    for (const auto& [id, contribution] : m_contributions.all()) {
        if (holds(contribution.forcesIcon))
            return true;
    }
    return false;
}

const StatusItemContribution* StatusItemController::iconContribution() const {
    const StatusItemContribution* shown = nullptr;
    for (const auto& [id, contribution] : m_contributions.all()) {
        if (contribution.icon && !text(contribution.iconKey).isEmpty() && (!shown || contribution.iconRank > shown->iconRank))
            shown = &contribution;
    }
    return shown;
}

StatusItemController::IconDecision StatusItemController::decideIcon(const IconInputs& in) {
    IconDecision d;
    const bool forced = in.forcesIcon || in.badge;
    if (in.islandHidesIcon && !forced) {
        d.hideIcon = true;
        d.hideMainItem = in.titleLength == 0;
    } else {
        // With shared items the metric squares stand for the main item's title.
        const int sharedText = !in.separateMetrics && in.renderedMetricItems > 0 ? 1 : 0;
        d.hideIcon = MenuBarSpacingSupport::shouldHideStatusIcon(in.hideIconOption, in.separateMetrics, in.metricsShown,
                                                                 in.titleLength + sharedText, forced);
        // A main item with neither glyph nor countdown would be an empty slot in the tray.
        d.hideMainItem = MenuBarSpacingSupport::shouldHideMainStatusItem(in.hideIconOption, in.separateMetrics,
                                                                         in.renderedMetricItems, in.titleLength, forced) ||
                         (d.hideIcon && in.titleLength == 0);
    }
    d.stateKey = QStringList{flag(d.hideIcon), flag(d.hideMainItem), flag(in.forcesIcon), in.iconKey, flag(in.badge)}
                     .join(QLatin1Char('|'));
    return d;
}

void StatusItemController::updateIconAppearance() {
    if (!m_main)
        return;
    IconInputs in;
    const QStringList badges = activeBadges();
    in.badge = !badges.isEmpty();
    for (const auto& [id, contribution] : m_contributions.all())
        in.forcesIcon = in.forcesIcon || holds(contribution.forcesIcon);
    const StatusItemContribution* shown = iconContribution();
    in.iconKey = shown ? text(shown->iconKey) : QString();
    in.hideIconOption = m_defaults.boolValue(DefaultsKey::menuBarHideIconWithMetrics);
    in.separateMetrics = m_defaults.boolValue(DefaultsKey::menuBarSeparateMetrics);
    in.islandHidesIcon = MenuBarSpacingSupport::islandHidesStatusIcon(m_defaults, m_islandHiddenInFullscreen);
    in.titleLength = static_cast<int>(m_main->title().size());
    in.metricsShown = !enabledMetrics().isEmpty();
    in.renderedMetricItems = m_renderedMetricItemCount;
    const IconDecision d = decideIcon(in);
    m_mainItemHiddenByChoice = d.hideMainItem;
    if (d.stateKey == m_lastIconStateKey)
        return;
    m_lastIconStateKey = d.stateKey;
    if (d.hideIcon) {
        m_main->setImage(platform::Image(platform::Size{0, 0}));
        m_main->setVisible(!d.hideMainItem);
        return;
    }
    platform::Image glyph = shown ? shown->icon() : BlackHoleGlyph::idleImage();
    for (const QString& id : badges) {
        const auto contribution = m_contributions.all().find(id);
        if (contribution == m_contributions.all().end() || !contribution->second.badge)
            continue;
        const platform::Image badged = contribution->second.badge(glyph, m_main->labelColor());
        if (!badged.isNull())
            glyph = badged;
    }
    m_main->setImage(glyph);
    m_main->setVisible(!d.hideMainItem);
}

void StatusItemController::setBadgesHeld(bool held) {
    if (held) {
        if (!m_heldBadges)
            m_heldBadges = activeBadges();
        return;
    }
    if (!m_heldBadges)
        return;
    m_heldBadges.reset();
    updateIconAppearance();
}

void StatusItemController::schedulePass() {
    if (m_passScheduled)
        return;
    m_passScheduled = true;
    QPointer<StatusItemController> self(this);
    platform::MainQueue::post([self] {
        if (!self)
            return;
        self->m_passScheduled = false;
        self->syncMonitor();
        self->updateIconAppearance();
        self->refresh();
    });
}

void StatusItemController::setIslandHiddenInFullscreen(bool hidden) {
    QPointer<StatusItemController> self(this);
    platform::MainQueue::post([self, hidden] {
        if (!self || self->m_islandHiddenInFullscreen == hidden)
            return;
        self->m_islandHiddenInFullscreen = hidden;
        self->refresh();
    });
}
