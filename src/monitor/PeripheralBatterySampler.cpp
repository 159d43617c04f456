#include "monitor/PeripheralBatterySampler.h"

#include "core/process/BoundedProcessCancellation.h"
#include "platform/Platform.h"
#include "platform/core/Clock.h"
#include "platform/core/PowerSupplies.h"
#include "platform/hw/BluezBatteries.h"
#include "platform/hw/UPowerDevices.h"
#include "platform/session/SystemBus.h"

#include <QtCore/QFileInfo>

namespace {
// What a UPower device type is in the words the kind rules read.
std::optional<QString> upowerMinorType(uint type) {
    using namespace platform::UPowerDevices;
    switch (type) {
    case mouse:
        return QStringLiteral("Mouse");
    case keyboard:
        return QStringLiteral("Keyboard");
    case touchpad:
        return QStringLiteral("Trackpad");
    case headset:
        return QStringLiteral("Headset");
    case headphones:
        return QStringLiteral("Headphones");
    case gamingInput:
        return QStringLiteral("Gaming input");
    default:
        return std::nullopt;
    }
}

QString deviceID(const std::optional<QString>& serial, const QString& nativePath) {
    return serial ? QStringLiteral("SerialNumber:") + *serial : QStringLiteral("NativePath:") + nativePath;
}

// UPower and BlueZ are asked with these bounds, off the main thread.
constexpr int upowerTimeoutMs = 1000;
constexpr int reportTimeoutMs = 2000;
} // namespace

QList<PeripheralBatteryDevice> PeripheralBatterySampler::readPowerSupplies(const platform::SystemRoot& root) {
    QList<PeripheralBatteryDevice> devices;
    const QString folder = platform::PowerSupplies::classFolder;
    for (const QString& entry : root.list(folder)) {
        const QString path = folder + QLatin1Char('/') + entry + QLatin1Char('/');
        if (root.readLine(path + QStringLiteral("scope")) != QLatin1String("Device"))
            continue;
        const QVariantMap properties{{QStringLiteral("Product"), root.readLine(path + QStringLiteral("model_name")).value_or(QString())},
                                     {QStringLiteral("BatteryPercent"), root.readLine(path + QStringLiteral("capacity")).value_or(QString())}};
        const auto name = PeripheralBatterySupport::name(properties);
        const auto percent = PeripheralBatterySupport::percent(properties);
        if (!PeripheralBatterySupport::shouldInclude(name, false, percent))
            continue;
        const auto serial = PeripheralBatterySupport::string(root.readLine(path + QStringLiteral("serial_number")).value_or(QString()));
        devices.append({deviceID(serial, entry), *name, *percent,
                        PeripheralBatterySupport::kind(*name, std::nullopt, std::nullopt, std::nullopt, {})});
    }
    return devices;
}

QList<PeripheralBatteryDevice> PeripheralBatterySampler::fromUPower(const QList<QVariantMap>& upower) {
    QList<PeripheralBatteryDevice> devices;
    for (const QVariantMap& properties : upower) {
        // Line power and the machine's own battery are not peripherals.
        const auto minorType = upowerMinorType(properties.value(QStringLiteral("Type")).toUInt());
        if (!minorType)
            continue;
        const auto name = PeripheralBatterySupport::string(properties.value(QStringLiteral("Model")));
        const auto percent = PeripheralBatterySupport::percent(properties.value(QStringLiteral("Percentage")));
        if (!PeripheralBatterySupport::shouldInclude(name, false, percent))
            continue;
        // The kernel's HID batteries come with their power_supply name as native path, so both
        // sources give one id.
        const QString nativePath = properties.value(QStringLiteral("NativePath")).toString();
        devices.append({deviceID(PeripheralBatterySupport::string(properties.value(QStringLiteral("Serial"))), nativePath),
                        *name, *percent,
                        PeripheralBatterySupport::kind(*name, minorType, std::nullopt, std::nullopt, {})});
    }
    return devices;
}

PeripheralBatterySampler::PeripheralBatterySampler(platform::SystemRoot root)
    : PeripheralBatterySampler(root, platform::systemBus(), platform::Platform::shared().clock()) {}

// One connection and one clock, taken on the constructing thread and shared by the sampling and
// Bluetooth threads (both are safe to use from any thread).
PeripheralBatterySampler::PeripheralBatterySampler(platform::SystemRoot root, QDBusConnection bus,
                                                   const platform::Clock& clock)
    : PeripheralBatterySampler(
          [root, bus] {
              return PeripheralBatterySupport::uniqueDevices(readPowerSupplies(root) +
                                                             fromUPower(platform::UPowerDevices::read(bus, upowerTimeoutMs)));
          },
          [bus](const Token& token) {
              if (token->isCancelled())
                  return QByteArray();
              const auto objects = platform::BluezBatteries::objects(bus, reportTimeoutMs);
              return objects && !token->isCancelled() ? PeripheralBatterySupport::bluetoothReport(*objects) : QByteArray();
          },
          [bus](const Token& token, BluetoothBatteryRead::Completion completion) -> std::unique_ptr<PeripheralBluetoothReading> {
              return std::make_unique<BluetoothBatteryRead>(BluetoothBatteryRead::onBus(bus), token, std::move(completion));
          },
          [&clock] { return clock.uptime(); }) {}

