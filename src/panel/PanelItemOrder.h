#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QStringList>
#include <QtQml/qqmlregistration.h>

namespace platform {
class UserDefaults;
}

// The order of one reorderable list of the panel, kept under its own settings key: rows dragged
// over other rows move live, and every move is stored at once. The rows move as rows (the list
// announces moves, not a new list), so a row being dragged stays the same item.
class PanelItemOrder : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // Where the order is kept, and the list's items in their default order (raw values).
    Q_PROPERTY(QString settingsKey READ settingsKey WRITE setSettingsKey NOTIFY settingsChanged)
    Q_PROPERTY(QStringList defaultOrder READ defaultOrder WRITE setDefaultOrder NOTIFY settingsChanged)
    Q_PROPERTY(QStringList order READ order NOTIFY orderChanged)
    // The item being dragged; empty when none.
    Q_PROPERTY(QString dragging READ dragging NOTIFY draggingChanged)

public:
    enum Role { ItemRole = Qt::UserRole + 1 };

    explicit PanelItemOrder(QObject* parent = nullptr);
    PanelItemOrder(platform::UserDefaults& defaults, QObject* parent = nullptr);

    QString settingsKey() const { return m_key; }
    void setSettingsKey(const QString& key);
    QStringList defaultOrder() const { return m_defaultOrder; }
    void setDefaultOrder(const QStringList& order);
    QStringList order() const { return m_order; }
    QString dragging() const { return m_dragging; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void startDrag(const QString& item);
    // The drag entered the row of `item`: the dragged item takes its place.
    Q_INVOKABLE void dragEntered(const QString& item);
    // The drag ended, dropped or not: no row is dragged any more.
    Q_INVOKABLE void endDrag();
    // Back to the default order (the stored order is removed).
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void settingsChanged();
    void orderChanged();
    void draggingChanged();

private:
    void reload();
    void show(const QStringList& order);

    platform::UserDefaults& m_defaults;
    QString m_key;
    QStringList m_defaultOrder;
    QStringList m_order;
    QString m_dragging;
};
