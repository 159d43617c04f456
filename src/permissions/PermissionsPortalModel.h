#pragma once

#include "core/features/AppFeature.h"
#include "permissions/PermissionPortalSupport.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QThreadPool>
#include <QtCore/QUuid>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class Permissions;
struct PermissionTexts;

namespace platform {
class Clock;
class UserDefaults;
} // namespace platform

// The list of privacy permissions the feature hub and the first-run wizard show: per permission
// what it is for, whether the application has it, which installed features use it and how to get
// it. While on screen it keeps the states fresh: a full refresh when it appears, polling of
// accessibility and screen recording while it lists one of them, and one automation probe.
class PermissionsPortalModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the page that shows it")
    Q_PROPERTY(bool onScreen READ onScreen WRITE setOnScreen NOTIFY onScreenChanged)
    // One map per row, in order: permission (its identifier), symbol, name, explainer, status ("granted", "missing",
    // "unknown"), statusText, usedByText, showsUnusedBanner, unusedBanner, showsRequest,
    // requestTitle, openSettingsTitle, showsDivider.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
public:
    // What the portal reads from other features.
    struct Sources {
        // The installed and switched-on features that rely on a permission, in catalogue order.
        std::function<QList<AppFeature>(AppPermission permission)> activeFeatures;
        // A feature's display title in the current language.
        std::function<QString(AppFeature)> featureTitle;
        // The symbol that shows a permission.
        std::function<QString(AppPermission permission)> symbolName;
        // The WhatsApp downloads cleanup is switched on.
        std::function<bool()> whatsAppDownloadsEnabled;
        // The cleanup's access to the Downloads folder.
        std::function<PermissionPortalSupport::Status()> downloadsFolderAccess;
        // The mixer misses the permission to capture applications' audio.
        std::function<bool()> mixerNeedsPermission;
        std::function<bool()> hasInternalBattery;
        // Asks the notification centre for permission to alert.
        std::function<void()> requestNotificationPermission;
    };

    // The permissions in display order, as the hub lists them.
    static const QList<AppPermission> allPermissions;
    static constexpr double notificationRefreshDelay = 1.5;

    PermissionsPortalModel(Permissions& permissions, platform::UserDefaults& defaults, platform::Clock& clock,
                           Sources sources, QList<AppPermission> visiblePermissions = allPermissions,
                           QObject* parent = nullptr);
    ~PermissionsPortalModel() override;

    bool onScreen() const { return m_onScreen; }
    // The view sets it as it comes on screen and leaves it.
    void setOnScreen(bool onScreen);
    QVariantList rows() const { return m_rows; }
    QUuid pollingDemandID() const { return m_pollingDemandID; }

    void request(AppPermission permission);
    void openSettings(AppPermission permission);
    // The same for a row's permission identifier; nothing for an unknown one.
    Q_INVOKABLE void request(const QString& permission);
    Q_INVOKABLE void openSettings(const QString& permission);

Q_SIGNALS:
    void onScreenChanged();
    void rowsChanged();

private:
    void appear();
    void probeAutomation();
    void rebuild();
    QVariantMap row(AppPermission permission, const PermissionPortalSupport::Facts& facts, const PermissionTexts& texts,
                    bool last) const;

    QPointer<Permissions> m_permissions;
    platform::UserDefaults& m_defaults;
    platform::Clock& m_clock;
    Sources m_sources;
    QList<AppPermission> m_visiblePermissions;
    std::optional<Permissions::AutomationStatus> m_automationFinder;
    std::optional<Permissions::AutomationStatus> m_automationTerminal;
    const QUuid m_pollingDemandID = QUuid::createUuid();
    bool m_onScreen = false;
    QVariantList m_rows;
    // The automation probe's thread; the model waits for it when it goes.
    QThreadPool m_probeThread;
};
