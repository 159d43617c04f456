#include "app/statusitem/StatusItemController.h"

#include "app/statusitem/BlackHoleGlyph.h"
#include "app/statusitem/StatusItemPlacementSupport.h"
#include "core/localization/L10n.h"
#include "core/settings/DefaultsKey.h"
#include "keepawake/KeepAwakeActiveIcon.h"
#include "keepawake/KeepAwakeIconTint.h"
#include "monitor/MenuBarSpacingSupport.h"
#include "platform/core/MainQueue.h"
#include "platform/settings/UserDefaults.h"

#include <QtCore/QLocale>
#include <QtCore/QPointer>

namespace {
QString flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
} // namespace

StatusItemController::StatusItemController(ItemFactory makeItem, platform::UserDefaults& defaults,
                                           platform::Clock& clock, QObject* parent)
    : QObject(parent), m_makeItem(std::move(makeItem)), m_defaults(defaults), m_clock(clock) {
    installStatusItem();
    connect(&m_defaults, &platform::UserDefaults::valuesChanged, this, [this] { scheduleSettingsPass(); });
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
        if (!badgeActive())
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

QString StatusItemController::countdownText(const std::optional<QDateTime>& endDate, const QDateTime& now) {
    if (!endDate)
        return QStringLiteral("∞");
    const qint64 seconds = std::max<qint64>(0, now.secsTo(*endDate));
    if (seconds >= 3600)
        return QString::asprintf("%d:%02d", static_cast<int>(seconds / 3600), static_cast<int>((seconds % 3600) / 60));
    const qint64 minutes = seconds < 120 ? 1 : seconds / 60;
    return QString::number(minutes) + QStringLiteral(" min");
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
    QString title;
    if (m_keepAwakeActive && m_defaults.boolValue(DefaultsKey::showCountdown))
        title = countdownText(m_keepAwakeEndDate, m_clock.now());
    const QString composed = title.isEmpty() ? QString() : composedTitle(title);
    if (m_main->title() != composed)
        m_main->setTitle(composed);

    const L10n& l10n = L10n::shared();
    QString tooltip = l10n.s().statusIdleTooltip;
    if (m_keepAwakeActive && m_keepAwakeAutomationStatus) {
        tooltip = *m_keepAwakeAutomationStatus;
    } else if (m_keepAwakeActive) {
        tooltip = m_keepAwakeEndDate ? l10n.s().statusActiveUntil + QLatin1Char(' ') +
                                           l10n.formattingLocale().format(m_keepAwakeEndDate->toLocalTime(), QStringLiteral("jmm"))
                                     : l10n.s().statusActiveIndefinite;
    }
    if (m_main->toolTip() != tooltip)
        m_main->setToolTip(tooltip);
    updateIconAppearance();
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
    const bool needed = m_keepAwakeActive && m_defaults.boolValue(DefaultsKey::showCountdown) && m_keepAwakeEndDate;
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

bool StatusItemController::badgeActive() const {
    if (m_heldMicBadgeActive)
        return *m_heldMicBadgeActive;
    return m_microphoneMuted && m_defaults.boolValue(DefaultsKey::micMuteMenuBarIndicator);
}

bool StatusItemController::iconForced() const { return m_updateAvailable || badgeActive(); }

StatusItemController::IconDecision StatusItemController::decideIcon(const IconInputs& in) {
    IconDecision d;
    const bool forced = in.updateAvailable || in.badge;
    if (in.islandHidesIcon && !forced) {
        d.hideIcon = true;
        d.hideMainItem = in.titleLength == 0;
    } else {
        d.hideIcon = MenuBarSpacingSupport::shouldHideStatusIcon(in.hideIconOption, in.separateMetrics, in.metricsShown,
                                                                 in.titleLength, forced);
        d.hideMainItem = MenuBarSpacingSupport::shouldHideMainStatusItem(in.hideIconOption, in.separateMetrics,
                                                                         in.renderedMetricItems, in.titleLength, forced);
    }
    d.stateKey = QStringList{flag(d.hideIcon), flag(d.hideMainItem), flag(in.updateAvailable), flag(in.keepAwakeActive),
                             in.tintRaw, in.styleRaw, flag(in.badge)}
                     .join(QLatin1Char('|'));
    return d;
}

void StatusItemController::updateIconAppearance() {
    if (!m_main)
        return;
    IconInputs in;
    in.updateAvailable = m_updateAvailable;
    in.badge = badgeActive();
    in.keepAwakeActive = m_keepAwakeActive;
    const KeepAwakeIconTint tint = currentKeepAwakeIconTint(m_defaults);
    const KeepAwakeActiveIcon style = currentKeepAwakeActiveIcon(m_defaults);
    in.tintRaw = rawValue(tint);
    in.styleRaw = rawValue(style);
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
    platform::Image glyph = m_updateAvailable ? BlackHoleGlyph::attentionImage()
                            : m_keepAwakeActive ? BlackHoleGlyph::activeImage(style, tint)
                                                : BlackHoleGlyph::image(false);
    if (in.badge) {
        const platform::Image badged = BlackHoleGlyph::micMutedImage(glyph, m_main->labelColor());
        if (!badged.isNull())
            glyph = badged;
    }
    m_main->setImage(glyph);
    m_main->setVisible(!d.hideMainItem);
}

void StatusItemController::setMicBadgeHeld(bool held) {
    if (held) {
        if (!m_heldMicBadgeActive)
            m_heldMicBadgeActive = m_microphoneMuted && m_defaults.boolValue(DefaultsKey::micMuteMenuBarIndicator);
        return;
    }
    if (!m_heldMicBadgeActive)
        return;
    m_heldMicBadgeActive.reset();
    updateIconAppearance();
}

void StatusItemController::scheduleSettingsPass() {
    if (m_settingsSyncScheduled)
        return;
    m_settingsSyncScheduled = true;
    QPointer<StatusItemController> self(this);
    platform::MainQueue::post([self] {
        if (!self)
            return;
        self->m_settingsSyncScheduled = false;
        self->updateIconAppearance();
        self->refresh();
    });
}

void StatusItemController::setKeepAwakeState(bool active, std::optional<QDateTime> endDate) {
    QPointer<StatusItemController> self(this);
    platform::MainQueue::post([self, active, endDate] {
        if (!self)
            return;
        self->m_keepAwakeActive = active;
        self->m_keepAwakeEndDate = endDate;
        self->updateIconAppearance();
        self->refresh();
    });
}

void StatusItemController::setKeepAwakeAutomationStatus(std::optional<QString> status) {
    QPointer<StatusItemController> self(this);
    platform::MainQueue::post([self, status] {
        if (!self)
            return;
        self->m_keepAwakeAutomationStatus = status;
        self->refresh();
    });
}

void StatusItemController::setUpdateAvailable(bool available) {
    QPointer<StatusItemController> self(this);
    platform::MainQueue::post([self, available] {
        if (!self)
            return;
        self->m_updateAvailable = available;
        self->updateIconAppearance();
    });
}

void StatusItemController::setMicrophoneMuted(bool muted) {
    QPointer<StatusItemController> self(this);
    platform::MainQueue::post([self, muted] {
        if (!self)
            return;
        self->m_microphoneMuted = muted;
        self->updateIconAppearance();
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
