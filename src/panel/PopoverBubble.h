#pragma once

#include <QtGui/QColor>
#include <QtGui/QPainterPath>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickPaintedItem>

// The outline of a popover: a rounded body with an arrow on its top edge, the arrow's middle at a
// fixed distance from the trailing edge. Drawn filled and stroked over its item's rectangle.
class PopoverBubble : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double cornerRadius MEMBER m_cornerRadius NOTIFY shapeChanged)
    Q_PROPERTY(double arrowWidth MEMBER m_arrowWidth NOTIFY shapeChanged)
    Q_PROPERTY(double arrowHeight MEMBER m_arrowHeight NOTIFY shapeChanged)
    Q_PROPERTY(double arrowCenterFromTrailing MEMBER m_arrowCenterFromTrailing NOTIFY shapeChanged)
    Q_PROPERTY(QColor fillColor MEMBER m_fill NOTIFY shapeChanged)
    Q_PROPERTY(QColor strokeColor MEMBER m_stroke NOTIFY shapeChanged)
    Q_PROPERTY(double strokeWidth MEMBER m_strokeWidth NOTIFY shapeChanged)

public:
    explicit PopoverBubble(QQuickItem* parent = nullptr);

    // The outline in `rect` (y down): the body is the rectangle below the arrow's height.
    static QPainterPath path(const QRectF& rect, double cornerRadius, double arrowWidth, double arrowHeight,
                             double arrowCenterFromTrailing);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void shapeChanged();

private:
    double m_cornerRadius = 12;
    double m_arrowWidth = 14;
    double m_arrowHeight = 7;
    double m_arrowCenterFromTrailing = 22;
    QColor m_fill = Qt::transparent;
    QColor m_stroke = Qt::transparent;
    double m_strokeWidth = 0;
};
