#pragma once

#include <optional>

enum class MouseNavigationDirection { back, forward };

// The mouse's back and forward buttons. Buttons are numbered from 0 (left, right, middle, then
// the extra buttons: back is 3, forward 4; X11 reports them as buttons 8 and 9).
namespace MouseNavigationSupport {

inline constexpr int backButtonNumber = 3;
inline constexpr int forwardButtonNumber = 4;

// Back for button 3, forward for button 4, nothing for any other.
std::optional<MouseNavigationDirection> direction(int buttonNumber);

} // namespace MouseNavigationSupport
