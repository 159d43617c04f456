#include "keepawake/KeepAwakeActiveIcon.h"

#include "core/settings/DefaultsKey.h"
#include "platform/Platform.h"
#include "platform/settings/UserDefaults.h"

namespace {

struct IconEntry {
    const char* raw;
    const char* symbol; // null: the application's mark
    double drop;
};

// Indexed by the enumeration's value.
constexpr IconEntry iconEntries[] = {
    {"quorvelle", nullptr, 0},
    {"coffee", "cup.and.saucer.fill", 1},
    {"eye", "eye.fill", 0},
    {"moon", "moon.fill", 0},
    {"light", "lightbulb.fill", 0.5},
};
static_assert(std::size(iconEntries) == allKeepAwakeActiveIcons.size());

const IconEntry& entry(KeepAwakeActiveIcon icon) { return iconEntries[static_cast<int>(icon)]; }

} // namespace

QString rawValue(KeepAwakeActiveIcon icon) { return QString::fromLatin1(entry(icon).raw); }

std::optional<KeepAwakeActiveIcon> keepAwakeActiveIconFromRaw(const QString& raw) {
    for (KeepAwakeActiveIcon icon : allKeepAwakeActiveIcons) {
        if (raw == QLatin1String(entry(icon).raw))
            return icon;
    }
    return std::nullopt;
}

std::optional<QString> systemSymbolName(KeepAwakeActiveIcon icon) {
    if (!entry(icon).symbol)
        return std::nullopt;
    return QString::fromLatin1(entry(icon).symbol);
}

double menuBarDrop(KeepAwakeActiveIcon icon) { return entry(icon).drop; }

KeepAwakeActiveIcon currentKeepAwakeActiveIcon(const platform::UserDefaults& defaults) {
    const std::optional<QString> stored = defaults.stringValue(DefaultsKey::keepAwakeActiveIcon);
    return stored ? keepAwakeActiveIconFromRaw(*stored).value_or(KeepAwakeActiveIcon::quorvelle)
                  : KeepAwakeActiveIcon::quorvelle;
}

KeepAwakeActiveIcon currentKeepAwakeActiveIcon() {
    return currentKeepAwakeActiveIcon(platform::Platform::shared().userDefaults());
}
