#include "platform/hw/LinuxBacklight.h"

#include "platform/session/Logind.h"
#include "platform/session/SystemBus.h"

#include <QtCore/QTimer>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusPendingCallWatcher>
#include <cmath>

namespace platform {

namespace {
const QString kClass = QStringLiteral("/sys/class/backlight");

std::optional<quint32> readNumber(const SystemRoot& root, const QString& path) {
    const auto line = root.readLine(path);
    if (!line)
        return std::nullopt;
    bool ok = false;
    const quint32 value = line->toUInt(&ok);
    return ok ? std::optional<quint32>(value) : std::nullopt;
}
} // namespace

LinuxBacklight::LinuxBacklight(SystemRoot root, QDBusConnection systemBus, QObject* parent)
    : Backlight(parent), m_root(std::move(root)), m_bus(std::move(systemBus)) {}

std::optional<QString> LinuxBacklight::device() const {
    const QStringList devices = m_root.list(kClass);
    for (const char* type : {"firmware", "platform", "raw"}) {
        for (const QString& name : devices)
            if (m_root.readLine(kClass + QLatin1Char('/') + name + QStringLiteral("/type")) == QLatin1String(type))
                return name;
    }
    return std::nullopt;
}

std::optional<quint32> LinuxBacklight::maximum(const QString& device) const {
    const auto max = readNumber(m_root, kClass + QLatin1Char('/') + device + QStringLiteral("/max_brightness"));
    return max && *max > 0 ? max : std::nullopt;
}

std::optional<double> LinuxBacklight::level() const {
    const auto name = device();
    if (!name)
        return std::nullopt;
    const auto max = maximum(*name);
    const auto value = readNumber(m_root, kClass + QLatin1Char('/') + *name + QStringLiteral("/brightness"));
    if (!max || !value)
        return std::nullopt;
    return std::min(1.0, double(*value) / double(*max));
}

quint32 LinuxBacklight::rawValue(double level, quint32 maximum) {
    const double clamped = std::clamp(level, 0.0, 1.0);
    return static_cast<quint32>(std::lround(clamped * maximum));
}

void LinuxBacklight::setLevel(double level, std::function<void(bool)> done) {
    const auto name = device();
    const auto max = name ? maximum(*name) : std::nullopt;
    if (!name || !max || !m_bus.isConnected()) {
        QTimer::singleShot(0, this, [done = std::move(done)] { done(false); });
        return;
    }
    // "auto" is the caller's own session, the only one logind lets it change.
    QDBusMessage call = QDBusMessage::createMethodCall(logind::service,
                                                       logind::ownSessionPath,
                                                       logind::session,
                                                       QStringLiteral("SetBrightness"));
    call << QStringLiteral("backlight") << *name << rawValue(level, *max);
    callWithoutBlocking(m_bus, call, this, [done = std::move(done)](QDBusPendingCallWatcher* w) {
        done(w->reply().type() == QDBusMessage::ReplyMessage);
    });
}

} // namespace platform
