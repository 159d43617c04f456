#include "monitor/BatteryTimeSupport.h"

#include <algorithm>
#include <cmath>

namespace BatteryTimeSupport {

std::optional<double> remainingSeconds(std::optional<qint64> minutes, bool externalConnected, bool isCharging) {
    if (!minutes || externalConnected || isCharging || *minutes < 1 || *minutes > 10079)
        return std::nullopt;
    return double(*minutes) * 60;
}

std::optional<QString> formatted(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0)
        return std::nullopt;
    const qint64 minutes = std::max<qint64>(qint64(seconds / 60), 1);
    return QString::asprintf("%lldh %lldm", minutes / 60, minutes % 60);
}

} // namespace BatteryTimeSupport
