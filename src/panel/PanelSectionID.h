#pragma once

#include "core/features/AppFeature.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <array>
#include <optional>

namespace platform {
class UserDefaults;
}
struct Strings;

// The sections of the menu panel. Their declaration order is the default order of the panel's
// strip; a section's raw value is its case name.
enum class PanelSectionID {
    keepAwake,
    brightness,
    mixer,
    system,
    network,
    disk,
    power,
    fanControl,
    utilities,
    controls,
    toggles,
    wallpaper,
};

inline constexpr std::array<PanelSectionID, 12> allPanelSections = {
    PanelSectionID::keepAwake, PanelSectionID::brightness, PanelSectionID::mixer,      PanelSectionID::system,
    PanelSectionID::network,   PanelSectionID::disk,       PanelSectionID::power,      PanelSectionID::fanControl,
    PanelSectionID::utilities, PanelSectionID::controls,   PanelSectionID::toggles,    PanelSectionID::wallpaper,
};

QString rawValue(PanelSectionID section);
// The section with exactly that raw value (case-sensitive).
std::optional<PanelSectionID> panelSectionFromRaw(const QString& raw);

// The section's name: a field of `strings`, or for the displays, fan-control, quick-toggles and
// wallpaper sections the title of that feature's own catalog in the current interface language.
QString title(PanelSectionID section, const Strings& strings);
// The symbol of its strip button.
QString symbolName(PanelSectionID section);
// The settings key that shows or hides the section (a Bool, registered true).
QString visibilityKey(PanelSectionID section);
// The features that make the section available, any one of them sufficing, in scan order.
QList<AppFeature> featureGate(PanelSectionID section);
// Whether a feature of the gate is installed.
bool isAvailable(PanelSectionID section, const platform::UserDefaults& defaults);
