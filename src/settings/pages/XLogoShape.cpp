#include "settings/pages/XLogoShape.h"

#include <QtGui/QPainter>
#include <array>

namespace {

// The outline, clockwise on screen: the wide stroke from the top left, the thin one's upper arm,
// the wide stroke's lower end, the thin one's lower arm.
constexpr std::array<QPointF, 12> outline{{{1.25, 2.25},
                                           {8.0, 2.25},
                                           {13.05, 8.89},
                                           {18.9, 2.25},
                                           {21.6, 2.25},
                                           {14.3, 10.54},
                                           {22.83, 21.75},
                                           {16.08, 21.75},
                                           {10.68, 14.65},
                                           {4.44, 21.75},
                                           {1.74, 21.75},
                                           {9.43, 13.01}}};
// The inside of the wide stroke, counter-clockwise.
constexpr std::array<QPointF, 4> bar{{{3.8, 3.7}, {16.43, 20.3}, {20.28, 20.3}, {7.65, 3.7}}};

} // namespace

XLogoShape::XLogoShape(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void XLogoShape::setColor(const QColor& color) {
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

QPainterPath XLogoShape::path(const QRectF& rect) {
    const double s = std::min(rect.width(), rect.height()) / 24;
    const QPointF origin(rect.center().x() - 12 * s, rect.center().y() - 12 * s);
    const auto place = [&](const QPointF& p) { return origin + p * s; };
    QPainterPath result;
    result.setFillRule(Qt::WindingFill);
    const auto add = [&](const auto& corners) {
        result.moveTo(place(corners.front()));
        for (std::size_t i = 1; i < corners.size(); ++i)
            result.lineTo(place(corners[i]));
        result.closeSubpath();
    };
    add(outline);
    add(bar);
    return result;
}

void XLogoShape::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(path(QRectF(0, 0, width(), height())), m_color);
}
