#include "platform/desktop/Autostart.h"

#include "platform/core/Bundle.h"
#include "platform/core/Log.h"
#include "platform/desktop/LinuxAutostart.h"
#include "platform/desktop/SimAutostart.h"

#include <QtCore/QCoreApplication>
#include <memory>

namespace platform {

namespace {
Autostart* g_override = nullptr;

Autostart* make() {
    if (qEnvironmentVariable("QUORVELLE_PLATFORM").compare(QLatin1String("sim"), Qt::CaseInsensitive) == 0) {
        qCInfo(lcPlatform) << "login item is simulated";
        return new SimAutostart;
    }
    return new LinuxAutostart(Bundle::main().bundleIdentifier(), QCoreApplication::applicationName(),
                              QCoreApplication::applicationFilePath());
}
} // namespace

Autostart& Autostart::current() {
    if (g_override)
        return *g_override;
    static const std::unique_ptr<Autostart> made(make());
    return *made;
}

void Autostart::setCurrent(Autostart* autostart) { g_override = autostart; }

} // namespace platform
