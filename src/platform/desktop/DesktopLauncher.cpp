#include "platform/desktop/DesktopLauncher.h"

#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <gio/gdesktopappinfo.h>

Q_LOGGING_CATEGORY(lcDesktopLauncher, "quorvelle.launcher")

namespace platform::DesktopLauncher {

bool launch(const QString& desktopEntryPath) {
    GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(QFile::encodeName(desktopEntryPath).constData());
    if (!info) {
        qCInfo(lcDesktopLauncher) << "no usable desktop entry" << desktopEntryPath;
        return false;
    }
    GError* error = nullptr;
    const bool launched = g_app_info_launch(G_APP_INFO(info), nullptr, nullptr, &error);
    if (error) {
        qCInfo(lcDesktopLauncher) << "launch failed" << desktopEntryPath << error->message;
        g_error_free(error);
    }
    g_object_unref(info);
    return launched;
}

} // namespace platform::DesktopLauncher
