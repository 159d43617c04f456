#pragma once

#include "core/features/AppFeature.h"
#include "settings/SettingsPage.h"
#include "settings/SettingsSectionAnchor.h"

#include <QtCore/QHashFunctions>
#include <QtCore/QString>
#include <optional>
#include <variant>

// What a sidebar row or a search entry stands for: a page as a whole, the section of a page that
// a feature owns, or a section that no feature owns.
class SettingsItemID {
public:
    static SettingsItemID page(SettingsPage page) { return SettingsItemID(page); }
    static SettingsItemID feature(AppFeature feature) { return SettingsItemID(feature); }
    static SettingsItemID setting(SettingsSectionAnchor anchor) { return SettingsItemID(anchor); }

    std::optional<SettingsPage> asPage() const;
    std::optional<AppFeature> asFeature() const;
    std::optional<SettingsSectionAnchor> asSetting() const;

    // "page:general", "feature:mixer", "setting:panelConfiguration": a stable name for views.
    QString key() const;

    bool operator==(const SettingsItemID&) const = default;

private:
    using Value = std::variant<SettingsPage, AppFeature, SettingsSectionAnchor>;
    explicit SettingsItemID(Value value) : m_value(value) {}
    Value m_value;
};

size_t qHash(const SettingsItemID& id, size_t seed = 0);
