#include "keepawake/LidDimmingSupport.h"

namespace LidDimmingSupport {

Action lidClosed(std::optional<double> currentBrightness) {
    if (currentBrightness && *currentBrightness > 0)
        return Action::dim(*currentBrightness);
    return Action::none();
}

Action restoring(std::optional<double> saved) { return saved ? Action::restore(*saved) : Action::none(); }

} // namespace LidDimmingSupport
