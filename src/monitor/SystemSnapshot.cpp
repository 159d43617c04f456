#include "monitor/SystemSnapshot.h"

#include <QtCore/QJsonArray>

namespace {

// JSON numbers are doubles: counts above 2^53 lose their last digits, which no reading reaches.
void put(QJsonObject& object, const char* name, const std::optional<double>& value) {
    if (value)
        object.insert(QLatin1String(name), *value);
}

void put(QJsonObject& object, const char* name, const std::optional<std::uint64_t>& value) {
    if (value)
        object.insert(QLatin1String(name), double(*value));
}

void put(QJsonObject& object, const char* name, const std::optional<int>& value) {
    if (value)
        object.insert(QLatin1String(name), *value);
}

void put(QJsonObject& object, const char* name, const std::optional<QString>& value) {
    if (value)
        object.insert(QLatin1String(name), *value);
}

void put(QJsonObject& object, const char* name, const QList<double>& values) {
    if (values.isEmpty())
        return;
    QJsonArray array;
    for (const double value : values)
        array.append(value);
    object.insert(QLatin1String(name), array);
}

template <typename T, typename Convert>
void putList(QJsonObject& object, const char* name, const QList<T>& items, Convert convert) {
    if (items.isEmpty())
        return;
    QJsonArray array;
    for (const T& item : items)
        array.append(convert(item));
    object.insert(QLatin1String(name), array);
}

QJsonObject powerJson(const PowerReading& power) {
    QJsonObject object;
    put(object, "systemWatts", power.systemWatts);
    put(object, "adapterWatts", power.adapterWatts);
    put(object, "adapterMaxWatts", power.adapterMaxWatts);
    put(object, "batteryWatts", power.batteryWatts);
    put(object, "chargePercent", power.chargePercent);
    put(object, "timeRemainingSeconds", power.timeRemainingSeconds);
    put(object, "healthPercent", power.healthPercent);
    put(object, "cycleCount", power.cycleCount);
    object.insert(QLatin1String("isCharging"), power.isCharging);
    object.insert(QLatin1String("externalConnected"), power.externalConnected);
    object.insert(QLatin1String("hasBattery"), power.hasBattery);
    return object;
}

QJsonObject diskDeviceJson(const DiskDeviceReading& device) {
    QJsonObject object;
    object.insert(QLatin1String("id"), device.id);
    object.insert(QLatin1String("name"), device.name);
    object.insert(QLatin1String("mountPath"), device.mountPath);
    put(object, "volumeUUID", device.volumeUUID);
    put(object, "bsdName", device.bsdName);
    put(object, "wholeDisk", device.wholeDisk);
    put(object, "ioCounterID", device.ioCounterID);
    put(object, "fileSystem", device.fileSystem);
    object.insert(QLatin1String("totalBytes"), double(device.totalBytes));
    object.insert(QLatin1String("freeBytes"), double(device.freeBytes));
    put(object, "purgeableBytes", device.purgeableBytes);
    object.insert(QLatin1String("usedBytes"), double(device.usedBytes));
    object.insert(QLatin1String("isInternal"), device.isInternal);
    object.insert(QLatin1String("isRemovable"), device.isRemovable);
    object.insert(QLatin1String("isEjectable"), device.isEjectable);
    put(object, "readBytesPerSec", device.readBytesPerSec);
    put(object, "writeBytesPerSec", device.writeBytesPerSec);
    put(object, "totalReadBytes", device.totalReadBytes);
    put(object, "totalWrittenBytes", device.totalWrittenBytes);
    return object;
}

QJsonObject peripheralJson(const PeripheralBatteryDevice& device) {
    return {{QLatin1String("id"), device.id},
            {QLatin1String("name"), device.name},
            {QLatin1String("percent"), device.percent},
            {QLatin1String("kind"), rawValue(device.kind)}};
}

QJsonObject usbJson(const ConnectedUSBDevice& device) {
    QJsonObject object{{QLatin1String("id"), device.id},
                       {QLatin1String("name"), device.name},
                       {QLatin1String("vendorId"), device.vendorId},
                       {QLatin1String("productId"), device.productId},
                       {QLatin1String("locationId"), double(device.locationId)}};
    put(object, "vendorName", device.vendorName);
    return object;
}

} // namespace

QJsonObject SystemSnapshot::toJson() const {
    QJsonObject object;
    put(object, "cpuTemperature", cpuTemperature);
    put(object, "cpuTemperatureReadAt", cpuTemperatureReadAt);
    put(object, "gpuTemperature", gpuTemperature);
    put(object, "batteryTemperature", batteryTemperature);
    put(object, "batteryTemperatureReadAt", batteryTemperatureReadAt);
    put(object, "cpuUsage", cpuUsage);
    put(object, "cpuUsageReadAt", cpuUsageReadAt);
    put(object, "gpuUsage", gpuUsage);
    put(object, "memoryUsed", memoryUsed);
    put(object, "memoryAppUsed", memoryAppUsed);
    put(object, "memoryTotal", memoryTotal);
    put(object, "memoryCompressed", memoryCompressed);
    put(object, "memoryCached", memoryCached);
    put(object, "memorySwapUsed", memorySwapUsed);
    object.insert(QLatin1String("memoryPressure"), rawValue(memoryPressure));
    put(object, "fanSpeeds", fanSpeeds);
    put(object, "netDownBytesPerSec", netDownBytesPerSec);
    put(object, "netUpBytesPerSec", netUpBytesPerSec);
    put(object, "netTotalDown", netTotalDown);
    put(object, "netTotalUp", netTotalUp);
    if (power)
        object.insert(QLatin1String("power"), powerJson(*power));
    putList(object, "peripheralBatteries", peripheralBatteries, peripheralJson);
    if (!peripheralBatterySample.devices.isEmpty() || !peripheralBatterySample.observedAt.isEmpty()) {
        QJsonObject sample;
        putList(sample, "devices", peripheralBatterySample.devices, peripheralJson);
        QJsonObject observedAt;
        for (auto it = peripheralBatterySample.observedAt.cbegin(); it != peripheralBatterySample.observedAt.cend();
             ++it)
            observedAt.insert(it.key(), it.value());
        sample.insert(QLatin1String("observedAt"), observedAt);
        object.insert(QLatin1String("peripheralBatterySample"), sample);
    }
    if (disk && !disk->devices.isEmpty()) {
        QJsonObject reading;
        putList(reading, "devices", disk->devices, diskDeviceJson);
        object.insert(QLatin1String("disk"), reading);
    }
    putList(object, "connectedDevices", connectedDevices, usbJson);
    put(object, "cpuHistory", cpuHistory);
    put(object, "gpuHistory", gpuHistory);
    put(object, "memoryHistory", memoryHistory);
    put(object, "memoryAppHistory", memoryAppHistory);
    put(object, "netDownHistory", netDownHistory);
    put(object, "netUpHistory", netUpHistory);
    put(object, "diskReadHistory", diskReadHistory);
    put(object, "diskWriteHistory", diskWriteHistory);
    put(object, "systemPowerHistory", systemPowerHistory);
    put(object, "batteryHistory", batteryHistory);
    return object;
}
