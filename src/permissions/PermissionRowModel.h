#pragma once

#include "permissions/PermissionKind.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUuid>
#include <QtQml/qqmlregistration.h>

class Permissions;

// One permission (accessibility, screen recording or microphone) with its state and, while it is
// missing, a request and a way to the settings. While on screen, an accessibility or screen
// recording row counts as a visible permission surface, so the service polls.
class PermissionRowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(bool onScreen READ onScreen WRITE setOnScreen NOTIFY onScreenChanged)
    Q_PROPERTY(bool granted READ granted NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString stateText READ stateText NOTIFY changed)
    Q_PROPERTY(QString requestTitle READ requestTitle NOTIFY changed)
    Q_PROPERTY(QString openSettingsTitle READ openSettingsTitle NOTIFY changed)
    // Whether the desktop has a settings page to open for the permission.
    Q_PROPERTY(bool canOpenSettings READ canOpenSettings NOTIFY changed)
public:
    enum class Kind { Accessibility, ScreenRecording, Microphone };
    Q_ENUM(Kind)

    // Follows the application's permission service.
    explicit PermissionRowModel(QObject* parent = nullptr);
    PermissionRowModel(Permissions& permissions, PermissionKind kind, QObject* parent = nullptr);
    ~PermissionRowModel() override;

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    bool onScreen() const { return m_onScreen; }
    // The view sets it as it comes on screen and leaves it.
    void setOnScreen(bool onScreen);

    bool granted() const;
    QString name() const;
    QString stateText() const;
    QString requestTitle() const;
    QString openSettingsTitle() const;
    bool canOpenSettings() const;
    QUuid pollingDemandID() const { return m_pollingDemandID; }

    Q_INVOKABLE void request();
    Q_INVOKABLE void openSettings();

Q_SIGNALS:
    void kindChanged();
    void onScreenChanged();
    void changed();

private:
    PermissionKind permissionKind() const;
    void follow();
    void updateRegistration();

    QPointer<Permissions> m_permissions;
    Kind m_kind = Kind::Accessibility;
    bool m_onScreen = false;
    bool m_registered = false;
    const QUuid m_pollingDemandID = QUuid::createUuid();
};
