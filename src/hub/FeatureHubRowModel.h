#pragma once

#include "hub/FeatureHubSupport.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

// One feature's row on the feature hub: what it shows and offers, as the page last decided it.
// The page keeps one per feature for as long as it lives, so a view of the row stays in place
// while installs change what it shows.
class FeatureHubRowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the feature hub")
    Q_PROPERTY(QString feature READ feature CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(QString accessibilityTitle READ accessibilityTitle NOTIFY changed)
    Q_PROPERTY(bool installed READ installed NOTIFY changed)
    Q_PROPERTY(bool isLink READ isLink NOTIFY changed)
    Q_PROPERTY(bool blocked READ blocked NOTIFY changed)
    Q_PROPERTY(QString blockedReason READ blockedReason NOTIFY changed)
    Q_PROPERTY(QString blockedLabel READ blockedLabel NOTIFY changed)
    Q_PROPERTY(bool showsExperimentalBadge READ showsExperimentalBadge NOTIFY changed)
    Q_PROPERTY(bool showsBetaBadge READ showsBetaBadge NOTIFY changed)
    Q_PROPERTY(QString metadataTitle READ metadataTitle NOTIFY changed)
    Q_PROPERTY(QString metadataSummary READ metadataSummary NOTIFY changed)
    // {symbol, name} per permission, in order.
    Q_PROPERTY(QVariantList permissions READ permissions NOTIFY changed)
    Q_PROPERTY(QStringList energySymbols READ energySymbols NOTIFY changed)
    Q_PROPERTY(QString energyText READ energyText NOTIFY changed)
    Q_PROPERTY(bool highlighted READ highlighted NOTIFY highlightedChanged)
    // Whether a separator follows the row in its list.
    Q_PROPERTY(bool showsSeparator READ showsSeparator CONSTANT)

public:
    FeatureHubRowModel(AppFeature feature, bool showsSeparator, QObject* parent = nullptr);

    // Takes the row's new state, made for this row's feature; tells the view only when something
    // changed.
    void setRow(const FeatureHubSupport::Row& row);
    void setHighlighted(bool highlighted);

    AppFeature appFeature() const { return m_row.feature; }
    QString feature() const { return rawValue(m_row.feature); }
    QString title() const { return m_row.title; }
    QString description() const { return m_row.description; }
    QString accessibilityTitle() const { return m_row.accessibilityTitle; }
    bool installed() const { return m_row.installed; }
    bool isLink() const { return m_row.isLink; }
    bool blocked() const { return m_row.blockedReason.has_value(); }
    QString blockedReason() const { return m_row.blockedReason.value_or(QString()); }
    QString blockedLabel() const { return m_row.blockedLabel; }
    bool showsExperimentalBadge() const { return m_row.showsExperimentalBadge; }
    bool showsBetaBadge() const { return m_row.showsBetaBadge; }
    QString metadataTitle() const { return m_row.metadataTitle; }
    QString metadataSummary() const { return m_row.metadataSummary; }
    QVariantList permissions() const;
    QStringList energySymbols() const { return m_row.energySymbols; }
    QString energyText() const { return m_row.energyText; }
    bool highlighted() const { return m_highlighted; }
    bool showsSeparator() const { return m_showsSeparator; }

Q_SIGNALS:
    void changed();
    void highlightedChanged();

private:
    FeatureHubSupport::Row m_row;
    bool m_showsSeparator;
    bool m_highlighted = false;
};
