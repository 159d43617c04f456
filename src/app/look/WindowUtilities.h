#pragma once

#include <QtCore/QSizeF>

class QQuickItem;

namespace WindowUtilities {

// The size a view wants; inside a window, positioners and layouts in it settle their sizes first.
QSizeF fittingSize(QQuickItem* view);

} // namespace WindowUtilities
