#pragma once

#include "platform/desktop/Autostart.h"

#include <optional>

namespace platform {

// A login item in memory whose state, location verdict and failures a test sets.
class SimAutostart final : public Autostart {
public:
    ItemStatus status() const override { return m_status; }
    Status<Error> registerApplication() override;
    Status<Error> unregisterApplication() override;
    bool locationIsUnstable() const override { return m_unstable; }

    void setStatus(ItemStatus status) { m_status = status; }
    void setLocationIsUnstable(bool unstable) { m_unstable = unstable; }
    // The state a successful registration leaves (Enabled unless set).
    void setStatusAfterRegistering(ItemStatus status) { m_afterRegistering = status; }
    // Failures leave the state as it is.
    void setRegisterError(std::optional<Error> error) { m_registerError = std::move(error); }
    void setUnregisterError(std::optional<Error> error) { m_unregisterError = std::move(error); }

    int registerCalls() const { return m_registerCalls; }
    int unregisterCalls() const { return m_unregisterCalls; }

private:
    ItemStatus m_status = ItemStatus::NotRegistered;
    ItemStatus m_afterRegistering = ItemStatus::Enabled;
    bool m_unstable = false;
    std::optional<Error> m_registerError;
    std::optional<Error> m_unregisterError;
    int m_registerCalls = 0;
    int m_unregisterCalls = 0;
};

} // namespace platform
