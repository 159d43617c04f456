#include "panel/PopoverBubble.h"

#include <QtGui/QPainter>

PopoverBubble::PopoverBubble(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &PopoverBubble::shapeChanged, this, [this] { update(); });
}

QPainterPath PopoverBubble::path(const QRectF& rect, double r, double w, double h, double c) {
    const QRectF body(rect.left(), rect.top() + h, rect.width(), rect.height() - h);
    const double x = rect.right() - c;
    QPainterPath p;
    p.moveTo(body.left() + r, body.top());
    p.lineTo(x - w / 2, body.top());
    p.lineTo(x, rect.top());
    p.lineTo(x + w / 2, body.top());
    p.lineTo(body.right() - r, body.top());
    // Corners clockwise on screen: top right, bottom right, bottom left, top left.
    p.arcTo(QRectF(body.right() - 2 * r, body.top(), 2 * r, 2 * r), 90, -90);
    p.lineTo(body.right(), body.bottom() - r);
    p.arcTo(QRectF(body.right() - 2 * r, body.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
    p.lineTo(body.left() + r, body.bottom());
    p.arcTo(QRectF(body.left(), body.bottom() - 2 * r, 2 * r, 2 * r), 270, -90);
    p.lineTo(body.left(), body.top() + r);
    p.arcTo(QRectF(body.left(), body.top(), 2 * r, 2 * r), 180, -90);
    p.closeSubpath();
    return p;
}

void PopoverBubble::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    const double inset = m_strokeWidth / 2;
    const QPainterPath outline = path(QRectF(0, 0, width(), height()).adjusted(inset, inset, -inset, -inset),
                                      m_cornerRadius, m_arrowWidth, m_arrowHeight, m_arrowCenterFromTrailing);
    painter->fillPath(outline, m_fill);
    if (m_strokeWidth > 0)
        painter->strokePath(outline, QPen(m_stroke, m_strokeWidth));
}
