#pragma once

#include "platform/core/Clock.h"
#include "platform/ui/PopoverWindow.h"

namespace platform {

// A popover window that lives in memory: it places itself like the real one, fades on the given
// clock, and lets a test click outside it, press Escape, or have the system close it.
class SimPopoverWindow final : public PopoverWindow {
    Q_OBJECT
public:
    SimPopoverWindow(Clock& clock, const Screens& screens, QObject* parent = nullptr);
    ~SimPopoverWindow() override;

    bool isShown() const override { return m_shown; }
    void show(const Rect& positioningRect, bool animated) override;
    void close(bool animated) override;
    Rect frame() const override { return m_frame; }
    void setFrame(const Rect& frame) override;
    void setContentSize(Size size) override;
    int windowNumber() const override { return m_number; }
    void makeKey() override { m_isKey = m_shown; }
    std::optional<WindowEvent> currentEvent() const override { return m_event; }

    // Scripted use.
    // The window system refuses to show the window (it stays hidden, and no willShow()).
    void setRefusesToShow(bool refuses) { m_refusesToShow = refuses; }
    void setCurrentEvent(std::optional<WindowEvent> event) { m_event = event; }
    void clickOutside(Point where) { Q_EMIT mouseDownOutside(where); }
    void pressEscape() { Q_EMIT escapePressed(); }
    // The window manager asks the window to close; it fades out unless shouldClose says no.
    void requestCloseByWindowManager();
    // The window disappears without anyone being asked.
    void closeBySystem();

    bool isKey() const { return m_isKey; }
    bool isClosing() const { return m_fadeTimer != 0; }
    std::optional<Rect> positioningRect() const { return m_positioningRect; }
    int showCount() const { return m_showCount; }
    int frameChanges() const { return m_frameChanges; }
    bool lastShowAnimated() const { return m_lastShowAnimated; }
    bool lastCloseAnimated() const { return m_lastCloseAnimated; }

private:
    void place();
    void applyFrame(const Rect& frame);
    void finishClose();

    Clock& m_clock;
    const Screens& m_screens;
    int m_number;
    bool m_shown = false;
    bool m_isKey = false;
    bool m_refusesToShow = false;
    Size m_contentSize = defaultContentSize;
    Rect m_frame;
    std::optional<Rect> m_positioningRect;
    std::optional<WindowEvent> m_event;
    TimerId m_fadeTimer = 0;
    int m_showCount = 0;
    int m_frameChanges = 0;
    bool m_lastShowAnimated = false;
    bool m_lastCloseAnimated = false;
};

} // namespace platform
