#include "platform/input/SimPointerMotion.h"

namespace platform {

bool SimPointerMotion::moveTo(QPointF point) {
    if (m_failsToMove)
        return false;
    m_moves.append(point);
    m_location = point;
    return true;
}

} // namespace platform
