#pragma once

#include "platform/hw/Displays.h"

#include <memory>

namespace platform {

class XcbConnection;

// RandR's outputs on an X connection of its own: the connected ones are online, those driven by a
// CRTC are active. Changes come from RandR's screen and output notifications.
class LinuxDisplays final : public Displays {
    Q_OBJECT
public:
    explicit LinuxDisplays(QObject* parent = nullptr);
    ~LinuxDisplays() override;

    std::optional<QList<OnlineDisplay>> onlineDisplays() const override;

private:
    std::unique_ptr<XcbConnection> m_x;
    quint8 m_randrEvent = 0;
};

} // namespace platform
