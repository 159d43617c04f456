#include "hub/FeatureHubGroupModel.h"

#include "hub/FeatureHubRowModel.h"
#include "hub/FeatureHubSupport.h"

FeatureHubGroupModel::FeatureHubGroupModel(FeatureGroup group, QList<FeatureHubRowModel*> rows, QObject* parent)
    : QObject(parent), m_group(group), m_rows(std::move(rows)) {}

QString FeatureHubGroupModel::countText() const { return FeatureHubSupport::groupCountText(m_installed, m_total); }
double FeatureHubGroupModel::shareValue() const { return FeatureHubSupport::shareValue(m_installed, m_total); }
double FeatureHubGroupModel::shareTotal() const { return FeatureHubSupport::shareTotal(m_total); }

QList<QObject*> FeatureHubGroupModel::shownRows() const {
    QList<QObject*> shown;
    if (m_expanded) {
        for (FeatureHubRowModel* row : m_rows)
            shown.append(row);
    }
    return shown;
}

void FeatureHubGroupModel::setHeader(const QString& title, const QString& symbol, int installed, int total,
                                     const QString& note) {
    if (title == m_title && symbol == m_symbol && installed == m_installed && total == m_total && note == m_note)
        return;
    m_title = title;
    m_symbol = symbol;
    m_installed = installed;
    m_total = total;
    m_note = note;
    Q_EMIT changed();
}

void FeatureHubGroupModel::setExpanded(bool expanded) {
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    Q_EMIT expandedChanged();
}
