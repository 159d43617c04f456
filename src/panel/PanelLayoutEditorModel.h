#pragma once

#include "panel/PanelSectionID.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace platform {
class UserDefaults;
}

// The panel layout editor of the settings window: the panel's sections as rows that are dragged
// into a new order and switched on or off, beside a miniature of the popover that shows the
// visible sections with one of them open. Every change is stored at once where the panel reads it.
//
// The rows are the editable sections: the available ones, without fan control while its section is
// switched off elsewhere and without the displays while brightness control is off. Hidden sections
// stay listed, so that they can be switched on again.
class PanelLayoutEditorModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // The miniature's tabs: {id, title, symbolName, active} per visible section.
    Q_PROPERTY(QVariantList miniatureTabs READ miniatureTabs NOTIFY changed)
    Q_PROPERTY(QString previewSection READ previewSectionRaw NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        TitleRole,
        DescriptionRole,
        SymbolRole,
        ActiveRole,
        HoveredRole,
        DraggingRole,
        ShowsSwitchRole,
        ShownRole,
        // The switch takes clicks: not for the last visible section while it is shown.
        SwitchEnabledRole,
        LastRole,
    };

    explicit PanelLayoutEditorModel(QObject* parent = nullptr);
    PanelLayoutEditorModel(platform::UserDefaults& defaults, QObject* parent = nullptr);

    QList<PanelSectionID> order() const { return m_order; }
    QList<PanelSectionID> editableOrder() const;
    QList<PanelSectionID> visibleSections() const;
    std::optional<PanelSectionID> previewSection() const;
    std::optional<PanelSectionID> dragging() const { return m_dragging; }

    QVariantList miniatureTabs() const;
    QString previewSectionRaw() const;
    QString hint() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Takes the stored order again (when the editor comes on screen).
    Q_INVOKABLE void reload();
    // A row or a miniature tab was clicked.
    Q_INVOKABLE void select(const QString& id);
    // The pointer entered (true) or left (false) a row.
    Q_INVOKABLE void hover(const QString& id, bool entered);
    Q_INVOKABLE void startDrag(const QString& id);
    // The drag entered the row of `id`: the dragged section takes its place in the whole order,
    // which is stored at once.
    Q_INVOKABLE void dragEntered(const QString& id);
    // The drag was dropped on a row: the order is stored once more.
    Q_INVOKABLE void drop();
    // The drag ended anywhere else: the dragged row is no longer dimmed.
    Q_INVOKABLE void cancelDrag();
    Q_INVOKABLE void setShown(const QString& id, bool shown);

Q_SIGNALS:
    void changed();

private:
    // The rows follow the order and the settings: rows that moved move, anything else resets.
    void refresh();
    QStringList rowIds() const;

    platform::UserDefaults& m_defaults;
    QList<PanelSectionID> m_order;
    QList<PanelSectionID> m_rows;
    std::optional<PanelSectionID> m_dragging;
    std::optional<PanelSectionID> m_selected;
    std::optional<PanelSectionID> m_hovered;
};
