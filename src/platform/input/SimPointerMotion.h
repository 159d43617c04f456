#pragma once

#include "platform/input/PointerMotion.h"

namespace platform {

// A pointer and displays that a test places; every move is recorded and moves the pointer.
class SimPointerMotion final : public PointerMotion {
public:
    std::optional<QPointF> location() override { return m_location; }
    std::optional<QList<QRectF>> activeDisplayBounds() override { return m_displays; }
    bool moveTo(QPointF point) override;

    void setLocation(std::optional<QPointF> location) { m_location = location; }
    void setDisplays(std::optional<QList<QRectF>> displays) { m_displays = std::move(displays); }
    void setFailsToMove(bool fails) { m_failsToMove = fails; }
    const QList<QPointF>& moves() const { return m_moves; }

private:
    std::optional<QPointF> m_location = QPointF(100, 100);
    std::optional<QList<QRectF>> m_displays = QList<QRectF>{QRectF(0, 0, 1440, 900)};
    QList<QPointF> m_moves;
    bool m_failsToMove = false;
};

} // namespace platform
