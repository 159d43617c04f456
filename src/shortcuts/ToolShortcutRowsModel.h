#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

class L10n;
class ShortcutPreferenceRowModel;
namespace platform {
class UserDefaults;
}

// The shortcut block of one capture tool on the capture settings page: a switch for the tool's
// own shortcut, the shortcut row of its role, a switch that shows the capture menu first, and a
// warning while the system refuses the hot key. The owner gives the tool's role, its enable key
// and its capture-menu key, re-registers the hot keys on syncRequested(), and tells whether the
// system refused the tool's hot key.
class ToolShortcutRowsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString role READ roleKey WRITE setRoleKey NOTIFY changed)
    Q_PROPERTY(QString enabledKey MEMBER m_enabledKey WRITE setEnabledKey NOTIFY changed)
    Q_PROPERTY(QString captureMenuKey MEMBER m_captureMenuKey WRITE setCaptureMenuKey NOTIFY changed)
    Q_PROPERTY(bool registrationFailed MEMBER m_registrationFailed WRITE setRegistrationFailed NOTIFY changed)

    Q_PROPERTY(bool shortcutEnabled READ shortcutEnabled WRITE setShortcutEnabled NOTIFY changed)
    Q_PROPERTY(QString shortcutTitle READ shortcutTitle NOTIFY changed)
    Q_PROPERTY(ShortcutPreferenceRowModel* row READ row CONSTANT)
    Q_PROPERTY(bool showsCaptureMenu READ showsCaptureMenu WRITE setShowsCaptureMenu NOTIFY changed)
    Q_PROPERTY(QString captureMenuTitle READ captureMenuTitle NOTIFY changed)
    Q_PROPERTY(QString warning READ warning NOTIFY changed)

public:
    explicit ToolShortcutRowsModel(QObject* parent = nullptr);
    ToolShortcutRowsModel(platform::UserDefaults& defaults, L10n& l10n, ShortcutPreferenceRowModel* row,
                          QObject* parent = nullptr);

    QString roleKey() const;
    void setRoleKey(const QString& key);
    void setEnabledKey(const QString& key);
    void setCaptureMenuKey(const QString& key);
    void setRegistrationFailed(bool failed);
    // The capture service's re-sync, besides syncRequested().
    void setSync(std::function<void()> sync) { m_sync = std::move(sync); }

    // Off unless set.
    bool shortcutEnabled() const;
    void setShortcutEnabled(bool enabled);
    QString shortcutTitle() const;
    ShortcutPreferenceRowModel* row() const { return m_row; }
    // On unless set.
    bool showsCaptureMenu() const;
    void setShowsCaptureMenu(bool shows);
    QString captureMenuTitle() const;
    QString warning() const;

Q_SIGNALS:
    void changed();
    void syncRequested();

private:
    void requestSync();

    platform::UserDefaults& m_defaults;
    L10n& m_l10n;
    ShortcutPreferenceRowModel* m_row;
    QString m_enabledKey;
    QString m_captureMenuKey;
    bool m_registrationFailed = false;
    std::function<void()> m_sync;
};
