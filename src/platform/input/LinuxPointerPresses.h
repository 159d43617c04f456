#pragma once

#include "platform/input/PointerPresses.h"

#include <memory>

namespace platform {

class XcbConnection;

// Presses read as XInput 2 raw button events selected on the root window of a connection of our
// own, so no grab is taken; the place is the pointer's at the moment the press is read.
class LinuxPointerPresses final : public PointerPresses {
public:
    LinuxPointerPresses();
    ~LinuxPointerPresses() override;

    bool start(Handler handler) override;
    void stop() override;
    bool isRunning() const override { return m_connection != nullptr; }

private:
    std::unique_ptr<XcbConnection> m_connection;
    Handler m_handler;
    quint8 m_opcode = 0;
};

} // namespace platform
