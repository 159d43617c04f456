#include "app/look/NativeWindowDragHandle.h"

#include <QtGui/QMouseEvent>
#include <QtQuick/QQuickWindow>

NativeWindowDragHandle::NativeWindowDragHandle(QQuickItem* parent) : QQuickItem(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
}

void NativeWindowDragHandle::mousePressEvent(QMouseEvent* event) {
    QQuickWindow* w = window();
    if (!w) {
        event->ignore();
        return;
    }
    w->startSystemMove();
    event->accept();
}
