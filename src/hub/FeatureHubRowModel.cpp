#include "hub/FeatureHubRowModel.h"

#include <QtCore/QVariantMap>

FeatureHubRowModel::FeatureHubRowModel(AppFeature feature, bool showsSeparator, QObject* parent)
    : QObject(parent), m_showsSeparator(showsSeparator) {
    m_row.feature = feature;
}

void FeatureHubRowModel::setRow(const FeatureHubSupport::Row& row) {
    Q_ASSERT(row.feature == m_row.feature);
    if (row == m_row)
        return;
    m_row = row;
    Q_EMIT changed();
}

void FeatureHubRowModel::setHighlighted(bool highlighted) {
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    Q_EMIT highlightedChanged();
}

QVariantList FeatureHubRowModel::permissions() const {
    QVariantList list;
    for (const auto& entry : m_row.permissions)
        list.append(QVariantMap{{QStringLiteral("symbol"), entry.symbol}, {QStringLiteral("name"), entry.name}});
    return list;
}
