#include "app/statusitem/StatusItemController.h"

#include "app/services/BlackHoleGlyph.h"
#include "app/statusitem/StatusItemPlacementSupport.h"
#include "core/localization/L10n.h"
#include "core/settings/DefaultsKey.h"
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
                                                         false, 1, iconForced()))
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
        d.hideIcon = MenuBarSpacingSupport::shouldHideStatusIcon(in.hideIconOption, in.separateMetrics, in.metricsShown,
                                                                 in.titleLength, forced);
        d.hideMainItem = MenuBarSpacingSupport::shouldHideMainStatusItem(in.hideIconOption, in.separateMetrics,
                                                                         in.renderedMetricItems, in.titleLength, forced);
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
