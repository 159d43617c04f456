#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

namespace platform {
class UserDefaults;
}

// The state of one panel section's container: collapsed (kept in the settings) and edit mode
// (not kept). Entering edit mode opens a collapsed section first.
class PanelSectionState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The section's raw value; setting it reads its stored collapse state.
    Q_PROPERTY(QString section READ section WRITE setSection NOTIFY sectionChanged)
    Q_PROPERTY(bool collapsible READ collapsible WRITE setCollapsible NOTIFY changed)
    Q_PROPERTY(bool supportsEditing READ supportsEditing WRITE setSupportsEditing NOTIFY changed)
    Q_PROPERTY(bool editButtonVisible READ editButtonVisible WRITE setEditButtonVisible NOTIFY changed)
    Q_PROPERTY(bool collapsed READ collapsed NOTIFY changed)
    // Whether the content shows: not while a collapsible section is collapsed.
    Q_PROPERTY(bool expanded READ expanded NOTIFY changed)
    // Edit mode as the content sees it: only with editing supported and its button visible.
    Q_PROPERTY(bool isEditing READ isEditing NOTIFY changed)
    Q_PROPERTY(QString editHelp READ editHelp NOTIFY changed)
    Q_PROPERTY(QString resetHelp READ resetHelp NOTIFY changed)

public:
    explicit PanelSectionState(QObject* parent = nullptr);
    PanelSectionState(platform::UserDefaults& defaults, QObject* parent = nullptr);

    QString section() const { return m_section; }
    void setSection(const QString& section);
    bool collapsible() const { return m_collapsible; }
    void setCollapsible(bool collapsible);
    bool supportsEditing() const { return m_supportsEditing; }
    void setSupportsEditing(bool supports);
    bool editButtonVisible() const { return m_editButtonVisible; }
    void setEditButtonVisible(bool visible);
    bool collapsed() const { return m_collapsed; }
    bool expanded() const { return !(m_collapsible && m_collapsed); }
    bool isEditing() const { return m_supportsEditing && m_editButtonVisible && m_editing; }
    QString editHelp() const;
    QString resetHelp() const;

    // The header's collapse button.
    Q_INVOKABLE void toggleCollapsed();
    // The edit button: opens a collapsed section, then enters or leaves edit mode.
    Q_INVOKABLE void toggleEditing();

Q_SIGNALS:
    void sectionChanged();
    void changed();

private:
    void readCollapsed();
    void storeCollapsed(bool collapsed);

    platform::UserDefaults& m_defaults;
    QString m_section;
    bool m_collapsible = true;
    bool m_supportsEditing = false;
    bool m_editButtonVisible = true;
    bool m_collapsed = false;
    bool m_editing = false;
};
