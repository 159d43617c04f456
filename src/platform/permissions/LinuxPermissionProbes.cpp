#include "platform/permissions/LinuxPermissionProbes.h"

#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"

#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusObjectPath>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusVariant>
#include <xcb/xcb.h>

#include <cstring>

namespace platform {

namespace {

const QString notFoundError = QStringLiteral("org.freedesktop.portal.Error.NotFound");

// Errors that mean no portal, or one without a camera interface, is on the bus.
bool meansNoCameraPortal(const QString& errorName) {
    return errorName == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
           errorName == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ||
           errorName == QLatin1String("org.freedesktop.DBus.Error.UnknownInterface") ||
           errorName == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod") ||
           errorName == QLatin1String("org.freedesktop.DBus.Error.UnknownObject") ||
           errorName == QLatin1String("org.freedesktop.DBus.Error.UnknownProperty") ||
           errorName == QLatin1String("org.freedesktop.DBus.Error.InvalidArgs");
}

// One waiting camera request: the portal answers through a signal on the request's own object.
class CameraRequest final : public QObject {
    Q_OBJECT
public:
    CameraRequest(QDBusConnection bus, std::function<void(uint code)> onAnswer, QObject* parent)
        : QObject(parent), m_bus(std::move(bus)), m_onAnswer(std::move(onAnswer)) {}

    bool listen(const QString& path) {
        if (path == m_path)
            return true;
        stopListening();
        m_path = path;
        return m_bus.connect(LinuxPermissionProbes::portalService, m_path, QStringLiteral("org.freedesktop.portal.Request"),
                             QStringLiteral("Response"), this, SLOT(response(uint, QVariantMap)));
    }

    void finish(uint code) {
        stopListening();
        if (auto answer = std::exchange(m_onAnswer, {}))
            answer(code);
        deleteLater();
    }

public Q_SLOTS:
    void response(uint code, const QVariantMap&) { finish(code); }

private:
    void stopListening() {
        if (!m_path.isEmpty())
            m_bus.disconnect(LinuxPermissionProbes::portalService, m_path,
                             QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"), this,
                             SLOT(response(uint, QVariantMap)));
        m_path.clear();
    }

    QDBusConnection m_bus;
    std::function<void(uint)> m_onAnswer;
    QString m_path;
};

template <class Reply>
void whenAnswered(QDBusConnection& bus, const QDBusMessage& call, QObject* owner, Reply onReply) {
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), owner);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, owner,
                     [onReply = std::move(onReply)](QDBusPendingCallWatcher* w) mutable {
                         w->deleteLater();
                         onReply(QDBusMessage(w->reply()));
                     });
}


} // namespace

LinuxPermissionProbes::LinuxPermissionProbes(QObject* parent) : LinuxPermissionProbes(Setup{}, parent) {}

LinuxPermissionProbes::LinuxPermissionProbes(Setup setup, QObject* parent)
    : PermissionProbes(parent), m_setup(std::move(setup)) {
    if (m_setup.display.isEmpty())
        m_setup.display = qEnvironmentVariable("DISPLAY");
    if (m_setup.desktops.isEmpty())
        m_setup.desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // Nothing on this desktop guards these: the user's files, calendars and other applications are
    // open to the application.
    m_withoutCounterpart.setCalendarAuthorization(CalendarAuthorization::fullAccess);
    m_withoutCounterpart.setFullDiskAccess(true);
    m_withoutCounterpart.setDefaultAutomationConsent(AutomationConsent::granted);
}

LinuxPermissionProbes::~LinuxPermissionProbes() = default;

LinuxPermissionProbes::X11Answer LinuxPermissionProbes::x11() {
    if (m_x11)
        return *m_x11;
    X11Answer answer;
    if (m_setup.display.isEmpty())
        return answer;
    const QByteArray display = m_setup.display.toLocal8Bit();
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        // Asked again next time: the server may come later.
        return answer;
    }
    const auto ask = [connection](const char* name) {
        return xcb_query_extension(connection, uint16_t(std::strlen(name)), name);
    };
    const xcb_query_extension_cookie_t xtest = ask("XTEST");
    const xcb_query_extension_cookie_t record = ask("RECORD");
    const auto present = [connection](xcb_query_extension_cookie_t cookie) {
        xcb_query_extension_reply_t* reply = xcb_query_extension_reply(connection, cookie, nullptr);
        const bool found = reply && reply->present;
        free(reply);
        return found;
    };
    answer.xtest = present(xtest);
    answer.record = present(record);
    answer.connected = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (answer.connected) {
        m_x11 = answer;
        qCInfo(lcPlatform).nospace() << "permissions: X11 display " << m_setup.display << ", XTEST "
                                     << answer.xtest << ", RECORD " << answer.record;
    }
    return answer;
}

