#pragma once

#include "platform/session/PowerManagement.h"

namespace platform {

// A lid and a sleep policy that a test sets. Answers come on a later turn of the event loop, like
// the system's. Every accepted sleep request is counted; the machine never really sleeps.
class SimPowerManagement final : public PowerManagement {
    Q_OBJECT
public:
    using PowerManagement::PowerManagement;

    std::optional<bool> lidClosed() const override { return m_state.lidClosed; }
    void setWatchingLid(bool watching) override { m_watching = watching; }
    void readLidSleepState(std::function<void(LidSleepState)> done) override;
    LidSleepState readLidSleepStateNow() override { return m_state; }
    void requestSleep(std::function<void(bool)> done) override;
    bool requestSleepNow() override;

    // Changes the lid; announced only while watched.
    void setLidClosed(std::optional<bool> closed);
    void setSleepsOnLidClose(std::optional<bool> sleeps) { m_state.sleepsOnLidClose = sleeps; }
    void setInhibitors(std::optional<QList<Inhibitor>> inhibitors) { m_state.inhibitors = std::move(inhibitors); }
    // How many of the next requests are refused.
    void refuseSleepRequests(int count) { m_refusals = count; }

    bool isWatchingLid() const { return m_watching; }
    int sleepRequests() const { return m_requests; }
    int acceptedSleepRequests() const { return m_accepted; }

private:
    bool answer();

    LidSleepState m_state;
    bool m_watching = false;
    int m_refusals = 0;
    int m_requests = 0;
    int m_accepted = 0;
};

} // namespace platform
