#pragma once

#include "monitor/BluetoothBatterySources.h"
#include "monitor/PeripheralBatteryModel.h"
#include "platform/core/SerialQueue.h"
#include "platform/core/SystemRoot.h"

#include <QtDBus/QDBusConnection>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>

class BoundedProcessCancellation;
namespace platform {
class Clock;
}

// The charge of connected peripherals. Two sources of very different cost: the fast one
// (power_supply entries of peripherals and UPower's peripheral devices) read on the caller's
// thread and kept for 15 s, and the Bluetooth one (BlueZ's devices plus direct LE battery reads)
// refreshed on the sampler's own queue at most every 300 s and kept until the next refresh.
// setEnabled() and sample() may come from any thread.
class PeripheralBatterySampler {
public:
    using Token = std::shared_ptr<BoundedProcessCancellation>;
    using ReadFast = std::function<QList<PeripheralBatteryDevice>()>;
    using ReadReport = std::function<QByteArray(const Token&)>;
    using MakeBluetoothRead = std::function<std::unique_ptr<PeripheralBluetoothReading>(
        const Token&, BluetoothBatteryRead::Completion)>;

    static constexpr double fastCacheInterval = 15;
    static constexpr double bluetoothCacheInterval = 300;

    // Without parts: this machine's sources (power_supply below `root`, UPower and BlueZ on the
    // system bus) and its uptime.
    explicit PeripheralBatterySampler(platform::SystemRoot root = platform::SystemRoot::current());
    // This machine's sources on `bus`; `clock` must outlive the sampler.
    PeripheralBatterySampler(platform::SystemRoot root, QDBusConnection bus, const platform::Clock& clock);
    PeripheralBatterySampler(ReadFast readFast, ReadReport readReport, MakeBluetoothRead makeBluetoothRead,
                             std::function<double()> currentTime,
                             platform::SerialQueue::Mode queueMode = platform::SerialQueue::Mode::Thread);
    ~PeripheralBatterySampler();

    void setEnabled(bool enabled);
    PeripheralBatterySample sample(double now);
    // Waits until the Bluetooth queue has run what was queued (tests).
    bool waitForBluetooth(int timeoutMs) { return m_bluetoothQueue->waitUntilIdle(timeoutMs); }

    // The fast source: peripherals' power_supply entries (scope "Device") and UPower's keyboards,
    // mice, touchpads, headsets, headphones and game controllers, one entry per device.
    static QList<PeripheralBatteryDevice> readPowerSupplies(const platform::SystemRoot& root);
    static QList<PeripheralBatteryDevice> fromUPower(const QList<QVariantMap>& devices);

private:
    void startBluetoothRefreshIfNeeded(double now);
    void refresh(const Token& token, double now);

    ReadFast m_readFast;
    ReadReport m_readReport;
    MakeBluetoothRead m_makeBluetoothRead;
    std::function<double()> m_currentTime;

    static constexpr double never = std::numeric_limits<double>::lowest();
    std::mutex m_mutex;
    bool m_enabled = false;
    quint64 m_generation = 0;
    PeripheralBatterySample m_cached;
    double m_cachedAt = never;
    QList<PeripheralBatteryDevice> m_cachedBluetoothDevices;
    double m_bluetoothObservedAt = never;
    double m_bluetoothStartedAt = never;
    double m_bluetoothFinishedAt = never;
    Token m_request;
    // Counts the Bluetooth results stored.
    quint64 m_bluetoothVersion = 0;

    // Only on the Bluetooth queue.
    Token m_readerToken;
    std::unique_ptr<PeripheralBluetoothReading> m_reader;

    // Last, so that it is gone (its work done) before the fields above.
    std::unique_ptr<platform::SerialQueue> m_bluetoothQueue;
};
