#include "platform/desktop/LinuxSystemActions.h"

#include "platform/core/DesktopSettings.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/desktop/FreedesktopTrash.h"
#include "platform/desktop/UDisksVolumes.h"
#include "platform/session/Logind.h"
#include "platform/session/ScreenSaver.h"
#include "platform/session/SystemBus.h"

#include <QtCore/QPointer>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusPendingReply>
#include <xcb/dpms.h>
#include <xcb/xcb.h>

namespace platform {

namespace {
// The GTK file choosers (GTK 4 first) share one hidden-files setting; GNOME's desktop icons have
// theirs in the background settings.
constexpr DesktopSettings::Key kHiddenFiles[] = {{"org.gtk.gtk4.Settings.FileChooser", "show-hidden"},
                                                 {"org.gtk.Settings.FileChooser", "show-hidden"}};
constexpr DesktopSettings::Key kDesktopIcons[] = {{"org.gnome.desktop.background", "show-desktop-icons"}};

QList<DesktopSettings::Key> keysOf(FileManagerSetting setting) {
    if (setting == FileManagerSetting::showHiddenFiles)
        return {std::begin(kHiddenFiles), std::end(kHiddenFiles)};
    return {std::begin(kDesktopIcons), std::end(kDesktopIcons)};
}

// A short connection of our own to the X server named by $DISPLAY.
class XConnection {
public:
    XConnection() : m_connection(xcb_connect(nullptr, nullptr)) {}
    ~XConnection() { xcb_disconnect(m_connection); }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    bool isOpen() const { return !xcb_connection_has_error(m_connection); }
    xcb_connection_t* get() const { return m_connection; }
    // Sends the checked request and waits for the server's verdict.
    bool accepted(xcb_void_cookie_t cookie) const {
        xcb_generic_error_t* error = xcb_request_check(m_connection, cookie);
        free(error);
        return error == nullptr;
    }
    bool hasDisplayPowerControl() const {
        if (!isOpen())
            return false;
        const xcb_query_extension_reply_t* extension = xcb_get_extension_data(m_connection, &xcb_dpms_id);
        if (!extension || !extension->present)
            return false;
        xcb_dpms_capable_reply_t* reply = xcb_dpms_capable_reply(m_connection, xcb_dpms_capable(m_connection), nullptr);
        const bool capable = reply && reply->capable;
        free(reply);
        return capable;
    }

private:
    xcb_connection_t* m_connection;
};

bool isAccessDenied(const QDBusMessage& reply) {
    return reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.AccessDenied") ||
           reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.InteractiveAuthorizationRequired");
}
} // namespace

LinuxSystemActions::LinuxSystemActions(QDBusConnection sessionBus, QDBusConnection systemBus,
                                       std::function<QStringList()> trashFolders, QObject* parent)
    : SystemActions(parent), m_sessionBus(std::move(sessionBus)), m_systemBus(std::move(systemBus)),
      m_trashFolders(trashFolders ? std::move(trashFolders) : [] { return FreedesktopTrash::currentFolders(); }),
      m_volumes(std::make_unique<UDisksVolumes>(m_systemBus)) {
    m_trashQueue.setMaxThreadCount(1);
    connect(m_volumes.get(), &UDisksVolumes::changed, this, &SystemActions::volumesChanged);
}

LinuxSystemActions::~LinuxSystemActions() { m_trashQueue.waitForDone(); }

void LinuxSystemActions::lockScreen(Completion done) {
    const QDBusMessage call = QDBusMessage::createMethodCall(screensaver::service, screensaver::path,
                                                             screensaver::interface, QStringLiteral("Lock"));
    callWithoutBlocking(m_sessionBus, call, this, [this, done = std::move(done)](QDBusPendingCallWatcher* w) mutable {
        if (!w->isError()) {
            done({});
            return;
        }
        // No locker with that interface on this desktop: the session's own lock request.
        lockThroughLogind(std::move(done));
    });
}

void LinuxSystemActions::lockThroughLogind(Completion done) {
    const QDBusMessage call = QDBusMessage::createMethodCall(logind::service, logind::ownSessionPath,
                                                             logind::session,
                                                             QStringLiteral("Lock"));
    callWithoutBlocking(m_systemBus, call, this, [done = std::move(done)](QDBusPendingCallWatcher* w) {
        const QDBusMessage reply = w->reply();
        if (reply.type() == QDBusMessage::ReplyMessage) {
            done({});
            return;
        }
        qCInfo(lcPlatform).noquote() << "lock screen: logind refused:" << reply.errorMessage();
        done(isAccessDenied(reply) ? Error::refused : Error::unavailable);
    });
}

void LinuxSystemActions::startScreenSaver(Completion done) {
    QDBusMessage call = QDBusMessage::createMethodCall(screensaver::service, screensaver::path, screensaver::interface,
                                                       QStringLiteral("SetActive"));
    call << true;
    callWithoutBlocking(m_sessionBus, call, this, [this, done = std::move(done)](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<bool> reply = *w;
        if (reply.isValid() && reply.value()) {
            done({});
            return;
        }
        // No screen saver service: the X server's own blanking.
        const XConnection x;
        if (!x.isOpen()) {
            done(Error::unavailable);
            return;
        }
        done(x.accepted(xcb_force_screen_saver_checked(x.get(), XCB_SCREEN_SAVER_ACTIVE)) ? Status<Error>()
                                                                                          : Error::failed);
    });
}

bool LinuxSystemActions::canTurnDisplaysOff() const {
    if (!m_hasDisplayPowerControl)
        m_hasDisplayPowerControl = XConnection().hasDisplayPowerControl();
    return *m_hasDisplayPowerControl;
}

void LinuxSystemActions::turnDisplaysOff(Completion done) {
    const XConnection x;
    if (!x.hasDisplayPowerControl()) {
        answer(std::move(done), Error::unavailable);
        return;
    }
    // Forcing a power level needs power management switched on.
    xcb_dpms_info_reply_t* info = xcb_dpms_info_reply(x.get(), xcb_dpms_info(x.get()), nullptr);
    const bool enabled = info && info->state;
    free(info);
    const bool off = (enabled || x.accepted(xcb_dpms_enable_checked(x.get()))) &&
                     x.accepted(xcb_dpms_force_level_checked(x.get(), XCB_DPMS_DPMS_MODE_OFF));
    answer(std::move(done), off ? Status<Error>() : Error::failed);
}

void LinuxSystemActions::emptyTrash(Completion done) {
    QPointer<LinuxSystemActions> self(this);
    m_trashQueue.start([self, folders = m_trashFolders, done = std::move(done)] {
        bool emptied = true;
        for (const QString& folder : folders())
            emptied = FreedesktopTrash::empty(folder) && emptied;
        MainQueue::post([self, done, emptied] {
            if (self && done)
                done(emptied ? Status<Error>() : Error::failed);
        });
    });
}

std::optional<bool> LinuxSystemActions::fileManagerSetting(FileManagerSetting setting) const {
    for (const DesktopSettings::Key& key : keysOf(setting)) {
        if (const auto value = DesktopSettings::boolValue(key))
            return value;
    }
    return std::nullopt;
}

Status<SystemActions::Error> LinuxSystemActions::setFileManagerSetting(FileManagerSetting setting, bool on) {
    bool found = false;
    bool written = true;
    for (const DesktopSettings::Key& key : keysOf(setting)) {
        if (!DesktopSettings::has(key))
            continue;
        found = true;
        written = DesktopSettings::setBool(key, on) && written;
    }
    if (!found)
        return Error::unavailable;
    if (!written)
        return Error::failed;
    Q_EMIT fileManagerSettingsChanged();
    return {};
}

QList<MountedVolume> LinuxSystemActions::mountedVolumes() const { return m_volumes->volumes(); }

void LinuxSystemActions::eject(const MountedVolume& volume, Completion done) { m_volumes->eject(volume, std::move(done)); }

} // namespace platform