bool LinuxPermissionProbes::isAccessibilityTrusted() {
    const X11Answer answer = x11();
    return answer.connected && answer.xtest && answer.record;
}

bool LinuxPermissionProbes::isScreenCaptureAllowed() { return x11().connected; }

void LinuxPermissionProbes::readAuthorization(CaptureDevice device, std::function<void(DeviceAuthorization)> handler) {
    if (device == CaptureDevice::microphone || !m_setup.bus.isConnected()) {
        answerLater(std::move(handler), DeviceAuthorization::authorized);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath,
                                                       QStringLiteral("org.freedesktop.DBus.Properties"),
                                                       QStringLiteral("Get"));
    call << cameraInterface << QStringLiteral("version");
    QPointer<LinuxPermissionProbes> self(this);
    whenAnswered(m_setup.bus, call, this, [self, handler = std::move(handler)](const QDBusMessage& reply) mutable {
        if (!self)
            return;
        if (reply.type() == QDBusMessage::ErrorMessage) {
            if (meansNoCameraPortal(reply.errorName())) {
                handler(DeviceAuthorization::authorized);
            } else {
                qCInfo(lcPlatform) << "camera portal:" << reply.errorName() << reply.errorMessage();
                handler(self->m_cameraAnswer.value_or(DeviceAuthorization::unknown));
            }
            return;
        }
        self->readStoredCameraPermission(std::move(handler));
    });
}

void LinuxPermissionProbes::readStoredCameraPermission(std::function<void(DeviceAuthorization)> handler) {
    QDBusMessage call = QDBusMessage::createMethodCall(storeService, storePath,
                                                       QStringLiteral("org.freedesktop.impl.portal.PermissionStore"),
                                                       QStringLiteral("Lookup"));
    call << QStringLiteral("devices") << QStringLiteral("camera");
    QPointer<LinuxPermissionProbes> self(this);
    whenAnswered(m_setup.bus, call, this, [self, handler = std::move(handler)](const QDBusMessage& reply) {
        if (!self)
            return;
        const DeviceAuthorization fallback = self->m_cameraAnswer.value_or(DeviceAuthorization::notDetermined);
        if (reply.type() == QDBusMessage::ErrorMessage) {
            // No table yet: the camera was never asked for.
            if (reply.errorName() != notFoundError)
                qCInfo(lcPlatform) << "portal permission store:" << reply.errorName() << reply.errorMessage();
            handler(reply.errorName() == notFoundError ? fallback
                                                        : self->m_cameraAnswer.value_or(DeviceAuthorization::unknown));
            return;
        }
        QMap<QString, QStringList> permissions;
        // Lookup answers (permissions, data); anything else is read as no entry.
        if (reply.signature() == QLatin1String("a{sas}v"))
            reply.arguments().constFirst().value<QDBusArgument>() >> permissions;
        const auto entry = permissions.constFind(self->m_setup.portalApplicationID);
        if (entry == permissions.cend() || entry->isEmpty()) {
            handler(fallback);
            return;
        }
        const QString value = entry->constFirst();
        if (value == QLatin1String("yes"))
            handler(DeviceAuthorization::authorized);
        else if (value == QLatin1String("no"))
            handler(DeviceAuthorization::denied);
        else if (value == QLatin1String("ask"))
            handler(DeviceAuthorization::notDetermined);
        else
            handler(DeviceAuthorization::unknown);
    });
}

void LinuxPermissionProbes::requestAccess(CaptureDevice device, std::function<void(bool granted)> handler) {
    if (device == CaptureDevice::microphone || !m_setup.bus.isConnected()) {
        answerLater(std::move(handler), true);
        return;
    }
    askPortalForCamera(std::move(handler));
}

