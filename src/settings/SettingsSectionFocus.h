#pragma once

#include "settings/SettingsRouter.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace platform {
class Clock;
}

// Brings the section a request names into view on the shown page and flashes a highlight around
// it. When the page is shown, and at every later request, it consumes the pending request meant
// for this page; then, on the next turn, it scrolls to the section and shows the highlight,
// scrolls once more 0.08 s later (the page may still be laying out), and fades the highlight out
// 1.8 s after that. A newer request stops the steps of an older one. The general and energy pages
// are built narrowed to the section and do not scroll.
class SettingsSectionFocus : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SettingsSectionFocus)
    QML_UNCREATABLE("made by the settings view model")
    // The section the highlight is drawn around (a section anchor's raw value, or empty); it
    // stays while the highlight fades out.
    Q_PROPERTY(QString highlightAnchor READ highlightAnchor NOTIFY highlightChanged)
    // The highlight is showing (or fading in).
    Q_PROPERTY(bool highlightVisible READ highlightVisible NOTIFY highlightChanged)
public:
    // How a change of the highlight or a scroll moves: at once, in 0.3 s ease-in-out, or fading
    // out in 0.4 s ease-out.
    enum class Motion { immediate, easeInOut, easeOut };
    Q_ENUM(Motion)

    SettingsSectionFocus(SettingsRouter& router, platform::Clock& clock, std::function<bool()> reduceMotion,
                         QObject* parent = nullptr);

    // `page` is shown afresh: no highlight, then the pending request for it is consumed.
    void show(SettingsPage page);
    std::optional<SettingsPage> page() const { return m_page; }

    std::optional<SettingsSectionAnchor> focusedAnchor() const { return m_focusedAnchor; }
    std::optional<SettingsSectionAnchor> lastFocusedAnchor() const { return m_lastFocusedAnchor; }
    QString highlightAnchor() const;
    bool highlightVisible() const { return m_focusedAnchor && m_focusedAnchor == m_lastFocusedAnchor; }
    // How the last change of the highlight is to be shown.
    Motion highlightMotion() const { return m_motion; }

    // How long a motion takes (0: at once) and its easing curve (a QEasingCurve::Type).
    static int durationMs(Motion motion);
    static int easingType(Motion motion);

Q_SIGNALS:
    // The highlight shows or hides, over `durationMs` with `easingType`.
    void highlightChanged(int durationMs, int easingType);
    // Centre the section marked with `anchor` in the page's scroll area, likewise.
    void scrollRequested(const QString& anchor, int durationMs, int easingType);

private:
    void consume();
    void focus(SettingsSectionAnchor anchor);
    void setFocused(std::optional<SettingsSectionAnchor> anchor, Motion motion);

    SettingsRouter& m_router;
    platform::Clock& m_clock;
    std::function<bool()> m_reduceMotion;
    std::optional<SettingsPage> m_page;
    std::optional<SettingsSectionAnchor> m_focusedAnchor;
    std::optional<SettingsSectionAnchor> m_lastFocusedAnchor;
    // Never a request's id until a request is consumed.
    QUuid m_highlightID = QUuid::createUuid();
    Motion m_motion = Motion::immediate;
};
