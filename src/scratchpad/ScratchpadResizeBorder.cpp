#include "scratchpad/ScratchpadResizeBorder.h"

#include "platform/ui/LinuxScreens.h"

#include <QtGui/QCursor>
#include <QtQuick/QQuickWindow>

namespace {

using Zone = ScratchpadResizeSupport::Zone;

Qt::Edges edgesOf(Zone zone) {
    switch (zone) {
    case Zone::topLeft: return Qt::TopEdge | Qt::LeftEdge;
    case Zone::topRight: return Qt::TopEdge | Qt::RightEdge;
    case Zone::bottomLeft: return Qt::BottomEdge | Qt::LeftEdge;
    case Zone::bottomRight: return Qt::BottomEdge | Qt::RightEdge;
    case Zone::left: return Qt::LeftEdge;
    case Zone::right: return Qt::RightEdge;
    case Zone::top: return Qt::TopEdge;
    case Zone::bottom: return Qt::BottomEdge;
    }
    return {};
}

} // namespace

ScratchpadResizeBorder::ScratchpadResizeBorder(QQuickItem* parent) : QQuickItem(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
}

platform::Point ScratchpadResizeBorder::upward(const QPointF& point) const { return {point.x(), height() - point.y()}; }

bool ScratchpadResizeBorder::contains(const QPointF& point) const {
    return ScratchpadResizeSupport::hits(upward(point), {width(), height()});
}

void ScratchpadResizeBorder::hoverMoveEvent(QHoverEvent* event) {
    const platform::Point p = upward(event->position());
    const platform::Size size{width(), height()};
    Qt::CursorShape shape = Qt::ArrowCursor;
    for (const ScratchpadResizeSupport::CursorRect& area : ScratchpadResizeSupport::cursorRects(size))
        if (area.rect.contains(p))
            shape = area.cursor == ScratchpadResizeSupport::Cursor::leftRight ? Qt::SizeHorCursor : Qt::SizeVerCursor;
    setCursor(shape);
    QQuickItem::hoverMoveEvent(event);
}

void ScratchpadResizeBorder::mousePressEvent(QMouseEvent* event) {
    QQuickWindow* w = window();
    const std::optional<Zone> zone = ScratchpadResizeSupport::zone(upward(event->position()), {width(), height()});
    if (!w || !zone) {
        event->ignore();
        return;
    }
    event->accept();
    if (w->startSystemResize(edgesOf(*zone)))
        return;
    // No window manager to do it: follow the pointer from the press.
    m_tracking = Tracking{*zone, platform::LinuxScreens::toGlobal(QRectF(w->geometry())), event->globalPosition()};
}

void ScratchpadResizeBorder::mouseMoveEvent(QMouseEvent* event) {
    QQuickWindow* w = window();
    if (!m_tracking || !w)
        return;
    const QPointF delta = event->globalPosition() - m_tracking->pressed;
    // Global coordinates grow upward.
    const platform::Rect frame = ScratchpadResizeSupport::resizedFrame(m_tracking->zone, m_tracking->start, delta.x(), -delta.y());
    w->setGeometry(platform::LinuxScreens::toQt(frame).toRect());
}

void ScratchpadResizeBorder::mouseReleaseEvent(QMouseEvent*) { m_tracking.reset(); }
