#pragma once

// Whether surfaces may use the glass look. It needs a system glass material, which this platform
// does not have, so the stored switches are kept but never take effect here.
namespace LiquidGlassSupport {

inline constexpr bool isSupported = false;

// `island` for surfaces inside the island, `windows` elsewhere; false without system support.
constexpr bool isEnabled(bool inNotch, bool windows, bool island, bool supported = isSupported) {
    return supported && (inNotch ? island : windows);
}

} // namespace LiquidGlassSupport
