#pragma once

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtQuick/QQuickItem>
#include <optional>

// A minimal wrapping layout: its children left to right at their own sizes, a new row whenever
// the next one does not fit, `spacing` between items and between rows. Rows are top-aligned; a
// child wider than the layout sits alone in its row and sticks out. Without a width of its own
// the layout is 380 wide.
class FlowLayoutLite : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
public:
    static constexpr double defaultWidth = 380;

    explicit FlowLayoutLite(QQuickItem* parent = nullptr);

    qreal spacing() const { return m_spacing; }
    void setSpacing(qreal spacing);

    // The size for a proposed width (none: the default width) and the items' ideal sizes.
    static QSizeF sizeThatFits(std::optional<double> proposedWidth, const QList<QSizeF>& items, double spacing);
    // The top-left corner of each item inside `bounds` (y down).
    static QList<QPointF> placeSubviews(const QRectF& bounds, const QList<QSizeF>& items, double spacing);

Q_SIGNALS:
    void spacingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;

private:
    QList<QQuickItem*> laidOutChildren() const;

    qreal m_spacing = 0;
};
