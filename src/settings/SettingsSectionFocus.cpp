#include "settings/SettingsSectionFocus.h"

#include "platform/core/Clock.h"

#include <QtCore/QEasingCurve>
#include <QtCore/QPointer>

namespace {

constexpr double secondScrollDelay = 0.08;
constexpr double fadeOutDelay = 1.8;

} // namespace

SettingsSectionFocus::SettingsSectionFocus(SettingsRouter& router, platform::Clock& clock,
                                           std::function<bool()> reduceMotion, QObject* parent)
    : QObject(parent), m_router(router), m_clock(clock), m_reduceMotion(std::move(reduceMotion)) {
    connect(&m_router, &SettingsRouter::requestIDChanged, this, [this] {
        if (m_page)
            consume();
    });
}

int SettingsSectionFocus::durationMs(Motion motion) {
    switch (motion) {
    case Motion::immediate:
        return 0;
    case Motion::easeInOut:
        return 300;
    case Motion::easeOut:
        return 400;
    }
    return 0;
}

int SettingsSectionFocus::easingType(Motion motion) {
    return motion == Motion::easeOut ? QEasingCurve::OutQuad : QEasingCurve::InOutQuad;
}

QString SettingsSectionFocus::highlightAnchor() const {
    return m_lastFocusedAnchor ? rawValue(*m_lastFocusedAnchor) : QString();
}

void SettingsSectionFocus::show(SettingsPage page) {
    m_page = page;
    m_lastFocusedAnchor.reset();
    m_highlightID = QUuid::createUuid();
    setFocused(std::nullopt, Motion::immediate);
    consume();
}

void SettingsSectionFocus::setFocused(std::optional<SettingsSectionAnchor> anchor, Motion motion) {
    m_focusedAnchor = anchor;
    m_motion = motion;
    Q_EMIT highlightChanged(durationMs(motion), easingType(motion));
}

void SettingsSectionFocus::consume() {
    const auto request = m_router.pendingDestinationRequest();
    if (!request || request->destination.page != m_page)
        return;
    const QUuid id = request->id;
    m_router.consumeDestinationRequest(id);
    m_highlightID = id;
    const auto anchor = request->destination.sectionAnchor;
    if (!anchor) {
        setFocused(std::nullopt, Motion::immediate);
        return;
    }
    m_lastFocusedAnchor = anchor;
    // The fading highlight keeps its frame; a new one starts from there.
    setFocused(m_focusedAnchor, Motion::immediate);

    QPointer<SettingsSectionFocus> self(this);
    const SettingsSectionAnchor section = *anchor;
    m_clock.schedule(0, [self, id, section] {
        if (!self || self->m_highlightID != id)
            return;
        self->focus(section);
        self->m_clock.schedule(secondScrollDelay, [self, id, section] {
            if (!self || self->m_highlightID != id)
                return;
            self->focus(section);
            self->m_clock.schedule(fadeOutDelay, [self, id] {
                if (!self || self->m_highlightID != id)
                    return;
                self->setFocused(std::nullopt, self->m_reduceMotion() ? Motion::immediate : Motion::easeOut);
            });
        });
    });
}

void SettingsSectionFocus::focus(SettingsSectionAnchor anchor) {
    if (m_page == SettingsPage::general || m_page == SettingsPage::energy) {
        setFocused(anchor, Motion::immediate);
        return;
    }
    const Motion motion = m_reduceMotion() ? Motion::immediate : Motion::easeInOut;
    Q_EMIT scrollRequested(rawValue(anchor), durationMs(motion), easingType(motion));
    setFocused(anchor, motion);
}
