#include "fan/HwmonSMCBackend.h"

#include "fan/SMCClient.h"
#include "fan/SMCValueCodec.h"
#include "platform/core/PowerSupplies.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QtEndian>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString hwmonClass = QStringLiteral("/sys/class/hwmon");
const QString powercapClass = QStringLiteral("/sys/class/powercap");

constexpr int maximumFans = 10; // F<n>…: one character for the fan number
const QString sensorDigits = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

enum class Role { none, cpu, efficiency, gpu };

Role roleOf(const QString& name) {
    static const QSet<QString> cpuDrivers = {QStringLiteral("coretemp"), QStringLiteral("k10temp"),
                                             QStringLiteral("zenpower"), QStringLiteral("k8temp"),
                                             QStringLiteral("via_cputemp"), QStringLiteral("soc_thermal")};
    static const QSet<QString> gpuDrivers = {QStringLiteral("amdgpu"), QStringLiteral("radeon"),
                                             QStringLiteral("nouveau"), QStringLiteral("i915"), QStringLiteral("xe")};
    if (name.contains(QLatin1String("little")))
        return Role::efficiency;
    if (gpuDrivers.contains(name) || name.contains(QLatin1String("gpu")))
        return Role::gpu;
    if (cpuDrivers.contains(name) || name.contains(QLatin1String("cpu")) || name.contains(QLatin1String("bigcore")))
        return Role::cpu;
    return Role::none;
}

// "Tp" and the sensor's number in two characters.
std::optional<QString> sensorKey(const QString& prefix, int number) {
    const int base = int(sensorDigits.size());
    if (number >= base * base)
        return std::nullopt;
    return prefix + sensorDigits.at(number / base) + sensorDigits.at(number % base);
}

// Indices n of the files "<prefix>n<suffix>" in a folder, ascending.
QList<int> indices(const QStringList& files, const QString& prefix, const QString& suffix) {
    const QRegularExpression pattern(QLatin1Char('^') + QRegularExpression::escape(prefix) + QStringLiteral("([0-9]+)") +
                                     QRegularExpression::escape(suffix) + QLatin1Char('$'));
    QList<int> found;
    for (const QString& file : files)
        if (const auto match = pattern.match(file); match.hasMatch())
            found.append(match.captured(1).toInt());
    std::sort(found.begin(), found.end());
    return found;
}

int trailingNumber(const QString& text) {
    qsizetype start = text.size();
    while (start > 0 && text.at(start - 1).isDigit())
        --start;
    return text.mid(start).toInt();
}

// "0-3,8" → {0, 1, 2, 3, 8}
QList<int> cpuList(const QString& text) {
    QList<int> cpus;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList bounds = part.trimmed().split(QLatin1Char('-'));
        bool firstOk = false;
        bool lastOk = false;
        const int first = bounds.value(0).toInt(&firstOk);
        const int last = bounds.size() > 1 ? bounds.at(1).toInt(&lastOk) : first;
        if (!firstOk || (bounds.size() > 1 && !lastOk) || last - first > 4096)
            continue;
        for (int cpu = first; cpu <= last; ++cpu)
            cpus.append(cpu);
    }
    return cpus;
}

// (package, core id) of the small cores of a hybrid CPU; coretemp names those cores "Core <id>".
QSet<QPair<int, int>> efficiencyCores(const platform::SystemRoot& root) {
    QSet<QPair<int, int>> cores;
    const auto list = root.readLine(QStringLiteral("/sys/devices/cpu_atom/cpus"));
    if (!list)
        return cores;
    for (const int cpu : cpuList(*list)) {
        const QString topology = QStringLiteral("/sys/devices/system/cpu/cpu%1/topology/").arg(cpu);
        const auto core = root.readLine(topology + QLatin1String("core_id"));
        const auto package = root.readLine(topology + QLatin1String("physical_package_id"));
        if (core && package)
            cores.insert({package->toInt(), core->toInt()});
    }
    return cores;
}


QByteArray floatBytes(double value) {
    const float single = static_cast<float>(value);
    std::uint32_t bits;
    std::memcpy(&bits, &single, sizeof bits);
    QByteArray bytes(4, '\0');
    qToLittleEndian(bits, bytes.data());
    return bytes;
}

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

