#pragma once

#include <QtGui/QColor>
#include <QtGui/QPainterPath>
#include <QtQuick/QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The mark of the X social network, in one colour, filling the largest centred square of the
// item. Drawn on a 24-unit grid: the outline of the whole mark, and inside it the bar of the wide
// stroke wound the other way, so either fill rule cuts it out.
class XLogoShape : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
public:
    explicit XLogoShape(QQuickItem* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    // The mark's path for `rect`: grid unit s = min(width, height) / 24, the grid's origin at
    // (centre x - 12s, centre y - 12s), y growing downward.
    static QPainterPath path(const QRectF& rect);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void colorChanged();

private:
    QColor m_color = Qt::black;
};
