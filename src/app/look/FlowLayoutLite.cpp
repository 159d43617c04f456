#include "app/look/FlowLayoutLite.h"

#include <algorithm>

FlowLayoutLite::FlowLayoutLite(QQuickItem* parent) : QQuickItem(parent) { setImplicitWidth(defaultWidth); }

void FlowLayoutLite::setSpacing(qreal spacing) {
    if (spacing == m_spacing)
        return;
    m_spacing = spacing;
    Q_EMIT spacingChanged();
    polish();
}

QSizeF FlowLayoutLite::sizeThatFits(std::optional<double> proposedWidth, const QList<QSizeF>& items, double spacing) {
    const double width = proposedWidth.value_or(defaultWidth);
    double rowWidth = 0;
    double y = 0;
    double rowHeight = 0;
    for (const QSizeF& item : items) {
        if (rowWidth > 0 && rowWidth + item.width() > width) {
            y += rowHeight + spacing;
            rowWidth = 0;
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, item.height());
        rowWidth += item.width() + spacing;
    }
    return QSizeF(width, y + rowHeight);
}

QList<QPointF> FlowLayoutLite::placeSubviews(const QRectF& bounds, const QList<QSizeF>& items, double spacing) {
    QList<QPointF> places;
    places.reserve(items.size());
    double x = bounds.left();
    double y = bounds.top();
    double rowHeight = 0;
    for (const QSizeF& item : items) {
        if (x > bounds.left() && x + item.width() > bounds.right()) {
            x = bounds.left();
            y += rowHeight + spacing;
            rowHeight = 0;
        }
        places.append(QPointF(x, y));
        rowHeight = std::max(rowHeight, item.height());
        x += item.width() + spacing;
    }
    return places;
}

QList<QQuickItem*> FlowLayoutLite::laidOutChildren() const {
    QList<QQuickItem*> children;
    for (QQuickItem* child : childItems()) {
        // A Repeater is no item of the layout; the items it makes are.
        if (child->isVisible() && !child->inherits("QQuickRepeater"))
            children.append(child);
    }
    return children;
}

void FlowLayoutLite::itemChange(ItemChange change, const ItemChangeData& data) {
    if (change == ItemChildAddedChange) {
        QQuickItem* child = data.item;
        connect(child, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
        connect(child, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
        connect(child, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
        polish();
    } else if (change == ItemChildRemovedChange) {
        disconnect(data.item, nullptr, this, nullptr);
        polish();
    }
    QQuickItem::itemChange(change, data);
}

void FlowLayoutLite::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        polish();
}

void FlowLayoutLite::updatePolish() {
    const QList<QQuickItem*> children = laidOutChildren();
    QList<QSizeF> sizes;
    sizes.reserve(children.size());
    for (QQuickItem* child : children)
        sizes.append(QSizeF(child->implicitWidth(), child->implicitHeight()));

    const std::optional<double> proposed = widthValid() ? std::optional<double>(width()) : std::nullopt;
    const QSizeF fitting = sizeThatFits(proposed, sizes, m_spacing);
    setImplicitSize(fitting.width(), fitting.height());

    const QList<QPointF> places = placeSubviews(QRectF(0, 0, width(), height()), sizes, m_spacing);
    for (qsizetype i = 0; i < children.size(); ++i) {
        children[i]->setPosition(places[i]);
        children[i]->setSize(sizes[i]);
    }
}