std::unique_ptr<HwmonSMCBackend> HwmonSMCBackend::open(const platform::SystemRoot& root, MonotonicClock clock) {
    if (root.list(hwmonClass).isEmpty())
        return nullptr;
    std::unique_ptr<HwmonSMCBackend> backend(new HwmonSMCBackend(root, clock ? std::move(clock) : steadySeconds));
    backend->scan();
    return backend;
}

HwmonSMCBackend::HwmonSMCBackend(platform::SystemRoot root, MonotonicClock clock)
    : m_root(std::move(root)), m_clock(std::move(clock)) {}

void HwmonSMCBackend::addEntry(const QString& name, const QString& type, Source source, const QString& path,
                               double scale, int fan) {
    const bool byte = type == QLatin1String("ui8 ");
    m_entries.append(Entry{SMCClient::fourCC(name), SMCClient::fourCC(type), byte ? 1u : 4u, source, path, scale, fan});
}

void HwmonSMCBackend::scan() {
    struct Device {
        QString name;
        int number = 0;
        QString path;
    };
    QList<Device> devices;
    for (const QString& entry : m_root.list(hwmonClass)) {
        const QString path = hwmonClass + QLatin1Char('/') + entry;
        const auto name = m_root.readLine(path + QLatin1String("/name"));
        if (!name)
            continue;
        devices.append(Device{*name, trailingNumber(entry), path});
    }
    std::sort(devices.begin(), devices.end(), [](const Device& a, const Device& b) {
        return a.name != b.name ? a.name < b.name : a.number < b.number;
    });

    const auto smallCores = efficiencyCores(m_root);
    int counts[4] = {0, 0, 0, 0};
    const QString prefixes[4] = {QString(), QStringLiteral("Tp"), QStringLiteral("Te"), QStringLiteral("Tg")};
    QString systemPower;

    for (const Device& device : devices) {
        const QStringList files = m_root.list(device.path);
        const auto file = [&](const QString& name) {
            return files.contains(name) ? device.path + QLatin1Char('/') + name : QString();
        };

        const Role role = roleOf(device.name);
        if (role != Role::none) {
            const QList<int> temps = indices(files, QStringLiteral("temp"), QStringLiteral("_input"));
            int package = 0;
            for (const int index : temps)
                if (const auto label = m_root.readLine(file(QStringLiteral("temp%1_label").arg(index)));
                    label && label->startsWith(QLatin1String("Package id ")))
                    package = trailingNumber(*label);
            for (const int index : temps) {
                Role sensorRole = role;
                if (device.name == QLatin1String("coretemp")) {
                    const auto label = m_root.readLine(file(QStringLiteral("temp%1_label").arg(index)));
                    if (label && label->startsWith(QLatin1String("Core ")) &&
                        smallCores.contains({package, trailingNumber(*label)}))
                        sensorRole = Role::efficiency;
                }
                const int slot = int(sensorRole);
                if (const auto key = sensorKey(prefixes[slot], counts[slot]++))
                    addEntry(*key, QStringLiteral("flt "), Source::file, file(QStringLiteral("temp%1_input").arg(index)),
                             0.001);
            }
        }

        for (const int index : indices(files, QStringLiteral("fan"), QStringLiteral("_input"))) {
            if (m_fans.size() == maximumFans)
                break;
            // hwmon pairs pwm<n> with fan<n> in the drivers that have both.
            Fan fan;
            fan.input = file(QStringLiteral("fan%1_input").arg(index));
            fan.minimum = file(QStringLiteral("fan%1_min").arg(index));
            fan.maximum = file(QStringLiteral("fan%1_max").arg(index));
            fan.target = file(QStringLiteral("fan%1_target").arg(index));
            fan.pwm = file(QStringLiteral("pwm%1").arg(index));
            fan.enable = file(QStringLiteral("pwm%1_enable").arg(index));
            m_fans.append(fan);
        }

        if (systemPower.isEmpty() && device.name == QLatin1String("power_meter")) {
            systemPower = file(QStringLiteral("power1_input"));
            if (systemPower.isEmpty())
                systemPower = file(QStringLiteral("power1_average"));
        }
    }

    for (int n = 0; n < m_fans.size(); ++n) {
        Fan& fan = m_fans[n];
        const QString stem = QStringLiteral("F%1").arg(n);
        addEntry(stem + QLatin1String("Ac"), QStringLiteral("flt "), Source::file, fan.input);
        if (!fan.minimum.isEmpty())
            addEntry(stem + QLatin1String("Mn"), QStringLiteral("flt "), Source::file, fan.minimum);
        if (!fan.maximum.isEmpty())
            addEntry(stem + QLatin1String("Mx"), QStringLiteral("flt "), Source::file, fan.maximum);
        if (!fan.enable.isEmpty()) {
            int mode = 0;
            readFanMode(fan, mode);
            addEntry(stem + QLatin1String("md"), QStringLiteral("ui8 "), Source::fanMode, {}, 1, n);
            if (!fan.target.isEmpty() || (!fan.pwm.isEmpty() && !fan.maximum.isEmpty()))
                addEntry(stem + QLatin1String("Tg"), QStringLiteral("flt "), Source::fanTarget, {}, 1, n);
        }
    }
    if (!m_fans.isEmpty())
        addEntry(QStringLiteral("FNum"), QStringLiteral("ui8 "), Source::fanCount);

    int batteries = 0;
    bool adapterPower = false;
    for (const auto& supply : platform::PowerSupplies::systemSupplies(m_root)) {
        const QString& path = supply.path;
        if (supply.isBattery() && m_root.exists(path + QLatin1String("/temp")) && batteries < 10)
            addEntry(QStringLiteral("TB%1T").arg(batteries++), QStringLiteral("flt "), Source::file,
                     path + QLatin1String("/temp"), 0.1);
        if (supply.isAdapter()) {
            m_adapters.append(path);
            adapterPower = adapterPower || m_root.exists(path + QLatin1String("/power_now")) ||
                           (m_root.exists(path + QLatin1String("/voltage_now")) &&
                            m_root.exists(path + QLatin1String("/current_now")));
        }
    }
    if (adapterPower)
        addEntry(QStringLiteral("PDTR"), QStringLiteral("flt "), Source::adapterPower);

    if (!systemPower.isEmpty()) {
        addEntry(QStringLiteral("PSTR"), QStringLiteral("flt "), Source::file, systemPower, 1e-6);
    } else {
        for (const QString& zone : m_root.list(powercapClass)) {
            const QString path = powercapClass + QLatin1Char('/') + zone;
            double range = 0;
            double energy = 0;
            // The counter is often readable only by root; without it there is no key.
            if (m_root.readLine(path + QLatin1String("/name")) == QLatin1String("psys") &&
                readNumber(path + QLatin1String("/max_energy_range_uj"), range).ok() && range > 0 &&
                readNumber(path + QLatin1String("/energy_uj"), energy).ok()) {
                m_energyPath = path + QLatin1String("/energy_uj");
                m_energyRange = range;
                addEntry(QStringLiteral("PSTR"), QStringLiteral("flt "), Source::energyRate);
                break;
            }
        }
    }

    std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) { return a.code < b.code; });
}

