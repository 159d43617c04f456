#include "settings/SettingsItemID.h"

std::optional<SettingsPage> SettingsItemID::asPage() const {
    if (const auto* page = std::get_if<SettingsPage>(&m_value))
        return *page;
    return std::nullopt;
}

std::optional<AppFeature> SettingsItemID::asFeature() const {
    if (const auto* feature = std::get_if<AppFeature>(&m_value))
        return *feature;
    return std::nullopt;
}

std::optional<SettingsSectionAnchor> SettingsItemID::asSetting() const {
    if (const auto* anchor = std::get_if<SettingsSectionAnchor>(&m_value))
        return *anchor;
    return std::nullopt;
}

QString SettingsItemID::key() const {
    if (const auto page = asPage())
        return QStringLiteral("page:") + rawValue(*page);
    if (const auto feature = asFeature())
        return QStringLiteral("feature:") + rawValue(*feature);
    return QStringLiteral("setting:") + rawValue(*asSetting());
}

size_t qHash(const SettingsItemID& id, size_t seed) { return qHash(id.key(), seed); }
