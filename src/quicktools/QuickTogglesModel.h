#pragma once

#include "panel/PanelInteractionState.h"
#include "panelcontent/PanelPermissions.h"
#include "panelcontent/PanelRowContent.h"
#include "quicktools/QuickToggleAction.h"

#include <QtCore/QObject>
#include <QtCore/QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace platform {
class Clock;
class UserDefaults;
} // namespace platform
class PanelContentSources;
class QuickTogglesService;

// The quick toggles list, in the panel's section and on the quick launcher's page: which actions
// are listed (installed, possible on this desktop, and shown or in edit mode), what each row shows
// by its run state, and what a click does. The actions that take the screen away (lock, displays
// off, screen saver) first dismiss the surface that shows the list and run 0.15 s later. While
// the list is on screen it keeps the popover open.
class QuickTogglesModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool editing READ editing WRITE setEditing NOTIFY changed)
    // The colour scheme of the view that shows the list.
    Q_PROPERTY(bool viewIsDark READ viewIsDark WRITE setViewIsDark NOTIFY changed)
    // Every action by raw value: the fields of PanelRowContent, with "listed", "shown" and
    // "enabled" (not while it runs).
    Q_PROPERTY(QVariantMap rows READ rows NOTIFY changed)
    Q_PROPERTY(QStringList defaultOrder READ defaultOrder CONSTANT)
    Q_PROPERTY(QString orderKey READ orderKey CONSTANT)
    // Whether the actions that take the screen away close the popover first (the panel's list);
    // the quick launcher's page hides the launcher on dismissRequested() instead.
    Q_PROPERTY(bool dismissesPopover MEMBER m_dismissesPopover NOTIFY changed)

public:
    struct Services {
        platform::UserDefaults& defaults;
        platform::Clock& clock;
        QuickTogglesService& toggles;
        PanelInteractionState& interaction;
        PanelContentSources& sources;
        PanelPermissions permissions;
    };

    explicit QuickTogglesModel(QObject* parent = nullptr);
    QuickTogglesModel(Services services, QObject* parent = nullptr);
    ~QuickTogglesModel() override;

    bool editing() const { return m_editing; }
    void setEditing(bool editing);
    bool viewIsDark() const { return m_viewIsDark; }
    void setViewIsDark(bool dark);
    QVariantMap rows() const { return m_rows; }
    QStringList defaultOrder() const;
    QString orderKey() const;

    // A row's click, or the keyboard light's switch asking for `on`.
    Q_INVOKABLE void trigger(const QString& id);
    Q_INVOKABLE void setOn(const QString& id, bool on);
    Q_INVOKABLE void requestPermission(const QString& id);
    Q_INVOKABLE void setShown(const QString& id, bool shown);
    // Default order and every row shown.
    Q_INVOKABLE void reset();
    // The list came on screen: permissions and the keyboard light are read again, and the panel's
    // list keeps the popover open from now on.
    Q_INVOKABLE void contentShown();
    Q_INVOKABLE void refresh();

    static constexpr double screenActionDelay = 0.15;
    static QString visibilityKey(QuickToggleAction action);

Q_SIGNALS:
    void changed();
    // The surface showing the list should go: an action is about to take the screen away.
    void dismissRequested();

private:
    // `fileManagerSetting`: the hidden-files or desktop-icons action's setting as this refresh read it.
    bool isListedAt(QuickToggleAction action, bool shown, std::optional<bool> fileManagerSetting) const;
    QString microphoneShortcutHint() const;
    // The state of a switch another area lends; none when nobody lends it or it cannot be read.
    std::optional<bool> lentState(QuickToggleAction action) const;

    platform::UserDefaults& m_defaults;
    platform::Clock& m_clock;
    QuickTogglesService& m_toggles;
    PanelInteractionState& m_interaction;
    PanelContentSources& m_sources;
    PanelPermissions m_permissions;
    bool m_dismissesPopover = true;
    bool m_editing = false;
    bool m_viewIsDark = false;
    QVariantMap m_rows;
    QHash<QString, PanelRowContent> m_content;
    std::optional<PanelInteractionState::Token> m_hold;
};
