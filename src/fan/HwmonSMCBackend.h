#pragma once

#include "fan/SMCBackend.h"
#include "platform/core/SystemRoot.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <optional>

// The machine's sensors and fans (/sys/class/hwmon, with batteries and adapters from
// /sys/class/power_supply and platform energy from /sys/class/powercap) presented as
// four-character controller keys:
//
//   Tp<nn>  CPU package and core temperatures (coretemp, k10temp, zenpower, *cpu*_thermal …)
//   Te<nn>  efficiency-core temperatures: coretemp cores that sit on a hybrid CPU's small cores,
//           and "little" cluster thermal zones
//   Tg<nn>  GPU temperatures (amdgpu, radeon, nouveau, i915, xe, *gpu*_thermal)
//   TB<n>T  battery temperatures (power_supply temp)
//   FNum    number of fans (ui8); F<n>Ac actual, F<n>Mn / F<n>Mx limits, F<n>Tg target rpm,
//           F<n>md mode (ui8: 0 automatic, 1 forced) from fan*_input, fan*_min, fan*_max,
//           fan*_target, pwm* and pwm*_enable
//   PSTR    whole-system power: ACPI power meter (power_meter power1_*), else the powercap
//           "psys" zone's energy counter over time
//   PDTR    power delivered by the connected adapters (power_supply power_now, or voltage × current)
//
// Every value is "flt " (4 bytes) except the ui8 keys. <nn> numbers sensors in the order of the
// hwmon devices sorted by name and then by number, each device's sensors by index; keys are
// enumerated in code order. The key table is built when the backend opens; values are read
// from the files on every call.
class HwmonSMCBackend : public SMCBackend {
public:
    // Seconds on a clock that never goes backwards; only differences are used.
    using MonotonicClock = std::function<double()>;

    // None when the root has no hwmon device at all.
    static std::unique_ptr<HwmonSMCBackend> open(const platform::SystemRoot& root, MonotonicClock clock = {});

    SMCStatus read(std::uint32_t key, std::uint32_t size, QByteArray& bytes) override;
    SMCStatus write(std::uint32_t key, const QByteArray& bytes) override;
    SMCStatus keyAtIndex(std::uint32_t index, std::uint32_t& key) override;
    SMCStatus keyInformation(std::uint32_t key, std::uint32_t& dataSize, std::uint32_t& dataType) override;

private:
    enum class Source { keyCount, file, fanCount, fanMode, fanTarget, adapterPower, energyRate };

    struct Entry {
        std::uint32_t code = 0;
        std::uint32_t type = 0;
        std::uint32_t size = 0;
        Source source = Source::file;
        QString path;
        double scale = 1;
        int fan = -1;
    };

    struct Fan {
        QString input;
        QString minimum;
        QString maximum;
        // fan*_target where the driver has one; else targets are set through pwm (needs maximum).
        QString target;
        QString pwm;
        QString enable;
        // pwm*_enable value that gives control back to the driver.
        int automaticMode = 2;
        // Target asked for last; applied when the fan is switched to forced control.
        std::optional<double> requestedTarget;
        std::optional<int> writtenPwm;
    };

    struct EnergySample {
        double microjoules = 0;
        double seconds = 0;
    };

    HwmonSMCBackend(platform::SystemRoot root, MonotonicClock clock);
    void scan();
    void addEntry(const QString& name, const QString& type, Source source, const QString& path = {}, double scale = 1,
                  int fan = -1);
    const Entry* find(std::uint32_t code) const;

    SMCStatus readNumber(const QString& path, double& value) const;
    SMCStatus readFanMode(Fan& fan, int& mode) const;
    SMCStatus readFanTarget(Fan& fan, double& rpm) const;
    SMCStatus applyFanTarget(Fan& fan);
    SMCStatus writeFanMode(Fan& fan, int mode);
    SMCStatus readAdapterPower(double& watts) const;
    SMCStatus readEnergyRate(double& watts);
    SMCStatus writeFile(const QString& path, const QString& text) const;

    platform::SystemRoot m_root;
    MonotonicClock m_clock;
    QList<Entry> m_entries;
    QList<Fan> m_fans;
    QStringList m_adapters;
    QString m_energyPath;
    double m_energyRange = 0;
    std::optional<EnergySample> m_lastEnergy;
};
