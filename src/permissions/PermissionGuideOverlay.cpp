#include "permissions/PermissionGuideOverlay.h"

#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "permissions/PermissionGuideModel.h"
#include "permissions/PermissionTexts.h"
#include "permissions/Permissions.h"
#include "platform/Platform.h"
#include "platform/core/MainQueue.h"

namespace {
bool g_suppressed = false;
} // namespace

PermissionGuideOverlay::PermissionGuideOverlay(Permissions& permissions, platform::Clock& clock, QObject* parent)
    : QObject(parent), m_permissions(permissions), m_clock(clock) {}

PermissionGuideOverlay::~PermissionGuideOverlay() {
    if (m_dismissWork)
        m_clock.cancel(m_dismissWork);
    if (m_staleWork)
        m_clock.cancel(m_staleWork);
}

PermissionGuideOverlay& PermissionGuideOverlay::shared() {
    static PermissionGuideOverlay* instance =
        new PermissionGuideOverlay(Permissions::shared(), platform::Platform::shared().clock());
    return *instance;
}

bool PermissionGuideOverlay::suppressed() { return g_suppressed; }

void PermissionGuideOverlay::setSuppressed(bool suppressed) { g_suppressed = suppressed; }

void PermissionGuideOverlay::show(PermissionKind kind) {
    if (g_suppressed)
        return;
    takeDownCard();

    // Texts are read once: a language change while the card is up does not change them.
    PermissionGuidePresenter::Card card;
    card.guide = FeatureStrings::permissionGuide(L10n::shared().language());
    const PermissionTexts texts = PermissionTexts::current();
    card.permissionName = kind == PermissionKind::accessibility ? texts.central.permissionAccessibility
                                                                : texts.central.permissionScreenRecording;
    card.kind = kind;
    if (m_model)
        m_model->deleteLater();
    m_model = new PermissionGuideModel(this);
    card.model = m_model;
    QPointer<PermissionGuideOverlay> self(this);
    card.onStartOver = [self, kind] {
        if (self)
            self->m_permissions.startOver(kind);
    };
    card.onRelaunch = [self] {
        if (self && self->m_relaunch)
            self->m_relaunch();
    };
    card.onClose = [self] {
        if (self)
            self->dismiss();
    };

    QPointer<PermissionGuideModel> model = m_model;
    m_staleWork = m_clock.schedule(staleDelay, [self, model] {
        if (self)
            self->m_staleWork = 0;
        if (model)
            model->setStale(true);
    });

    m_kind = kind;
    m_showing = true;
    if (m_presenter)
        m_presenter->present(card);
    // The service polls while the card waits, so a grant shows within one interval.
    m_permissions.setActivePermissionSurface(m_pollingDemandID, true);
    watchGrant(kind);
}

void PermissionGuideOverlay::watchGrant(PermissionKind kind) {
    QPointer<PermissionGuideModel> model = m_model;
    const quint64 generation = ++m_watchGeneration;
    // Delivered on a later turn of the main queue, like every grant, and only while this watch lasts.
    const auto deliver = [this, model, kind, generation] {
        QPointer<PermissionGuideOverlay> self(this);
        platform::MainQueue::post([self, model, kind, generation] {
            if (self && self->m_watchGeneration == generation)
                self->granted(model, kind);
        });
    };
    auto* const permissions = &m_permissions;
    if (kind == PermissionKind::accessibility) {
        m_grantWatcher = connect(permissions, &Permissions::accessibilityChanged, this, [deliver](bool on) {
            if (on)
                deliver();
        });
        if (permissions->accessibility())
            deliver();
    } else {
        m_grantWatcher = connect(permissions, &Permissions::screenRecordingChanged, this, [deliver](bool on) {
            if (on)
                deliver();
        });
        if (permissions->screenRecording())
            deliver();
    }
}

void PermissionGuideOverlay::granted(PermissionGuideModel* model, PermissionKind kind) {
    if (model) {
        model->setGranted(true);
        model->setStale(false);
    }
    if (m_staleWork) {
        m_clock.cancel(m_staleWork);
        m_staleWork = 0;
    }
    // Polling for the guide stops; the card stays.
    m_permissions.setActivePermissionSurface(m_pollingDemandID, false);
    // Screen recording applies only after a relaunch: that card stays until the user acts.
    if (kind == PermissionKind::accessibility)
        scheduleDismiss();
}

void PermissionGuideOverlay::scheduleDismiss() {
    if (m_dismissWork)
        m_clock.cancel(m_dismissWork);
    QPointer<PermissionGuideOverlay> self(this);
    m_dismissWork = m_clock.schedule(dismissDelay, [self] {
        if (!self)
            return;
        self->m_dismissWork = 0;
        self->dismiss();
    });
}

void PermissionGuideOverlay::dismiss() {
    takeDownCard();
}

void PermissionGuideOverlay::takeDownCard() {
    m_permissions.setActivePermissionSurface(m_pollingDemandID, false);
    if (m_dismissWork) {
        m_clock.cancel(m_dismissWork);
        m_dismissWork = 0;
    }
    if (m_staleWork) {
        m_clock.cancel(m_staleWork);
        m_staleWork = 0;
    }
    disconnect(m_grantWatcher);
    ++m_watchGeneration;
    if (m_showing && m_presenter)
        m_presenter->takeDown();
    m_showing = false;
}
