#pragma once

#include "platform/core/Clock.h"
#include "platform/ui/PopoverWindow.h"

#include <memory>

class QQuickItem;
class QQuickWindow;
class QVariantAnimation;

namespace platform {

// The popover as a frameless, always-on-top tool window (no taskbar entry, not managed as an
// ordinary window). It takes the keyboard when shown; losing it to another application counts as
// a click outside, at the pointer, since X11 tells a client nothing about clicks in other clients'
// windows. Clicks in our own other windows do not.
class LinuxPopoverWindow final : public PopoverWindow {
    Q_OBJECT
public:
    LinuxPopoverWindow(Clock& clock, const Screens& screens, QObject* parent = nullptr);
    ~LinuxPopoverWindow() override;

    bool isShown() const override;
    void show(const Rect& positioningRect, bool animated) override;
    void close(bool animated) override;
    Rect frame() const override;
    void setFrame(const Rect& frame) override;
    void setContentSize(Size size) override;
    int windowNumber() const override { return m_number; }
    void makeKey() override;
    std::optional<WindowEvent> currentEvent() const override { return m_event; }

    QQuickWindow* quickWindow() const;
    // The item the menu panel's view goes into; it always fills the window.
    QQuickItem* contentRoot() const { return m_content; }

private:
    class Window;
    friend class Window;

    void record(WindowEvent::Type type, QPointF qtPosition);
    void finishClose();
    void stopFade();
    void applyGeometry(const Rect& frame);

    Clock& m_clock;
    const Screens& m_screens;
    int m_number;
    std::unique_ptr<Window> m_window;
    QQuickItem* m_content = nullptr;
    QVariantAnimation* m_fade = nullptr;
    Size m_contentSize = defaultContentSize;
    std::optional<Rect> m_positioningRect;
    std::optional<WindowEvent> m_event;
    bool m_shown = false;
    bool m_closing = false;
};

} // namespace platform