void LinuxPermissionProbes::askPortalForCamera(std::function<void(bool granted)> handler) {
    const QString token = QStringLiteral("quorvelle_camera_%1").arg(++m_requestCounter);
    QString sender = m_setup.bus.baseService();
    sender.remove(0, 1).replace(QLatin1Char('.'), QLatin1Char('_'));
    QPointer<LinuxPermissionProbes> self(this);
    auto* request = new CameraRequest(
        m_setup.bus,
        [self, handler = std::move(handler)](uint code) {
            if (!self)
                return;
            // 0: granted; 1: the user said no; anything else ended the request without an answer.
            if (code == 0)
                self->m_cameraAnswer = DeviceAuthorization::authorized;
            else if (code == 1)
                self->m_cameraAnswer = DeviceAuthorization::denied;
            handler(code == 0);
        },
        this);
    // Listening before asking: the answer may come before the call returns.
    request->listen(portalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token);

    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, cameraInterface,
                                                       QStringLiteral("AccessCamera"));
    call << QVariantMap{{QStringLiteral("handle_token"), token}};
    QPointer<CameraRequest> waiting(request);
    whenAnswered(m_setup.bus, call, request, [waiting](const QDBusMessage& reply) {
        if (!waiting)
            return;
        if (reply.type() == QDBusMessage::ErrorMessage) {
            if (meansNoCameraPortal(reply.errorName())) {
                waiting->finish(0);
                return;
            }
            qCWarning(lcPlatform) << "camera portal: request failed:" << reply.errorName() << reply.errorMessage();
            waiting->finish(2);
            return;
        }
        // An older portal may answer on a path of its own choosing.
        const auto handle = reply.arguments().value(0).value<QDBusObjectPath>();
        if (!handle.path().isEmpty())
            waiting->listen(handle.path());
    });
}

void LinuxPermissionProbes::requestCalendarAccess(std::function<void(std::optional<QString> error)> handler) {
    m_withoutCounterpart.requestCalendarAccess(std::move(handler));
}

void LinuxPermissionProbes::probeFullDiskAccess(std::function<void(bool granted)> handler) {
    m_withoutCounterpart.probeFullDiskAccess(std::move(handler));
}

AutomationConsent LinuxPermissionProbes::automationConsent(const QString& targetIdentifier) const {
    return m_withoutCounterpart.automationConsent(targetIdentifier);
}

void LinuxPermissionProbes::resetPermission(ResettablePermission, const QString&, std::function<void()> done) {
    // The desktop keeps no record of these permissions: nothing to forget.
    answerLater(std::move(done));
}

std::optional<QStringList> LinuxPermissionProbes::settingsCommand(const QStringList& desktops, SettingsPane pane) {
    const auto on = [&desktops](const char* name) {
        return desktops.contains(QLatin1String(name), Qt::CaseInsensitive);
    };
    if (on("GNOME") || on("Unity")) {
        switch (pane) {
        case SettingsPane::notifications:
            return QStringList{QStringLiteral("gnome-control-center"), QStringLiteral("notifications")};
        case SettingsPane::camera:
            return QStringList{QStringLiteral("gnome-control-center"), QStringLiteral("camera")};
        case SettingsPane::microphone:
            return QStringList{QStringLiteral("gnome-control-center"), QStringLiteral("microphone")};
        default:
            return std::nullopt;
        }
    }
    if (on("KDE") && pane == SettingsPane::notifications)
        return QStringList{QStringLiteral("systemsettings"), QStringLiteral("kcm_notifications")};
    if (on("XFCE") && pane == SettingsPane::notifications)
        return QStringList{QStringLiteral("xfce4-notifyd-config")};
    return std::nullopt;
}

namespace {
// The settings command for `pane` with its program found on the path; none where this desktop has
// no such page or its program is not installed.
std::optional<QStringList> installedSettingsCommand(const QStringList& desktops, SettingsPane pane) {
    std::optional<QStringList> command = LinuxPermissionProbes::settingsCommand(desktops, pane);
    const QString program = command ? QStandardPaths::findExecutable(command->constFirst()) : QString();
    if (program.isEmpty())
        return std::nullopt;
    command->first() = program;
    return command;
}
} // namespace

bool LinuxPermissionProbes::canOpenSettings(SettingsPane pane) const {
    return installedSettingsCommand(m_setup.desktops, pane).has_value();
}

bool LinuxPermissionProbes::openSettings(SettingsPane pane) {
    const std::optional<QStringList> command = installedSettingsCommand(m_setup.desktops, pane);
    if (!command) {
        qCInfo(lcPlatform).noquote() << "permissions: this desktop has no settings page for" << toString(pane);
        return false;
    }
    if (!QProcess::startDetached(command->constFirst(), command->mid(1))) {
        qCWarning(lcPlatform).noquote() << "permissions: cannot start" << command->constFirst();
        return false;
    }
    return true;
}

} // namespace platform

#include "LinuxPermissionProbes.moc"
