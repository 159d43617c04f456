#pragma once

#include "platform/core/Geometry.h"
#include "scratchpad/ScratchpadResizeSupport.h"

#include <QtGui/QMouseEvent>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>
#include <optional>

// The resize border of the title-less scratchpad panel, laid over the whole card: a press in its
// edge bands or corner squares resizes the window (through the window manager when it can, else
// by following the pointer itself); every other press reaches the content beneath. It takes the
// first click on an inactive panel.
class ScratchpadResizeBorder : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ScratchpadResizeBorder(QQuickItem* parent = nullptr);

    bool contains(const QPointF& point) const override;

protected:
    void hoverMoveEvent(QHoverEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    platform::Point upward(const QPointF& point) const;

    struct Tracking {
        ScratchpadResizeSupport::Zone zone;
        platform::Rect start;
        QPointF pressed;
    };
    std::optional<Tracking> m_tracking;
};
