#include "app/look/AppAppearance.h"

namespace AppAppearanceSupport {

QString rawValue(AppAppearance appearance) {
    switch (appearance) {
    case AppAppearance::system:
        return QStringLiteral("system");
    case AppAppearance::light:
        return QStringLiteral("light");
    case AppAppearance::dark:
        return QStringLiteral("dark");
    }
    return {};
}

std::optional<AppAppearance> fromRaw(const QString& text) {
    for (AppAppearance appearance : allCases) {
        if (rawValue(appearance) == text)
            return appearance;
    }
    return std::nullopt;
}

AppAppearance sanitized(const std::optional<QString>& text) {
    if (!text)
        return AppAppearance::system;
    return fromRaw(*text).value_or(AppAppearance::system);
}

QString title(AppAppearance appearance, const AppearanceStrings& strings) {
    switch (appearance) {
    case AppAppearance::system:
        return strings.system;
    case AppAppearance::light:
        return strings.light;
    case AppAppearance::dark:
        return strings.dark;
    }
    return {};
}

} // namespace AppAppearanceSupport
