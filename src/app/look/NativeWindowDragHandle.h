#pragma once

#include <QtQuick/QQuickItem>

// An empty area over a title region: pressing it starts moving the whole window, at once, even
// when the window is not active.
class NativeWindowDragHandle : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit NativeWindowDragHandle(QQuickItem* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
