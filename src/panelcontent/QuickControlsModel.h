#pragma once

#include "core/settings/Defaults.h"
#include "panelcontent/ControlPanelItem.h"
#include "panelcontent/PanelPermissions.h"
#include "panelcontent/PanelRowContent.h"
#include "panelcontent/QuickControlRowSupport.h"

#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace platform {
class UserDefaults;
}
class FeatureServices;
class PanelContentSources;

// The quick controls: the switches of the installed features whose services are built, in three
// categories that open and close, with each category's count of switched-on rows. A switch
// writes its feature's setting, has the feature's services re-read their settings and, when
// turned on without a permission the feature needs, asks for it.
class QuickControlsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool editing READ editing WRITE setEditing NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // Every row by raw value: the fields of PanelRowContent, with "listed", "shown", "visible"
    // (listed, in an open category or in edit mode) and "category".
    Q_PROPERTY(QVariantMap rows READ rows NOTIFY changed)
    // The categories' raw values in display order, and each category by raw value: {id, title
    // (upper-cased), hasRows, open, active, total, countText ("2/8"), countIsActive}.
    Q_PROPERTY(QStringList categoryIds READ categoryIds CONSTANT)
    Q_PROPERTY(QVariantMap categories READ categories NOTIFY changed)
    Q_PROPERTY(QStringList defaultOrder READ defaultOrder CONSTANT)
    Q_PROPERTY(QString orderKey READ orderKey CONSTANT)
    // The switcher's icon-row option.
    Q_PROPERTY(bool showsIconRowOption READ showsIconRowOption NOTIFY changed)
    Q_PROPERTY(QString iconRowTitle READ iconRowTitle NOTIFY changed)
    Q_PROPERTY(QString iconRowCaption READ iconRowCaption NOTIFY changed)
    Q_PROPERTY(bool iconRowOn READ iconRowOn NOTIFY changed)
    Q_PROPERTY(bool iconRowEnabled READ iconRowEnabled NOTIFY changed)
    // The key-debounce window stepper.
    Q_PROPERTY(bool showsDebounceStepper READ showsDebounceStepper NOTIFY changed)
    Q_PROPERTY(int debounceWindow READ debounceWindow NOTIFY changed)
    Q_PROPERTY(QString debounceLabel READ debounceLabel NOTIFY changed)
    Q_PROPERTY(QString debounceText READ debounceText NOTIFY changed)
    Q_PROPERTY(int debounceWindowMinimum MEMBER debounceWindowMinimum CONSTANT)
    Q_PROPERTY(int debounceWindowMaximum MEMBER debounceWindowMaximum CONSTANT)
    Q_PROPERTY(int debounceWindowStep MEMBER debounceWindowStep CONSTANT)

public:
    struct Services {
        platform::UserDefaults& defaults;
        FeatureServices& features;
        PanelContentSources& sources;
        PanelPermissions permissions;
        // Opens the settings window on a page.
        std::function<void(SettingsPage page)> openSettings;
    };

    explicit QuickControlsModel(QObject* parent = nullptr);
    QuickControlsModel(Services services, QObject* parent = nullptr);

    bool editing() const { return m_editing; }
    void setEditing(bool editing);
    QString title() const;
    QVariantMap rows() const { return m_rows; }
    QStringList categoryIds() const;
    QVariantMap categories() const { return m_categories; }
    QStringList defaultOrder() const;
    QString orderKey() const;
    bool showsIconRowOption() const;
    QString iconRowTitle() const;
    QString iconRowCaption() const;
    bool iconRowOn() const;
    bool iconRowEnabled() const;
    bool showsDebounceStepper() const;
    int debounceWindow() const;
    QString debounceLabel() const;
    QString debounceText() const;
    static constexpr int debounceWindowMinimum = int(Defaults::allowedKeyboardDebounceWindowRange.lowerBound);
    static constexpr int debounceWindowMaximum = int(Defaults::allowedKeyboardDebounceWindowRange.upperBound);
    static constexpr int debounceWindowStep = int(Defaults::keyboardDebounceWindowStep);

    // The switch asks for `on`.
    Q_INVOKABLE void setOn(const QString& id, bool on);
    Q_INVOKABLE void requestPermission(const QString& id);
    Q_INVOKABLE void triggerAccessory(const QString& id);
    Q_INVOKABLE void setShown(const QString& id, bool shown);
    // A category's header, outside edit mode: opens or closes it.
    Q_INVOKABLE void toggleCategory(const QString& id);
    // Every row shown, the default order, every category closed; no switch changes.
    Q_INVOKABLE void reset();
    Q_INVOKABLE void setIconRowMode(bool on);
    Q_INVOKABLE void setDebounceWindow(int milliseconds);
    // The content came on screen: the middle-click row reads the desktop's gesture again.
    Q_INVOKABLE void contentShown();
    Q_INVOKABLE void refresh();

    // Whether an installed feature has a switch here whose service is built: without one the
    // section has nothing to show.
    static bool hasRows(const platform::UserDefaults& defaults, const FeatureServices& features);

Q_SIGNALS:
    void changed();

private:
    QuickControlRowSupport::States states() const;
    bool isBuilt(ControlPanelItem item) const { return isBuilt(m_features, item); }
    static bool isBuilt(const FeatureServices& features, ControlPanelItem item);
    void runPermission(const QString& action);
    void sync(AppFeature feature);

    platform::UserDefaults& m_defaults;
    FeatureServices& m_features;
    PanelContentSources& m_sources;
    PanelPermissions m_permissions;
    std::function<void(SettingsPage)> m_openSettings;
    bool m_editing = false;
    QVariantMap m_rows;
    QVariantMap m_categories;
    QVariantList m_extras;
    QHash<QString, PanelRowContent> m_content;
};
