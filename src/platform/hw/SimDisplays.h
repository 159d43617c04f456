#pragma once

#include "platform/hw/Displays.h"

namespace platform {

// Displays that a test connects and disconnects; none stands for a list that cannot be read.
class SimDisplays final : public Displays {
    Q_OBJECT
public:
    explicit SimDisplays(QObject* parent = nullptr);

    std::optional<QList<OnlineDisplay>> onlineDisplays() const override { return m_displays; }
    // Replaces the list and announces the change.
    void setDisplays(std::optional<QList<OnlineDisplay>> displays);

private:
    std::optional<QList<OnlineDisplay>> m_displays;
};

} // namespace platform
