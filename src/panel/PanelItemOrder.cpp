#include "panel/PanelItemOrder.h"

#include "panel/PanelLayout.h"
#include "panel/PanelReorderSupport.h"
#include "platform/Platform.h"

PanelItemOrder::PanelItemOrder(QObject* parent) : PanelItemOrder(platform::Platform::shared().userDefaults(), parent) {}

PanelItemOrder::PanelItemOrder(platform::UserDefaults& defaults, QObject* parent)
    : QAbstractListModel(parent), m_defaults(defaults) {}

void PanelItemOrder::setSettingsKey(const QString& key) {
    if (key == m_key)
        return;
    m_key = key;
    Q_EMIT settingsChanged();
    reload();
}

void PanelItemOrder::setDefaultOrder(const QStringList& order) {
    if (order == m_defaultOrder)
        return;
    m_defaultOrder = order;
    Q_EMIT settingsChanged();
    reload();
}

void PanelItemOrder::reload() {
    show(m_key.isEmpty() ? m_defaultOrder : PanelLayout::itemOrder(m_defaults, m_key, m_defaultOrder));
}

void PanelItemOrder::show(const QStringList& order) {
    if (order == m_order)
        return;
    if (const auto move = PanelReorderSupport::singleMove(m_order, order)) {
        // Qt counts the destination in the list before the move.
        beginMoveRows({}, move->from, move->from, {}, move->to > move->from ? move->to + 1 : move->to);
        m_order = order;
        endMoveRows();
    } else {
        beginResetModel();
        m_order = order;
        endResetModel();
    }
    Q_EMIT orderChanged();
}

int PanelItemOrder::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_order.size()); }

QVariant PanelItemOrder::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_order.size() || role != ItemRole)
        return {};
    return m_order.at(index.row());
}

QHash<int, QByteArray> PanelItemOrder::roleNames() const { return {{ItemRole, "item"}}; }

void PanelItemOrder::startDrag(const QString& item) {
    if (!m_order.contains(item) || item == m_dragging)
        return;
    m_dragging = item;
    Q_EMIT draggingChanged();
}

void PanelItemOrder::dragEntered(const QString& item) {
    if (m_dragging.isEmpty())
        return;
    const std::optional<QStringList> moved = PanelReorderSupport::moved(m_order, m_dragging, item);
    if (!moved)
        return;
    show(*moved);
    if (!m_key.isEmpty())
        PanelLayout::setItemOrder(m_defaults, m_key, m_order);
}

void PanelItemOrder::endDrag() {
    if (m_dragging.isEmpty())
        return;
    m_dragging.clear();
    Q_EMIT draggingChanged();
}

void PanelItemOrder::reset() {
    if (!m_key.isEmpty())
        PanelLayout::resetItemOrder(m_defaults, m_key);
    reload();
}