const HwmonSMCBackend::Entry* HwmonSMCBackend::find(std::uint32_t code) const {
    for (const Entry& entry : m_entries)
        if (entry.code == code)
            return &entry;
    static const Entry keyCount{SMCClient::fourCC(QStringLiteral("#KEY")), SMCClient::fourCC(QStringLiteral("ui32")),
                                4, Source::keyCount, {}, 1, -1};
    return code == keyCount.code ? &keyCount : nullptr;
}

SMCStatus HwmonSMCBackend::readNumber(const QString& path, double& value) const {
    const auto line = m_root.readLine(path);
    if (!line)
        return SMCStatus::transportFailure(EIO);
    bool ok = false;
    value = line->toDouble(&ok);
    return ok && std::isfinite(value) ? SMCStatus::success() : SMCStatus::controllerFailure(SMCResult::noValue);
}

SMCStatus HwmonSMCBackend::readFanMode(Fan& fan, int& mode) const {
    double enable = 0;
    const SMCStatus status = readNumber(fan.enable, enable);
    if (!status.ok())
        return status;
    // 1 is forced duty; 0 runs the fan at full speed without control: neither is automatic.
    if (enable >= 2)
        fan.automaticMode = int(enable);
    mode = enable >= 2 ? 0 : 1;
    return SMCStatus::success();
}

