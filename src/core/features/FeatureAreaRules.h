#pragma once

#include "core/features/FeatureSettingsReaders.h"

#include <QtCore/QString>
#include <functional>
#include <optional>

// What the catalogue needs to know about settings whose meaning belongs to other areas. The area
// that owns such a setting provides its reading when its module attaches. A reading nobody
// provided treats that setting as never written (the source of the super key is Caps Lock, every
// edge-snap zone is on, app updates are not checked, the radial menu opens from no mouse button and
// needs nothing, and no fan can be driven).
struct FeatureAreaRules {
    // The symbol of the super key's source, from the stored "superKeySource".
    std::function<QString(const std::optional<QString>& storedSource)> superKeySymbol;
    // Whether at least one edge-snap zone is on, from the stored "windowEdgeSnapDisabledZones".
    std::function<bool(const std::optional<QString>& disabledZones)> anyEdgeSnapZoneEnabled;
    // Whether app updates are checked on a schedule, from the stored "appUpdatesCheckFrequency".
    std::function<bool(const std::optional<QString>& frequency)> appUpdatesCheckAutomatically;
    // Whether the stored radial menus need Accessibility, and whether one opens from a mouse button
    // or the trackpad.
    std::function<bool(const FeatureSettingsReaders& readers)> radialMenuNeedsAccessibility;
    std::function<bool(const FeatureSettingsReaders& readers)> radialMenuOpensFromMouseOrTrackpad;
    // Whether this machine has at least one fan the application can drive.
    std::function<bool()> hasControllableFan;

    static FeatureAreaRules& shared();

    QString superKeySymbolOr(const std::optional<QString>& storedSource) const;
    bool anyEdgeSnapZoneEnabledOr(const std::optional<QString>& disabledZones) const;
    bool appUpdatesCheckAutomaticallyOr(const std::optional<QString>& frequency) const;
    bool radialMenuNeedsAccessibilityOr(const FeatureSettingsReaders& readers) const;
    bool radialMenuOpensFromMouseOrTrackpadOr(const FeatureSettingsReaders& readers) const;
    bool hasControllableFanOr() const;
};
