#include "app/look/WindowUtilities.h"

#include <QtQuick/QQuickItem>

namespace WindowUtilities {

namespace {

void settle(QQuickItem* item) {
    const QList<QQuickItem*> children = item->childItems();
    for (QQuickItem* child : children)
        settle(child);
    item->ensurePolished();
}

} // namespace

QSizeF fittingSize(QQuickItem* view) {
    if (!view)
        return {};
    // Items settle their sizes only inside a window.
    if (view->window())
        settle(view);
    return QSizeF(view->implicitWidth(), view->implicitHeight());
}

} // namespace WindowUtilities
