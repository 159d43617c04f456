#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>
#include <array>
#include <optional>

// Raw values of the registry's small enumerations: the case names, in case order.
namespace RawNames {

template <typename Enum, std::size_t N>
QString name(const std::array<const char16_t*, N>& names, Enum value) {
    return QStringView(names[static_cast<std::size_t>(value)]).toString();
}

// The case whose name is exactly `raw`; nothing otherwise.
template <typename Enum, std::size_t N>
std::optional<Enum> find(const std::array<const char16_t*, N>& names, const QString& raw) {
    for (std::size_t index = 0; index < N; ++index) {
        if (raw == QStringView(names[index]))
            return static_cast<Enum>(index);
    }
    return std::nullopt;
}

} // namespace RawNames
