#pragma once

#include "permissions/PermissionGuidePresenter.h"
#include "permissions/PermissionKind.h"
#include "platform/core/Clock.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUuid>
#include <functional>
#include <optional>

class Permissions;
class PermissionGuideModel;

// The permission guide: after a request for accessibility or screen recording that did not grant at
// once, a card that says what to do, waits for the grant while the permission service polls, and
// then closes itself 1.6 s later (accessibility) or offers a relaunch (screen recording, which
// applies only in a fresh process). After 12 s without a grant it suggests starting over. At most
// one card at a time; a new one replaces it.
class PermissionGuideOverlay : public QObject {
    Q_OBJECT
public:
    static constexpr double staleDelay = 12.0;
    static constexpr double dismissDelay = 1.6;

    PermissionGuideOverlay(Permissions& permissions, platform::Clock& clock, QObject* parent = nullptr);
    ~PermissionGuideOverlay() override;

    // The application's guide, made on first use.
    static PermissionGuideOverlay& shared();

    // While true, show() does nothing; a card already up stays (the first-run wizard has its own
    // permissions step).
    static bool suppressed();
    static void setSuppressed(bool suppressed);

    // What puts cards on screen (not owned); without one the guide runs unseen.
    void setPresenter(PermissionGuidePresenter* presenter) { m_presenter = presenter; }
    // Relaunches the application ("Relaunch to apply"); without it the button does nothing.
    void setRelaunch(std::function<void()> relaunch) { m_relaunch = std::move(relaunch); }

    // Replaces any card by a fresh one for `kind` (accessibility or screen recording).
    void show(PermissionKind kind);
    // Closes the card, if any, and cancels everything pending.
    void dismiss();

    bool isShowing() const { return m_showing; }
    std::optional<PermissionKind> kind() const { return m_showing ? std::optional(m_kind) : std::nullopt; }
    PermissionGuideModel* model() const { return m_model; }
    QUuid pollingDemandID() const { return m_pollingDemandID; }

private:
    void takeDownCard();
    void watchGrant(PermissionKind kind);
    void granted(PermissionGuideModel* model, PermissionKind kind);
    void scheduleDismiss();

    Permissions& m_permissions;
    platform::Clock& m_clock;
    PermissionGuidePresenter* m_presenter = nullptr;
    std::function<void()> m_relaunch;
    const QUuid m_pollingDemandID = QUuid::createUuid();
    bool m_showing = false;
    PermissionKind m_kind = PermissionKind::accessibility;
    QPointer<PermissionGuideModel> m_model;
    platform::TimerId m_dismissWork = 0;
    platform::TimerId m_staleWork = 0;
    QMetaObject::Connection m_grantWatcher;
    // Raised whenever the watcher is dropped, so a grant already on its way is not delivered.
    quint64 m_watchGeneration = 0;
};
