#include "keepawake/KeepAwakeIconTint.h"

#include "core/settings/DefaultsKey.h"
#include "platform/Platform.h"
#include "platform/settings/UserDefaults.h"

namespace {

struct TintEntry {
    const char* raw;
    QRgb color; // unused for `none`
};

// Indexed by the enumeration's value.
constexpr TintEntry tintEntries[] = {
    {"orange", 0xFFFF9500}, {"green", 0xFF28CD41}, {"blue", 0xFF007AFF},
    {"purple", 0xFFAF52DE}, {"pink", 0xFFFF2D55},  {"none", 0},
};
static_assert(std::size(tintEntries) == allKeepAwakeIconTints.size());

const TintEntry& entry(KeepAwakeIconTint tint) { return tintEntries[static_cast<int>(tint)]; }

} // namespace

QString rawValue(KeepAwakeIconTint tint) { return QString::fromLatin1(entry(tint).raw); }

std::optional<KeepAwakeIconTint> keepAwakeIconTintFromRaw(const QString& raw) {
    for (KeepAwakeIconTint tint : allKeepAwakeIconTints) {
        if (raw == QLatin1String(entry(tint).raw))
            return tint;
    }
    return std::nullopt;
}

std::optional<QColor> tintColor(KeepAwakeIconTint tint) {
    if (tint == KeepAwakeIconTint::none)
        return std::nullopt;
    return QColor::fromRgb(entry(tint).color);
}

KeepAwakeIconTint currentKeepAwakeIconTint(const platform::UserDefaults& defaults) {
    const std::optional<QString> stored = defaults.stringValue(DefaultsKey::keepAwakeIconTint);
    return stored ? keepAwakeIconTintFromRaw(*stored).value_or(KeepAwakeIconTint::orange) : KeepAwakeIconTint::orange;
}

KeepAwakeIconTint currentKeepAwakeIconTint() { return currentKeepAwakeIconTint(platform::Platform::shared().userDefaults()); }
