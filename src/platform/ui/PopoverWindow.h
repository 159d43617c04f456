#pragma once

#include "platform/core/Geometry.h"

#include <QtCore/QObject>
#include <functional>
#include <optional>

namespace platform {

class Screens;

// The last input event a window handled, in the terms the popover's re-open rule asks about.
struct WindowEvent {
    enum class Type { LeftMouseDown, LeftMouseUp, RightMouseDown, RightMouseUp, KeyDown, KeyUp, Other };
    Type type = Type::Other;
    int windowNumber = 0;
    double timestamp = 0;     // Clock::uptime() when the event arrived
    Point locationInWindow;   // from the window's bottom-left corner, y up
    friend bool operator==(const WindowEvent&, const WindowEvent&) = default;
};

// The frameless window that hangs below a status item and holds the menu panel. It places itself
// like a popover: centred below its positioning rectangle, kept on that rectangle's screen, and
// placed again there whenever its content changes size. Everything else about where it goes and
// when it closes is decided by its owner.
class PopoverWindow : public QObject {
    Q_OBJECT
public:
    // The fade of an animated show or close, in seconds.
    static constexpr double fadeDuration = 0.12;
    // The empty menu panel's size until the panel sets its own.
    static constexpr Size defaultContentSize{332, 220};

    using QObject::QObject;

    virtual bool isShown() const = 0;
    // Shows the window below `positioningRect` (global, y up). When it is shown already it moves
    // to the new rectangle without showing again. willShow() is emitted before a first show.
    virtual void show(const Rect& positioningRect, bool animated) = 0;
    // Starts closing: willClose() at once, didClose() once the window is gone (after the fade when
    // animated). isShown() stays true until then. Nothing happens when it is not shown.
    virtual void close(bool animated) = 0;
    virtual Rect frame() const = 0;
    virtual void setFrame(const Rect& frame) = 0;
    virtual void setContentSize(Size size) = 0;
    // Positive and stable for the life of the window.
    virtual int windowNumber() const = 0;
    // Gives the window the keyboard (which on this platform is also what activates the app).
    virtual void makeKey() = 0;
    // The last mouse or key event the window received, if any.
    virtual std::optional<WindowEvent> currentEvent() const = 0;

    // Asked when something other than the owner wants the window closed (the window manager);
    // when it answers false the window stays. A missing answer means yes.
    std::function<bool()> shouldClose;

    // Where show() puts a window of `size` for `positioningRect`: centred on its middle and hanging
    // from its bottom edge, or standing on its top edge when only that fits, kept inside the
    // visible frame of the screen it belongs to (edgeMargin off its sides where it fits), never
    // above that frame's top (so not over a panel that reserves its place), on whole points.
    static Rect placedFrame(Size size, const Rect& positioningRect, const Screens& screens);
    static constexpr double edgeMargin = 8;

Q_SIGNALS:
    void willShow();
    void willClose();
    void didClose();
    void moved();
    void resized();
    // A mouse press somewhere outside the window, in another application (global coordinates).
    void mouseDownOutside(platform::Point where);
    // The keyboard focus went to another application with no mouse press behind it (a key, a new
    // window taking it).
    void focusLeftForElsewhere();
    void escapePressed();
};

} // namespace platform
