#include "platform/ui/LinuxAlertSound.h"

#include <QtGui/QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

namespace platform {

namespace {
xcb_connection_t* connection() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}
} // namespace

bool LinuxAlertSound::isAvailable() { return connection() != nullptr; }

void LinuxAlertSound::beep() {
    if (xcb_connection_t* c = connection()) {
        xcb_bell(c, 0);
        xcb_flush(c);
    }
}

} // namespace platform
