#include "app/statusitem/StatusItemRecovery.h"

#include "app/services/AppInfo.h"
#include "app/statusitem/StatusItemAnchorSupport.h"
#include "app/statusitem/StatusItemController.h"
#include "app/statusitem/StatusItemPlacementSupport.h"
#include "core/localization/L10n.h"
#include "core/localization/TextFormat.h"
#include "core/settings/DefaultsKey.h"
#include "monitor/MenuBarSpacingSupport.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/session/SessionActivity.h"
#include "platform/settings/UserDefaults.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Screens.h"
#include "platform/ui/StatusItem.h"
#include "update/UpdateServiceSupport.h"

#include <QtGui/QGuiApplication>

using platform::Rect;
using UpdateServiceSupport::SemanticVersion;

namespace {
QString flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
qint64 whole(double value) { return static_cast<qint64>(value); } // truncates toward zero
} // namespace

StatusItemRecovery::StatusItemRecovery(platform::Clock& clock, platform::Screens& screens,
                                       platform::UserDefaults& defaults, platform::DialogService& dialogs,
                                       platform::SessionActivity& session, platform::Bundle bundle, QObject* parent)
    : QObject(parent), m_clock(clock), m_screens(screens), m_defaults(defaults), m_dialogs(dialogs), m_session(session),
      m_bundle(std::move(bundle)) {
    mouseButtonsPressed = [] {
        // Only a GUI application tracks buttons.
        return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
               QGuiApplication::mouseButtons() != Qt::NoButton;
    };
}

StatusItemController* StatusItemRecovery::controller() const { return statusController ? statusController() : nullptr; }

platform::StatusItem* StatusItemRecovery::mainItem() const {
    StatusItemController* c = controller();
    return c ? c->mainItem() : nullptr;
}

QList<Rect> StatusItemRecovery::screenFrames() const { return StatusItemAnchorSupport::screenFrames(m_screens); }

std::optional<QString> StatusItemRecovery::runningMenuBarManagerName() { return std::nullopt; }

std::optional<QString> StatusItemRecovery::organizer() const {
    return runningMenuBarManager ? runningMenuBarManager() : runningMenuBarManagerName();
}

bool StatusItemRecovery::iconIsOnScreen() const {
    platform::StatusItem* item = mainItem();
    if (!item || !item->isVisible())
        return false;
    const std::optional<Rect> frame = item->frame();
    if (!frame)
        return trayShowsItemsWithoutFrames && trayShowsItemsWithoutFrames();
    return StatusItemPlacementSupport::isPlacedStatusFrame(*frame, screenFrames());
}

void StatusItemRecovery::logStatusItemPlacement(const QString& reason) const {
    platform::StatusItem* item = mainItem();
    const std::optional<Rect> frame = item ? item->frame() : std::nullopt;
    const Rect f = frame.value_or(Rect());
    const QString frameText = QStringLiteral("%1,%2 %3x%4")
                                  .arg(whole(f.minX()))
                                  .arg(whole(f.minY()))
                                  .arg(whole(f.width()))
                                  .arg(whole(f.height()));
    QStringList screens;
    for (const Rect& s : screenFrames())
        screens.append(QStringLiteral("%1x%2").arg(whole(s.width())).arg(whole(s.height())));
    qCInfo(lcMenubar).noquote() << QStringLiteral("reshow %1 window=%2 frame=%3 visible=%4 screens=%5 organizer=%6")
                                       .arg(reason, flag(frame.has_value()), frameText,
                                            flag(item && item->isVisible()), screens.join(QLatin1Char(',')),
                                            organizer().value_or(QStringLiteral("none")));
}

// --- after an update

void StatusItemRecovery::recoverStatusItemAfterUpdate(const std::optional<QString>& previousVersion) {
    if (!previousVersion || AppInfo::isDeveloperBuild(m_bundle))
        return;
    const auto previous = SemanticVersion::fromRaw(*previousVersion);
    const auto current = SemanticVersion::fromRaw(AppInfo::version(m_bundle));
    if (!previous || !current || !(*current > *previous))
        return;
    platform::StatusItem* item = mainItem();
    const QList<Rect> frames = screenFrames();
    if (!item || frames.isEmpty())
        return;
    const QDateTime deadline = m_clock.now().addMSecs(qint64(postUpdateWatchSeconds * 1000));
    verifyPostUpdateStatusItem(item, frames, deadline, postUpdateAttempts, false);
}

void StatusItemRecovery::verifyPostUpdateStatusItem(QPointer<platform::StatusItem> item, QList<Rect> frames,
                                                    QDateTime deadline, int attemptsLeft, bool recreated) {
    QPointer<StatusItemRecovery> self(this);
    m_clock.schedule(checkInterval, [self, item, frames, deadline, attemptsLeft, recreated] {
        if (self)
            self->checkPostUpdateStatusItem(item, frames, deadline, attemptsLeft, recreated);
    });
}

