#pragma once

#include "panel/PanelInteractionState.h"
#include "panelcontent/PanelPermissions.h"
#include "panelcontent/PanelRowContent.h"
#include "panelcontent/UtilityPanelItem.h"

#include <QtCore/QObject>
#include <QtCore/QUrl>
#include <QtCore/QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace platform {
class Clock;
class UserDefaults;
} // namespace platform
class PanelContentSources;

// The utilities section: which tiles are listed (installed, with a tool behind them, and shown or
// in edit mode), what each shows, what a click does, and the tool page open in place of the
// tiles. While a page is open the panel knows its settings page and, for every page but
// Homebrew's, keeps the popover open.
class UtilitiesModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool editing READ editing WRITE setEditing NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // Every tile by raw value: the fields of PanelRowContent, with "listed" and "shown".
    Q_PROPERTY(QVariantMap rows READ rows NOTIFY changed)
    Q_PROPERTY(QStringList defaultOrder READ defaultOrder CONSTANT)
    Q_PROPERTY(QString orderKey READ orderKey CONSTANT)
    // The open tool page's view; empty while the tiles show.
    Q_PROPERTY(QUrl pageView READ pageView NOTIFY changed)
    Q_PROPERTY(bool editButtonVisible READ editButtonVisible NOTIFY changed)

public:
    struct Services {
        platform::UserDefaults& defaults;
        platform::Clock& clock;
        PanelInteractionState& interaction;
        PanelContentSources& sources;
        PanelPermissions permissions;
    };

    explicit UtilitiesModel(QObject* parent = nullptr);
    UtilitiesModel(Services services, QObject* parent = nullptr);
    ~UtilitiesModel() override;

    bool editing() const { return m_editing; }
    void setEditing(bool editing);
    QString title() const;
    QVariantMap rows() const { return m_rows; }
    QStringList defaultOrder() const;
    QString orderKey() const;
    QUrl pageView() const;
    bool editButtonVisible() const { return m_openPage.isEmpty(); }
    // The open page's id (a tile's raw value or "recentCaptures"); empty when none.
    QString openPage() const { return m_openPage; }

    // The tile's click: starts its tool or opens its page.
    Q_INVOKABLE void trigger(const QString& id);
    Q_INVOKABLE void requestPermission(const QString& id);
    Q_INVOKABLE void triggerAccessory(const QString& id);
    Q_INVOKABLE void setShown(const QString& id, bool shown);
    // Every tile shown again and the default order.
    Q_INVOKABLE void reset();
    // The open page's close control.
    Q_INVOKABLE void closePage();
    // Reads everything anew.
    Q_INVOKABLE void refresh();

    // Whether an installed feature has a tile whose tool is built: without one the section has
    // nothing to show.
    static bool hasTiles(const platform::UserDefaults& defaults, const PanelContentSources& sources);

Q_SIGNALS:
    void changed();

private:
    // Whether the tile's tool is part of this build.
    static bool isProvided(const PanelContentSources& sources, UtilityPanelItem item);
    void openPage(const QString& page);
    void publishPage(std::optional<SettingsPage> hosted, bool keepsOpen);

    platform::UserDefaults& m_defaults;
    platform::Clock& m_clock;
    PanelInteractionState& m_interaction;
    PanelContentSources& m_sources;
    PanelPermissions m_permissions;
    bool m_editing = false;
    QVariantMap m_rows;
    QHash<QString, PanelRowContent> m_content;
    QString m_openPage;
    std::optional<PanelInteractionState::Token> m_hold;
};
