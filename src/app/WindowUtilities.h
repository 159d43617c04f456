#pragma once

#include <QtCore/QSizeF>

class QQuickItem;
class QWindow;

namespace WindowUtilities {

// Marks a floating panel's window, before it is shown, as a helper of the application on the X11
// desktop: on every virtual desktop, and kept off the task bar and pager. Nothing elsewhere.
void prepareOverlayWindow(QWindow* window);

// The size a view wants; inside a window, positioners and layouts in it settle their sizes first.
QSizeF fittingSize(QQuickItem* view);

} // namespace WindowUtilities
