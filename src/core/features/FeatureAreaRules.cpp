#include "core/features/FeatureAreaRules.h"

#include "platform/settings/UserDefaults.h"

FeatureAreaRules& FeatureAreaRules::shared() {
    static FeatureAreaRules rules;
    return rules;
}

QString FeatureAreaRules::superKeySymbolOr(const std::optional<QString>& storedSource) const {
    return superKeySymbol ? superKeySymbol(storedSource) : QStringLiteral("capslock");
}

bool FeatureAreaRules::anyEdgeSnapZoneEnabledOr(const std::optional<QString>& disabledZones) const {
    return anyEdgeSnapZoneEnabled ? anyEdgeSnapZoneEnabled(disabledZones) : true;
}

bool FeatureAreaRules::appUpdatesCheckAutomaticallyOr(const std::optional<QString>& frequency) const {
    return appUpdatesCheckAutomatically ? appUpdatesCheckAutomatically(frequency) : false;
}

bool FeatureAreaRules::radialMenuNeedsAccessibilityOr(const FeatureSettingsReaders& readers) const {
    return radialMenuNeedsAccessibility ? radialMenuNeedsAccessibility(readers) : false;
}

bool FeatureAreaRules::radialMenuOpensFromMouseOrTrackpadOr(const FeatureSettingsReaders& readers) const {
    return radialMenuOpensFromMouseOrTrackpad ? radialMenuOpensFromMouseOrTrackpad(readers) : false;
}

bool FeatureAreaRules::hasControllableFanOr() const { return hasControllableFan ? hasControllableFan() : false; }
