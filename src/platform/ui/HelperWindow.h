#pragma once

class QWindow;

namespace platform {

// Marks a floating panel's window, before it is shown, as a helper of the application on the X11
// desktop: on every virtual desktop, and kept off the task bar and pager. Nothing elsewhere.
void markHelperWindow(QWindow* window);

} // namespace platform
