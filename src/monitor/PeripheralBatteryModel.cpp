#include "monitor/PeripheralBatteryModel.h"

#include <QtCore/QCollator>
#include <QtCore/QSet>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>

QString rawValue(PeripheralBatteryKind kind) {
    switch (kind) {
    case PeripheralBatteryKind::keyboard:
        return QStringLiteral("keyboard");
    case PeripheralBatteryKind::mouse:
        return QStringLiteral("mouse");
    case PeripheralBatteryKind::trackpad:
        return QStringLiteral("trackpad");
    case PeripheralBatteryKind::audio:
        return QStringLiteral("audio");
    case PeripheralBatteryKind::device:
        break;
    }
    return QStringLiteral("device");
}

std::optional<PeripheralBatteryKind> peripheralBatteryKindFromRaw(const QString& raw) {
    for (const PeripheralBatteryKind kind : allPeripheralBatteryKinds)
        if (rawValue(kind) == raw)
            return kind;
    return std::nullopt;
}

QString menuLabel(PeripheralBatteryKind kind) {
    switch (kind) {
    case PeripheralBatteryKind::keyboard:
        return QStringLiteral("KBD");
    case PeripheralBatteryKind::mouse:
        return QStringLiteral("MOU");
    case PeripheralBatteryKind::trackpad:
        return QStringLiteral("TRK");
    case PeripheralBatteryKind::audio:
        return QStringLiteral("AUD");
    case PeripheralBatteryKind::device:
        break;
    }
    return QStringLiteral("PER");
}

bool kindSortsBefore(PeripheralBatteryKind a, PeripheralBatteryKind b) { return rawValue(a) < rawValue(b); }

namespace PeripheralBatterySupport {

namespace {
bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// strtod in the C locale over the whole text.
std::optional<double> parseDouble(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    if (bytes.isEmpty())
        return std::nullopt;
    locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
    char* end = nullptr;
    const double value = strtod_l(bytes.constData(), &end, c);
    freelocale(c);
    if (end != bytes.constData() + bytes.size())
        return std::nullopt;
    return value;
}
} // namespace

std::optional<int> percent(const QVariant& value) {
    std::optional<double> number;
    if (isNumber(value))
        number = value.toDouble();
    else if (value.typeId() == QMetaType::QString)
        number = parseDouble(value.toString().remove(QLatin1Char('%')).trimmed());
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    const double rounded = std::round(*number);
    if (rounded < 0 || rounded > 100)
        return std::nullopt;
    return int(rounded);
}

std::optional<int> percent(const QVariantMap& properties) {
    for (const QString& key : percentKeys)
        if (const auto found = percent(properties.value(key)))
            return found;
    return std::nullopt;
}

bool boolValue(const QVariant& value) {
    if (isNumber(value))
        return value.toDouble() != 0;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed().toLower();
        return text == QLatin1String("1") || text == QLatin1String("true") || text == QLatin1String("yes") ||
               text == QLatin1String("y");
    }
    return false;
}

