#pragma once

#include <optional>

// The decisions around dimming the built-in panel while the lid is closed.
namespace LidDimmingSupport {

struct Action {
    enum class Kind { dim, restore, none };
    Kind kind = Kind::none;
    double level = 0; // dim: the level to keep; restore: the level to put back

    static Action dim(double save) { return {Kind::dim, save}; }
    static Action restore(double level) { return {Kind::restore, level}; }
    static Action none() { return {}; }
    friend bool operator==(const Action&, const Action&) = default;
};

// Dim when the panel's level is known and above 0; a dark or unreadable panel is left alone and
// no level is kept for it.
Action lidClosed(std::optional<double> currentBrightness);
// Put the kept level back, when there is one.
Action restoring(std::optional<double> saved);

} // namespace LidDimmingSupport
