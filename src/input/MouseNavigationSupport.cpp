#include "input/MouseNavigationSupport.h"

namespace MouseNavigationSupport {

std::optional<MouseNavigationDirection> direction(int buttonNumber) {
    if (buttonNumber == backButtonNumber)
        return MouseNavigationDirection::back;
    if (buttonNumber == forwardButtonNumber)
        return MouseNavigationDirection::forward;
    return std::nullopt;
}

} // namespace MouseNavigationSupport