SMCStatus HwmonSMCBackend::readFanTarget(Fan& fan, double& rpm) const {
    if (!fan.target.isEmpty())
        return readNumber(fan.target, rpm);
    double pwm = 0;
    double maximum = 0;
    SMCStatus status = readNumber(fan.pwm, pwm);
    if (status.ok())
        status = readNumber(fan.maximum, maximum);
    if (!status.ok())
        return status;
    // A duty cycle only approximates a speed; the speed we asked for stands while our duty does.
    if (fan.requestedTarget && fan.writtenPwm == int(pwm)) {
        rpm = *fan.requestedTarget;
        return SMCStatus::success();
    }
    rpm = pwm * maximum / 255.0;
    return SMCStatus::success();
}

SMCStatus HwmonSMCBackend::applyFanTarget(Fan& fan) {
    if (!fan.requestedTarget)
        return SMCStatus::success();
    double rpm = *fan.requestedTarget;
    if (!fan.target.isEmpty())
        return writeFile(fan.target, QString::number(std::llround(rpm)));

    double maximum = 0;
    double minimum = 0;
    if (const SMCStatus status = readNumber(fan.maximum, maximum); !status.ok())
        return status;
    if (maximum <= 0)
        return SMCStatus::controllerFailure(SMCResult::noValue);
    if (!fan.minimum.isEmpty() && readNumber(fan.minimum, minimum).ok())
        rpm = std::max(rpm, minimum);
    // Speed taken as proportional to duty: the fan's maximum at full duty.
    const int pwm = int(std::clamp<long long>(std::llround(std::min(rpm, maximum) * 255.0 / maximum), 0, 255));
    const SMCStatus status = writeFile(fan.pwm, QString::number(pwm));
    if (status.ok())
        fan.writtenPwm = pwm;
    return status;
}

SMCStatus HwmonSMCBackend::writeFanMode(Fan& fan, int mode) {
    if (mode != 0 && mode != 1)
        return SMCStatus::controllerFailure(SMCResult::badValue);
    int current = 0;
    readFanMode(fan, current); // remembers the driver's own automatic mode before it is left
    const SMCStatus status = writeFile(fan.enable, QString::number(mode == 0 ? fan.automaticMode : 1));
    if (!status.ok())
        return status;
    fan.writtenPwm.reset();
    return mode == 1 ? applyFanTarget(fan) : status;
}

SMCStatus HwmonSMCBackend::readAdapterPower(double& watts) const {
    watts = 0;
    bool measured = false;
    for (const QString& adapter : m_adapters) {
        double online = 1;
        if (m_root.exists(adapter + QLatin1String("/online")) &&
            (!readNumber(adapter + QLatin1String("/online"), online).ok() || online == 0))
            continue;
        double power = 0;
        double voltage = 0;
        double current = 0;
        if (readNumber(adapter + QLatin1String("/power_now"), power).ok()) {
            watts += std::abs(power) * 1e-6;
            measured = true;
        } else if (readNumber(adapter + QLatin1String("/voltage_now"), voltage).ok() &&
                   readNumber(adapter + QLatin1String("/current_now"), current).ok()) {
            watts += std::abs(voltage * current) * 1e-12;
            measured = true;
        }
    }
    // No adapter online delivers nothing; a measurement that failed is no value.
    const bool anyOnline = std::any_of(m_adapters.begin(), m_adapters.end(), [this](const QString& adapter) {
        return m_root.readLine(adapter + QLatin1String("/online")) != QLatin1String("0");
    });
    return measured || !anyOnline ? SMCStatus::success() : SMCStatus::controllerFailure(SMCResult::noValue);
}

SMCStatus HwmonSMCBackend::readEnergyRate(double& watts) {
    double energy = 0;
    if (const SMCStatus status = readNumber(m_energyPath, energy); !status.ok())
        return status;
    const EnergySample sample{energy, m_clock()};
    const std::optional<EnergySample> previous = m_lastEnergy;
    m_lastEnergy = sample;
    // Power is energy over time: the first reading only starts the interval.
    if (!previous || sample.seconds <= previous->seconds)
        return SMCStatus::controllerFailure(SMCResult::noValue);
    double used = sample.microjoules - previous->microjoules;
    if (used < 0)
        used += m_energyRange; // the counter wrapped
    watts = used * 1e-6 / (sample.seconds - previous->seconds);
    return SMCStatus::success();
}