std::optional<qint64> intValue(const QVariant& value) {
    if (isNumber(value)) {
        const double number = value.toDouble();
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return std::isfinite(number) && std::abs(number) < 9.2e18 ? std::optional(qint64(std::trunc(number)))
                                                                       : std::nullopt;
        return value.toLongLong();
    }
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = value.toString().trimmed();
    const qsizetype digitsFrom = text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (text.size() <= digitsFrom ||
        !std::all_of(text.cbegin() + digitsFrom, text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

std::optional<QString> string(const QVariant& value) {
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = value.toString().trimmed();
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

std::optional<QString> name(const QVariantMap& properties) {
    for (const char* key : {"Product", "ProductName", "DeviceName", "IOProviderClass"})
        if (const auto found = string(properties.value(QLatin1String(key))))
            return found;
    return std::nullopt;
}

bool isBuiltIn(const QVariantMap& properties) {
    for (const char* key : {"Built-In", "BuiltIn", "Builtin", "built-in"})
        if (boolValue(properties.value(QLatin1String(key))))
            return true;
    return false;
}

QList<QVariantMap> usagePairs(const QVariant& value) {
    QList<QVariantMap> pairs;
    if (value.typeId() != QMetaType::QVariantList && value.typeId() != QMetaType::QStringList)
        return pairs;
    for (const QVariant& element : value.toList())
        if (element.typeId() == QMetaType::QVariantMap)
            pairs.append(element.toMap());
    return pairs;
}

PeripheralBatteryKind kind(const QString& product, const std::optional<QString>& minorType,
                           std::optional<qint64> primaryUsagePage, std::optional<qint64> primaryUsage,
                           const QList<QVariantMap>& pairs) {
    const QString text = (minorType ? product + QLatin1Char(' ') + *minorType : product).toLower();
    if (text.contains(QLatin1String("keyboard")))
        return PeripheralBatteryKind::keyboard;
    if (text.contains(QLatin1String("mouse")))
        return PeripheralBatteryKind::mouse;
    if (text.contains(QLatin1String("trackpad")) || text.contains(QLatin1String("track pad")))
        return PeripheralBatteryKind::trackpad;
    for (const char* word : {"airpods", "headphone", "headset", "buds"})
        if (text.contains(QLatin1String(word)))
            return PeripheralBatteryKind::audio;

    QList<std::pair<qint64, qint64>> usages;
    if (primaryUsagePage && primaryUsage)
        usages.append({*primaryUsagePage, *primaryUsage});
    const auto first = [](const QVariantMap& pair, std::initializer_list<const char*> keys) -> std::optional<qint64> {
        for (const char* key : keys)
            if (const auto found = intValue(pair.value(QLatin1String(key))))
                return found;
        return std::nullopt;
    };
    for (const QVariantMap& pair : pairs) {
        const auto page = first(pair, {"DeviceUsagePage", "PrimaryUsagePage", "UsagePage"});
        const auto usage = first(pair, {"DeviceUsage", "PrimaryUsage", "Usage"});
        if (page && usage)
            usages.append({*page, *usage});
    }
    const auto has = [&](auto test) { return std::any_of(usages.cbegin(), usages.cend(), test); };
    if (has([](const auto& u) { return u.first == 1 && u.second == 2; }))
        return PeripheralBatteryKind::mouse;
    if (has([](const auto& u) { return (u.first == 1 && u.second == 6) || u.first == 7; }))
        return PeripheralBatteryKind::keyboard;
    if (has([](const auto& u) { return u.first == 13 && u.second == 5; }))
        return PeripheralBatteryKind::trackpad;
    return PeripheralBatteryKind::device;
}

bool shouldInclude(const std::optional<QString>& name, bool isBuiltIn, std::optional<int> percent) {
    return name && !name->isEmpty() && percent && !isBuiltIn;
}

QList<PeripheralBatteryDevice> sorted(QList<PeripheralBatteryDevice> devices) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(devices.begin(), devices.end(),
                     [&](const PeripheralBatteryDevice& a, const PeripheralBatteryDevice& b) {
                         if (a.percent != b.percent)
                             return a.percent < b.percent;
                         if (a.kind != b.kind)
                             return kindSortsBefore(a.kind, b.kind);
                         return collator.compare(a.name, b.name) < 0;
                     });
    return devices;
}

std::optional<MenuBarFigure> menuBarMetric(const QList<PeripheralBatteryDevice>& devices) {
    if (devices.isEmpty())
        return std::nullopt;
    const PeripheralBatteryDevice lowest = sorted(devices).constFirst();
    QString value = QString::number(lowest.percent) + QLatin1Char('%');
    if (devices.size() > 1)
        value += QLatin1Char('+') + QString::number(std::min<qsizetype>(devices.size() - 1, 9));
    return MenuBarFigure{menuLabel(lowest.kind), value};
}

QList<PeripheralBatteryDevice> uniqueDevices(const QList<PeripheralBatteryDevice>& devices) {
    QList<PeripheralBatteryDevice> byId;
    QHash<QString, qsizetype> index;
    for (const PeripheralBatteryDevice& device : devices) {
        const auto found = index.constFind(device.id);
        if (found != index.constEnd()) {
            byId[*found] = device;
        } else {
            index.insert(device.id, byId.size());
            byId.append(device);
        }
    }
    QList<PeripheralBatteryDevice> unique;
    QSet<QString> seen;
    for (const PeripheralBatteryDevice& device : sorted(byId)) {
        const QString key = device.name.toLower() + QLatin1Char('|') + rawValue(device.kind);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        unique.append(device);
    }
    return unique;
}

} // namespace PeripheralBatterySupport

namespace PeripheralBatteryRefreshPolicy {
bool shouldStartBluetoothRefresh(double now, double lastStartedAt, double lastFinishedAt, bool isRunning,
                                 double interval) {
    return !isRunning && now - std::max(lastStartedAt, lastFinishedAt) >= interval;
}
} // namespace PeripheralBatteryRefreshPolicy
