#pragma once

#include "core/features/FeatureGroup.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

class FeatureHubRowModel;

// One group card of the feature hub: its header with the installed count and the rows it lists
// while it is open. The island's card lists the island's extensions here; the island's own row
// stands above them.
class FeatureHubGroupModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the feature hub")
    Q_PROPERTY(QString group READ group CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(double shareValue READ shareValue NOTIFY changed)
    Q_PROPERTY(double shareTotal READ shareTotal NOTIFY changed)
    Q_PROPERTY(bool expanded READ expanded NOTIFY expandedChanged)
    // The rows while the card is open; none while it is closed.
    Q_PROPERTY(QList<QObject*> shownRows READ shownRows NOTIFY expandedChanged)
    // The monitor group's note while no monitor feature is installed.
    Q_PROPERTY(QString note READ note NOTIFY changed)

public:
    FeatureHubGroupModel(FeatureGroup group, QList<FeatureHubRowModel*> rows, QObject* parent = nullptr);

    FeatureGroup featureGroup() const { return m_group; }
    QString group() const { return rawValue(m_group); }
    QString title() const { return m_title; }
    QString symbol() const { return m_symbol; }
    QString countText() const;
    double shareValue() const;
    double shareTotal() const;
    bool expanded() const { return m_expanded; }
    QList<QObject*> shownRows() const;
    const QList<FeatureHubRowModel*>& rows() const { return m_rows; }
    QString note() const { return m_note; }

    void setHeader(const QString& title, const QString& symbol, int installed, int total, const QString& note);
    void setExpanded(bool expanded);

Q_SIGNALS:
    void changed();
    void expandedChanged();

private:
    FeatureGroup m_group;
    QList<FeatureHubRowModel*> m_rows;
    QString m_title;
    QString m_symbol;
    int m_installed = 0;
    int m_total = 0;
    QString m_note;
    bool m_expanded = true;
};
