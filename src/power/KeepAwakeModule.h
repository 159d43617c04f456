#pragma once

#include "core/features/AppModule.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <functional>
#include <optional>

// Keep awake in the application: end notices, the hot key, the repair at launch before the
// launch session, the end at quit, the feature's runtime bindings (keep awake and Bluetooth off
// during sleep), the status menu's items and the right-click toggle. The status item follows the
// session through the sink the shell hands in.
class KeepAwakeModule final : public AppModule {
public:
    // What the status item shows of keep awake.
    struct Status {
        bool active = false;
        std::optional<QDateTime> endDate;
        // Why an automatic session runs; none for sessions started by hand.
        std::optional<QString> automationStatus;
        friend bool operator==(const Status&, const Status&) = default;
    };
    using StatusSink = std::function<void(const Status&)>;

    explicit KeepAwakeModule(StatusSink statusSink = {});

    void attach(AppLifecycle& lifecycle) override;

private:
    StatusSink m_statusSink;
};
