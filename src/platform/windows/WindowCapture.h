#pragma once

#include "platform/windows/WindowSystem.h"

#include <QtGui/QImage>
#include <optional>

namespace platform {

// Pictures of other applications' windows. Calls may take a while (they copy pixels from the
// window server) and are made from a worker thread, one at a time; every answer is a picture of
// at least 2 × 2 pixels or none.
class WindowCapture {
public:
    virtual ~WindowCapture() = default;

    // Whether pictures can be taken at all (a window server that gives them).
    virtual bool isAvailable() const = 0;
    // The window as the window server draws it, its frame and decoration included: the composited
    // picture while a compositor runs (whole even when other windows cover it), else what the
    // screen shows of it. None for a window that is not drawn (minimized, on another desktop) or
    // not known.
    virtual std::optional<QImage> captureWindow(WindowID id) = 0;
    // The application's own content of the window, without the window manager's decoration; for
    // windows whose first picture did not serve.
    virtual std::optional<QImage> captureWindowContent(WindowID id) = 0;
};

} // namespace platform
