#include "platform/core/PowerSupplies.h"

namespace platform::PowerSupplies {

bool Supply::isAdapter() const { return isAdapterType(type); }

bool isAdapterType(const QString& type) {
    return type == QLatin1String("Mains") || type == QLatin1String("Wireless") || type == QLatin1String("BrickID") ||
           type.startsWith(QLatin1String("USB"));
}

QList<Supply> systemSupplies(const SystemRoot& root) {
    QList<Supply> found;
    for (const QString& name : root.list(classFolder)) {
        const QString path = classFolder + QLatin1Char('/') + name;
        const auto type = root.readLine(path + QLatin1String("/type"));
        if (!type || root.readLine(path + QLatin1String("/scope")) == QLatin1String("Device"))
            continue;
        found.append({path, *type});
    }
    return found;
}

} // namespace platform::PowerSupplies