bool StatusItemRecovery::postUpdateWatchMayGoOn(const QPointer<platform::StatusItem>& item,
                                                 const QList<Rect>& frames, const QDateTime& deadline) const {
    if (!item || mainItem() != item.data())
        return false;
    if ((isTerminating && isTerminating()) || m_isReshowingStatusItem || (isPopoverShown && isPopoverShown()))
        return false;
    if (item->isMenuOpen() || !item->isVisible())
        return false;
    if (mouseButtonsPressed && mouseButtonsPressed())
        return false;
    if (!(m_clock.now() < deadline))
        return false;
    if (m_defaults.boolValue(DefaultsKey::menuBarHideIconWithMetrics))
        return false;
    if (screenFrames() != frames)
        return false;
    if (menuBarHidden && menuBarHidden())
        return false;
    // The session must be known to be the one in front, and unlocked.
    const auto session = m_session.state();
    if (!session || !session->active || session->locked)
        return false;
    return !organizer().has_value();
}

void StatusItemRecovery::checkPostUpdateStatusItem(const QPointer<platform::StatusItem>& item,
                                                   const QList<Rect>& frames, const QDateTime& deadline,
                                                   int attemptsLeft, bool recreated) {
    if (!postUpdateWatchMayGoOn(item, frames, deadline))
        return;
    if (iconIsOnScreen()) {
        logStatusItemPlacement(QStringLiteral("post-update appeared"));
        return;
    }
    if (attemptsLeft > 1) {
        verifyPostUpdateStatusItem(item, frames, deadline, attemptsLeft - 1, recreated);
        return;
    }
    if (recreated) {
        logStatusItemPlacement(QStringLiteral("post-update still hidden"));
        return;
    }
    logStatusItemPlacement(QStringLiteral("post-update recreating"));
    controller()->recreateStatusItem();
    if (platform::StatusItem* fresh = mainItem())
        verifyPostUpdateStatusItem(fresh, frames, deadline, postUpdateAttempts, true);
}

// --- on the user's request

void StatusItemRecovery::reshowStatusItem() {
    m_defaults.applyChanges({{DefaultsKey::menuBarHideIconWithMetrics, false}, {DefaultsKey::notchHidesMenuBarIcon, false}});
    if (m_isReshowingStatusItem)
        return;
    m_isReshowingStatusItem = true;
    if (StatusItemController* c = controller())
        c->recreateStatusItem();
    verifyIconReappeared(reshowAttempts, reshowSettlingGrace, false);
}

void StatusItemRecovery::verifyIconReappeared(int attemptsLeft, int settlingGraceLeft, bool placementWasReset) {
    QPointer<StatusItemRecovery> self(this);
    m_clock.schedule(checkInterval, [self, attemptsLeft, settlingGraceLeft, placementWasReset] {
        if (self)
            self->checkIconReappeared(attemptsLeft, settlingGraceLeft, placementWasReset);
    });
}

void StatusItemRecovery::checkIconReappeared(int attemptsLeft, int settlingGraceLeft, bool placementWasReset) {
    StatusItemController* c = controller();
    if (m_defaults.boolValue(DefaultsKey::menuBarHideIconWithMetrics) ||
        MenuBarSpacingSupport::islandHidesStatusIcon(m_defaults, c && c->islandHiddenInFullscreen())) {
        // A setting hides the icon again.
        m_isReshowingStatusItem = false;
        return;
    }
    if (iconIsOnScreen()) {
        m_isReshowingStatusItem = false;
        logStatusItemPlacement(QStringLiteral("appeared"));
        return;
    }
    platform::StatusItem* item = mainItem();
    const std::optional<Rect> frame = item ? item->frame() : std::nullopt;
    if (StatusItemPlacementSupport::shouldKeepWaitingForSettlement(
            false, StatusItemAnchorSupport::isSettlingStatusFrame(frame), settlingGraceLeft)) {
        logStatusItemPlacement(QStringLiteral("settling"));
        verifyIconReappeared(attemptsLeft, settlingGraceLeft - 1, placementWasReset);
        return;
    }
    if (attemptsLeft > 1) {
        verifyIconReappeared(attemptsLeft - 1, settlingGraceLeft, placementWasReset);
        return;
    }
    const Strings& texts = L10n::shared().s();
    if (menuBarAllowance && menuBarAllowance() == MenuBarAllowance::Disallowed) {
        m_isReshowingStatusItem = false;
        logStatusItemPlacement(QStringLiteral("disallowed by system"));
        showStillHiddenAlert(texts.menuBarIconDisallowedBody);
        return;
    }
    if (placementWasReset) {
        m_isReshowingStatusItem = false;
        logStatusItemPlacement(QStringLiteral("still hidden"));
        QString body = texts.menuBarIconStillHiddenBody;
        if (const auto name = organizer())
            body += QStringLiteral("\n\n") + TextFormat::fill(texts.menuBarIconManagerHintFormat, {*name, *name});
        showStillHiddenAlert(body);
        return;
    }
    logStatusItemPlacement(QStringLiteral("resetting placement"));
    resetStatusItemPlacementIdentity();
    verifyIconReappeared(reshowAttempts, reshowSettlingGrace, true);
}

void StatusItemRecovery::resetStatusItemPlacementIdentity() {
    StatusItemController* c = controller();
    if (!c)
        return;
    c->resetStatusItemPlacementIdentity();
}

void StatusItemRecovery::showStillHiddenAlert(const QString& body) {
    m_dialogs.showMessage({L10n::shared().s().menuBarIconStillHiddenTitle, body, platform::DialogService::MessageStyle::Warning});
}