SMCStatus HwmonSMCBackend::writeFile(const QString& path, const QString& text) const {
    const QByteArray native = m_root.path(path).toLocal8Bit();
    const int fd = ::open(native.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return SMCStatus::transportFailure(errno);
    const QByteArray data = text.toLatin1() + '\n';
    const ssize_t written = ::write(fd, data.constData(), size_t(data.size()));
    const int error = written == ssize_t(data.size()) ? 0 : written < 0 ? errno : EIO;
    ::close(fd);
    return error ? SMCStatus::transportFailure(error) : SMCStatus::success();
}

SMCStatus HwmonSMCBackend::read(std::uint32_t key, std::uint32_t size, QByteArray& bytes) {
    const Entry* entry = find(key);
    if (!entry)
        return SMCStatus::controllerFailure(SMCResult::unknownKey);
    if (size != entry->size)
        return SMCStatus::controllerFailure(SMCResult::badSize);

    double value = 0;
    SMCStatus status;
    switch (entry->source) {
    case Source::keyCount:
        bytes = QByteArray(4, '\0');
        qToBigEndian(std::uint32_t(m_entries.size()), bytes.data());
        return SMCStatus::success();
    case Source::fanCount:
        bytes = QByteArray(1, char(m_fans.size()));
        return SMCStatus::success();
    case Source::fanMode: {
        int mode = 0;
        status = readFanMode(m_fans[entry->fan], mode);
        if (status.ok())
            bytes = QByteArray(1, char(mode));
        return status;
    }
    case Source::fanTarget:
        status = readFanTarget(m_fans[entry->fan], value);
        break;
    case Source::file:
        status = readNumber(entry->path, value);
        value *= entry->scale;
        break;
    case Source::adapterPower:
        status = readAdapterPower(value);
        break;
    case Source::energyRate:
        status = readEnergyRate(value);
        break;
    }
    if (status.ok())
        bytes = floatBytes(value);
    return status;
}

SMCStatus HwmonSMCBackend::write(std::uint32_t key, const QByteArray& bytes) {
    const Entry* entry = find(key);
    if (!entry)
        return SMCStatus::controllerFailure(SMCResult::unknownKey);
    if (entry->source != Source::fanMode && entry->source != Source::fanTarget)
        return SMCStatus::controllerFailure(SMCResult::notWritable);
    if (std::uint32_t(bytes.size()) != entry->size)
        return SMCStatus::controllerFailure(SMCResult::badSize);

    Fan& fan = m_fans[entry->fan];
    if (entry->source == Source::fanMode)
        return writeFanMode(fan, static_cast<std::uint8_t>(bytes.at(0)));

    const auto rpm = SMCValueCodec::decode(bytes, QStringLiteral("flt "));
    if (!rpm || *rpm < 0)
        return SMCStatus::controllerFailure(SMCResult::badValue);
    fan.requestedTarget = *rpm;
    int mode = 0;
    if (const SMCStatus status = readFanMode(fan, mode); !status.ok())
        return status;
    // Under automatic control the driver owns the duty; the target waits for forced control.
    return mode == 1 ? applyFanTarget(fan) : SMCStatus::success();
}

SMCStatus HwmonSMCBackend::keyAtIndex(std::uint32_t index, std::uint32_t& key) {
    if (index >= std::uint32_t(m_entries.size()))
        return SMCStatus::controllerFailure(SMCResult::unknownKey);
    key = m_entries.at(index).code;
    return SMCStatus::success();
}

SMCStatus HwmonSMCBackend::keyInformation(std::uint32_t key, std::uint32_t& dataSize, std::uint32_t& dataType) {
    const Entry* entry = find(key);
    if (!entry)
        return SMCStatus::controllerFailure(SMCResult::unknownKey);
    dataSize = entry->size;
    dataType = entry->type;
    return SMCStatus::success();
}
