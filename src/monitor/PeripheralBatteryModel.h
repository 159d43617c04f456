#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantMap>
#include <array>
#include <optional>

// What kind of peripheral a battery belongs to. Ordered by raw value (audio first, trackpad last).
enum class PeripheralBatteryKind {
    keyboard,
    mouse,
    trackpad,
    audio,
    device,
};

inline constexpr std::array<PeripheralBatteryKind, 5> allPeripheralBatteryKinds{
    PeripheralBatteryKind::keyboard, PeripheralBatteryKind::mouse, PeripheralBatteryKind::trackpad,
    PeripheralBatteryKind::audio, PeripheralBatteryKind::device};

QString rawValue(PeripheralBatteryKind kind);
std::optional<PeripheralBatteryKind> peripheralBatteryKindFromRaw(const QString& raw);
// The three letters of the menu bar ("KBD").
QString menuLabel(PeripheralBatteryKind kind);
bool kindSortsBefore(PeripheralBatteryKind a, PeripheralBatteryKind b);

// One peripheral's charge.
struct PeripheralBatteryDevice {
    // Stable across samples; its prefix says which source found the device.
    QString id;
    // Never empty.
    QString name;
    // 0 to 100.
    int percent = 0;
    PeripheralBatteryKind kind = PeripheralBatteryKind::device;

    bool operator==(const PeripheralBatteryDevice&) const = default;
};

// The peripherals' batteries at one moment, in display order.
struct PeripheralBatterySample {
    QList<PeripheralBatteryDevice> devices;
    // When each device (by id) was last seen, in seconds of system uptime.
    QHash<QString, double> observedAt;

    bool operator==(const PeripheralBatterySample&) const = default;
};

// The rules that turn loosely typed device properties into readings. Pure.
namespace PeripheralBatterySupport {

// Property keys that may carry a charge level, the preferred first.
inline const QStringList percentKeys{QStringLiteral("BatteryPercent"), QStringLiteral("BatteryPercentRemaining"),
                                     QStringLiteral("BatteryLevel"), QStringLiteral("Battery Level"),
                                     QStringLiteral("Battery")};

// A number, or a text such as "85%", rounded half away from zero; only 0...100 counts.
std::optional<int> percent(const QVariant& value);
std::optional<int> percent(const QVariantMap& properties);
bool boolValue(const QVariant& value);
// A whole number or the text of one ("+7", " 42 "); "12.5" is none.
std::optional<qint64> intValue(const QVariant& value);
// A text that is not blank, trimmed.
std::optional<QString> string(const QVariant& value);
std::optional<QString> name(const QVariantMap& properties);
bool isBuiltIn(const QVariantMap& properties);
QList<QVariantMap> usagePairs(const QVariant& value);
// By name first ("keyboard", "mouse", "trackpad", headphones), then by HID usages.
PeripheralBatteryKind kind(const QString& product, const std::optional<QString>& minorType,
                           std::optional<qint64> primaryUsagePage, std::optional<qint64> primaryUsage,
                           const QList<QVariantMap>& usagePairs);
bool shouldInclude(const std::optional<QString>& name, bool isBuiltIn, std::optional<int> percent);
// Lowest charge first, then by kind, then by name.
QList<PeripheralBatteryDevice> sorted(QList<PeripheralBatteryDevice> devices);

struct MenuBarFigure {
    QString label;
    QString value;
    bool operator==(const MenuBarFigure&) const = default;
};
// The lowest charge with its kind's label and how many more devices there are ("12%+2", at most
// "+9").
std::optional<MenuBarFigure> menuBarMetric(const QList<PeripheralBatteryDevice>& devices);

// The same device seen twice keeps its later report (by id), and two reports of one name and kind
// keep the lower charge; display order.
QList<PeripheralBatteryDevice> uniqueDevices(const QList<PeripheralBatteryDevice>& devices);

} // namespace PeripheralBatterySupport

namespace PeripheralBatteryRefreshPolicy {
// No refresh running, and `interval` passed since the later of the last start and finish.
bool shouldStartBluetoothRefresh(double now, double lastStartedAt, double lastFinishedAt, bool isRunning,
                                 double interval);
} // namespace PeripheralBatteryRefreshPolicy