PeripheralBatterySampler::PeripheralBatterySampler(ReadFast readFast, ReadReport readReport,
                                                   MakeBluetoothRead makeBluetoothRead,
                                                   std::function<double()> currentTime,
                                                   platform::SerialQueue::Mode queueMode)
    : m_readFast(std::move(readFast)), m_readReport(std::move(readReport)),
      m_makeBluetoothRead(std::move(makeBluetoothRead)), m_currentTime(std::move(currentTime)),
      m_bluetoothQueue(std::make_unique<platform::SerialQueue>(QStringLiteral("com.quorvelle.peripheral-battery.bluetooth"),
                                                               queueMode)) {}

PeripheralBatterySampler::~PeripheralBatterySampler() {
    // A refresh in flight ends at its next check; the queue waits for it.
    std::unique_lock lock(m_mutex);
    if (m_request)
        m_request->cancel();
    lock.unlock();
    m_bluetoothQueue.reset();
}

void PeripheralBatterySampler::setEnabled(bool enabled) {
    std::unique_lock lock(m_mutex);
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    ++m_generation;
    m_cachedAt = never;
    const Token request = std::exchange(m_request, nullptr);
    if (!request)
        return;
    m_bluetoothStartedAt = never;
    m_bluetoothFinishedAt = never;
    m_bluetoothQueue->post([this, request] {
        if (m_readerToken == request) {
            m_reader->cancel();
            m_reader.reset();
            m_readerToken.reset();
        }
    });
    lock.unlock();
    request->cancel();
}

PeripheralBatterySample PeripheralBatterySampler::sample(double now) {
    quint64 generation = 0;
    {
        const std::lock_guard lock(m_mutex);
        if (!m_enabled)
            return {};
        generation = m_generation;
    }
    startBluetoothRefreshIfNeeded(now);
    QList<PeripheralBatteryDevice> bluetooth;
    double bluetoothObservedAt = never;
    quint64 bluetoothVersion = 0;
    {
        const std::lock_guard lock(m_mutex);
        if (!m_enabled || m_generation != generation)
            return {};
        if (now - m_cachedAt < fastCacheInterval)
            return m_cached;
        bluetooth = m_cachedBluetoothDevices;
        bluetoothObservedAt = m_bluetoothObservedAt;
        bluetoothVersion = m_bluetoothVersion;
    }
    const QList<PeripheralBatteryDevice> fast = m_readFast();
    PeripheralBatterySample result;
    result.devices = PeripheralBatterySupport::uniqueDevices(fast + bluetooth);
    for (const PeripheralBatteryDevice& device : fast)
        result.observedAt.insert(device.id, now);
    for (const PeripheralBatteryDevice& device : std::as_const(bluetooth))
        result.observedAt.insert(device.id, bluetoothObservedAt);

    const std::lock_guard lock(m_mutex);
    if (!m_enabled || m_generation != generation)
        return {};
    m_cached = result;
    // A Bluetooth result that came in during the fast read is not in this sample: the next one
    // rebuilds instead of keeping this one for 15 s.
    m_cachedAt = bluetoothVersion == m_bluetoothVersion ? now : never;
    return result;
}

void PeripheralBatterySampler::startBluetoothRefreshIfNeeded(double now) {
    Token token;
    {
        const std::lock_guard lock(m_mutex);
        if (!m_enabled || !PeripheralBatteryRefreshPolicy::shouldStartBluetoothRefresh(
                              now, m_bluetoothStartedAt, m_bluetoothFinishedAt, m_request != nullptr,
                              bluetoothCacheInterval))
            return;
        token = std::make_shared<BoundedProcessCancellation>();
        m_request = token;
        m_bluetoothStartedAt = now;
    }
    m_bluetoothQueue->post([this, token, now] { refresh(token, now); });
}

void PeripheralBatterySampler::refresh(const Token& token, double now) {
    if (token->isCancelled())
        return;
    const QByteArray report = m_readReport(token);
    if (token->isCancelled())
        return;
    const QList<PeripheralBatteryDevice> devices = PeripheralBatterySupport::bluetoothDevices(report);
    const QHash<QString, PeripheralBatteryKind> kinds = PeripheralBatterySupport::bluetoothKindsByName(report);
    m_readerToken = token;
    m_reader = m_makeBluetoothRead(token, [this, token, devices, kinds, now](QList<BluetoothBatteryReading> readings) {
        if (token->isCancelled())
            return;
        const auto merged = PeripheralBatterySupport::mergingBluetoothReadings(readings, devices, kinds);
        {
            const std::lock_guard lock(m_mutex);
            if (m_enabled && m_request == token && !token->isCancelled()) {
                m_cachedBluetoothDevices = merged;
                m_bluetoothObservedAt = now;
                m_bluetoothFinishedAt = m_currentTime();
                m_request.reset();
                // The next sample takes the new devices at once.
                m_cachedAt = never;
                ++m_bluetoothVersion;
            }
        }
    });
    if (token->isCancelled()) {
        m_reader->cancel();
        m_reader.reset();
        m_readerToken.reset();
        return;
    }
    m_reader->start();
    // The reader has finished (it completes within its bound); it is not needed any more.
    if (m_readerToken == token) {
        m_reader.reset();
        m_readerToken.reset();
    }
}
