#include "platform/hw/Displays.h"

namespace platform {

bool Displays::isBuiltInConnector(const QString& name) {
    for (const char* prefix : {"eDP", "LVDS", "DSI"})
        if (name.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace platform
